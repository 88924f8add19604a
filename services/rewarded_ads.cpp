#include "services/rewarded_ads.hpp"

#include <cmath>

#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace kl {

namespace {

// The advert controller. Replaced when the advert subsystem is built: it then sets up the advert service
// and loads rewarded videos; until then it only marks that the controller exists for the whole run.
class Admob_Mediation : public Instance {
public:
    void on_create() override { persistent = true; }
};

} // namespace

// Date-time numbers count local days, so one day on from the stamp and back to that day's 00:00 is the
// midnight that ends the stamp's day.
double rewardedads_reset_moment(double stamp) { return std::floor(stamp + 1.0); }

void rewardedads_check_last_timestamp(Runtime& rt) {
    const double now = rt.engine().datetime_now_local();
    const double stamp = rewardedads_get_last_timestamp(rt);
    if (!(now > stamp)) return;
    if (now > rewardedads_reset_moment(stamp)) rewardedads_set_watched_today(rt, 0);
    rewardedads_set_last_timestamp(rt, now);
}

void ads_initialize(Runtime& rt) {
    if (rt.os() != OsType::ios && rt.os() != OsType::android) return;
    Engine& engine = rt.engine();
    if (!engine.any<Admob_Mediation>()) engine.create<Admob_Mediation>(0, 0, 0);
}

} // namespace kl
