#include "services/rewarded_ads.hpp"

#include <algorithm>
#include <cmath>

#include "core/end_of_game.hpp"
#include "core/settings.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "platform/advert_sdk.hpp"
#include "platform/local_time.hpp"
#include "platform/service_answers.hpp"
#include "platform/service_layers.hpp"
#include "services/services_config.hpp"

namespace kl {

namespace {

// Run-time values of the advert side, outside the controller so the requests answer without one.
struct AdvertState {
    bool ads_rewarded_loaded = false;
    int rewarded_stage = kRewardStageFreeCoins;
};

AdvertState& advert_state(Runtime& rt) { return rt.state<AdvertState>(); }

const std::string& rewarded_unit(Runtime& rt) {
    const ServicesConfig& config = services_config(rt);
    switch (rt.os()) {
    case OsType::ios: return config.rewarded_unit_ios;
    case OsType::android: return config.rewarded_unit_android;
    case OsType::desktop: break;
    }
    return config.rewarded_unit_desktop;
}

struct Clock {
    long long hours = 0, minutes = 0, seconds = 0;
};

// Whole hours, minutes and seconds of a span; a span below 0 (or no number) reads as 0.
Clock split_seconds(double s) {
    if (!std::isfinite(s) || s < 0) s = 0;
    s = std::min(s, 1e12);
    Clock c;
    c.hours = static_cast<long long>(std::floor(s / 3600));
    c.minutes = static_cast<long long>(std::floor((s - 3600.0 * c.hours) / 60));
    c.seconds = static_cast<long long>(std::floor(s - 3600.0 * c.hours - 60.0 * c.minutes));
    return c;
}

std::string two_digits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

} // namespace

// ---- The controller ---------------------------------------------------------------------------------

void Admob_Mediation::on_create() {
    persistent = true;
    visible = false;
    advert_state(rt()) = AdvertState{};
    ads_setup(rt());
    rewarded = false;
    rewardedLoadTryCount = 0;
    rewardedTimedLoad = false;
}

void Admob_Mediation::on_step() {
    if (rewardedTimedLoad) {
        rewardedTime += engine().delta_us();
        if (rewardedTime >= rewardedTimeLim) {
            rewardedTime = 0;
            rewardedTimedLoad = false;
            ads_load_rewarded(rt());
        }
    }
    if (show_waiting) {
        show_wait_time += engine().delta_us();
        if (show_wait_time >= kShowAnswerLimitUs) {
            rt().log("rewarded video: the shown video never opened");
            load_next();
        }
    }
}

void Admob_Mediation::on_async(const AsyncEvent& event) {
    const nlohmann::json* map = service_answer(event, kAdvertAnswer);
    if (!map) return;
    const auto id = map->find("id");
    if (id == map->end() || !id->is_number() || id->get<double>() != kAdvertEventId) return;
    on_advert_answer(*map);
}

void Admob_Mediation::on_advert_answer(const nlohmann::json& map) {
    const std::string type = answer_type(map);
    if (type == advert_answer::initialized) {
        ads_load_rewarded(rt());
    } else if (type == advert_answer::loaded) {
        ads_set_rewarded_load_status(rt(), true);
        rewarded = false;
        rewardedLoadTryCount = 0;
        rewardedTimedLoad = false; // a retry still waiting has nothing left to load
    } else if (type == advert_answer::load_failed) {
        load_failed();
    } else if (type == advert_answer::opened) {
        show_waiting = false;
    } else if (type == advert_answer::watched) {
        rewarded = true;
    } else if (type == advert_answer::closed) {
        if (rewarded) ads_perform_reward(rt(), ads_get_rewarded_stage(rt()));
        load_next();
    } else if (type == advert_answer::show_failed) {
        rt().log("rewarded video: the video could not be shown");
        load_next();
    }
}

// The failures in a row wait 10, 20 and 40 seconds, then 300 seconds each: loading never stops for the run.
void Admob_Mediation::load_failed() {
    const int step = std::min(rewardedLoadTryCount, rewardedLoadTryCountLimit - 1);
    rewardedTimeLim = rewardedTimeLimit[static_cast<std::size_t>(step)];
    rewardedLoadTryCount = std::min(rewardedLoadTryCount + 1, rewardedLoadTryCountLimit);
    rewardedTime = 0;
    rewardedTimedLoad = true;
}

// The video on screen is over, shown or not: nothing more is paid for it and the next one loads.
void Admob_Mediation::load_next() {
    rewarded = false;
    show_waiting = false;
    ads_load_rewarded(rt());
}

void ads_initialize(Runtime& rt) {
    Engine& engine = rt.engine();
    if (!engine.any<Admob_Mediation>()) engine.create<Admob_Mediation>(0, 0, 0);
}

void ads_setup(Runtime& rt) {
    AdvertSdk& sdk = advert_sdk(rt);
    if (rt.os() == OsType::ios)
        for (const std::string& placement : services_config(rt).partner_placements_ios)
            sdk.register_partner_placement(placement);
    sdk.initialise(rewarded_unit(rt));
}

void ads_load_rewarded(Runtime& rt) { advert_sdk(rt).load_rewarded(); }

void ads_show_rewarded(Runtime& rt, int stage) {
    ads_set_rewarded_stage(rt, stage);
    if (!ads_is_rewarded_loaded(rt)) return;
    ads_set_rewarded_load_status(rt, false);
    if (auto* controller = rt.engine().first<Admob_Mediation>()) {
        controller->show_waiting = true;
        controller->show_wait_time = 0;
    }
    advert_sdk(rt).show_rewarded();
}

void ads_set_rewarded_load_status(Runtime& rt, bool loaded) { advert_state(rt).ads_rewarded_loaded = loaded; }
bool ads_is_rewarded_loaded(Runtime& rt) { return advert_state(rt).ads_rewarded_loaded; }
void ads_set_rewarded_stage(Runtime& rt, int stage) { advert_state(rt).rewarded_stage = stage; }
int ads_get_rewarded_stage(Runtime& rt) { return advert_state(rt).rewarded_stage; }

void ads_perform_reward(Runtime& rt, int stage) {
    if (stage == kRewardStageFreeCoins) {
        add_to_total_coins(rt, kFreeCoinsReward);
        rewardedads_increment_watched_today(rt);
    } else if (stage == kRewardStageDoubleCoins) {
        add_to_total_coins(rt, static_cast<double>(get_temp_value_coin_earnings(rt)));
        rt.engine().for_each<window_end_game>([](window_end_game& w) { w.is_double_coins_given = true; });
    }
}

// ---- The daily count --------------------------------------------------------------------------------

void rewardedads_reset_watched_today(Runtime& rt) { rewardedads_set_watched_today(rt, 0); }

void rewardedads_increment_watched_today(Runtime& rt) {
    rewardedads_set_watched_today(rt, rewardedads_get_watched_today(rt) + 1);
}

int rewardedads_get_watched_today_limit() { return kRewardedWatchedTodayLimit; }

// Date-time numbers count local civil days, so the midnight that ends a stamp's day is the next whole
// number, whatever a daylight-saving change does to that day's length.
double rewardedads_reset_moment(double stamp) { return std::floor(stamp) + 1.0; }

// A check at the very moment of midnight already counts as the new day.
void rewardedads_check_last_timestamp(Runtime& rt) {
    const double now = rt.engine().datetime_now_local();
    const double stamp = rewardedads_get_last_timestamp(rt);
    if (!(now > stamp)) return;
    if (now >= rewardedads_reset_moment(stamp)) rewardedads_set_watched_today(rt, 0);
    rewardedads_set_last_timestamp(rt, now);
}

// Counted in real time, so a countdown running on frame time ends at midnight, not an hour early or late
// on the day the clocks change.
std::int64_t rewardedads_get_remaining_reset_time(Runtime& rt) {
    const double stamp = rewardedads_get_last_timestamp(rt);
    const double seconds = local_datetime_seconds_between(stamp, rewardedads_reset_moment(stamp));
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return static_cast<std::int64_t>(std::llround(std::min(seconds, 1e12) * 1e6));
}

// ---- Countdown texts --------------------------------------------------------------------------------

std::string create_next_reward_time_string(double seconds) {
    const Clock c = split_seconds(seconds);
    return two_digits(c.hours) + "h " + two_digits(c.minutes) + "m " + two_digits(c.seconds) + "s";
}

std::string create_themes_next_reward_time_string(double seconds) {
    const Clock c = split_seconds(seconds);
    return two_digits(c.hours) + ":" + two_digits(c.minutes) + ":" + two_digits(c.seconds);
}

} // namespace kl
