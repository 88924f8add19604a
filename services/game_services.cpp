#include "services/game_services.hpp"

#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace kl {

namespace {

// The platform controllers. Replaced when the game-service subsystem is built: they then sign in, load
// and merge the cloud save; until then they only mark that the controller exists for the whole run.
class Cloud_Services_Android : public Instance {
public:
    void on_create() override { persistent = true; }
};

class Cloud_Services_IOS : public Instance {
public:
    void on_create() override { persistent = true; }
};

GameServicesState& services_state(Runtime& rt) { return rt.state<GameServicesState>(); }

template <class Controller>
void create_once(Engine& engine) {
    if (!engine.any<Controller>()) engine.create<Controller>(0, 0, 0);
}

} // namespace

void gc_reset_gamecenter_vars(Runtime& rt) { services_state(rt) = GameServicesState{}; }

GameCenterStage gc_get_gamecenter_stage(Runtime& rt) { return services_state(rt).gamecenter_stage; }
void gc_set_gamecenter_stage(Runtime& rt, GameCenterStage stage) { services_state(rt).gamecenter_stage = stage; }
std::string gc_get_gamecenter_id(Runtime& rt) { return services_state(rt).gamecenter_id; }
void gc_set_gamecenter_id(Runtime& rt, const std::string& id) { services_state(rt).gamecenter_id = id; }
std::string gc_get_gamecenter_name(Runtime& rt) { return services_state(rt).gamecenter_name; }
void gc_set_gamecenter_name(Runtime& rt, const std::string& name) { services_state(rt).gamecenter_name = name; }
bool gc_gps_get_player_logged_in(Runtime& rt) { return services_state(rt).gps_player_logged_in; }
void gc_gps_set_player_logged_in(Runtime& rt, bool logged_in) {
    services_state(rt).gps_player_logged_in = logged_in;
}

void cloud_services_init(Runtime& rt) {
    if (rt.os() == OsType::android) create_once<Cloud_Services_Android>(rt.engine());
    if (rt.os() == OsType::ios) create_once<Cloud_Services_IOS>(rt.engine());
}

} // namespace kl
