#pragma once
// The game-service identity of this run (sign-in state, player id and name, what opens after sign-in)
// and the start of the platform's game-service controller.
#include <string>

namespace kl {

class Runtime;

// What opens after the next successful sign-in.
enum class GameCenterStage { none = 0, leaderboards = 1, achievements = 2 };

struct GameServicesState {
    std::string gamecenter_id;
    std::string gamecenter_name;
    GameCenterStage gamecenter_stage = GameCenterStage::none;
    bool gps_player_logged_in = false;
};

// Clears the identity: id and name empty, stage none, not signed in.
void gc_reset_gamecenter_vars(Runtime& rt);

GameCenterStage gc_get_gamecenter_stage(Runtime& rt);
void gc_set_gamecenter_stage(Runtime& rt, GameCenterStage stage);
std::string gc_get_gamecenter_id(Runtime& rt);
void gc_set_gamecenter_id(Runtime& rt, const std::string& id);
std::string gc_get_gamecenter_name(Runtime& rt);
void gc_set_gamecenter_name(Runtime& rt, const std::string& name);
bool gc_gps_get_player_logged_in(Runtime& rt);
void gc_gps_set_player_logged_in(Runtime& rt, bool logged_in);

// Creates the game-service controller of the platform (Android or iOS) unless it exists.
void cloud_services_init(Runtime& rt);

} // namespace kl
