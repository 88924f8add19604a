#pragma once
// The platform's game service: the sign-in state of the run, the eight leaderboard values posted from the
// statistics, one achievement per owned theme, and the leaderboards action. Android (and the desktop,
// against its stand-in) uses the Google-style service, iOS Game Center; the answers arrive at the
// platform's controller (services/cloud_services.hpp), which runs the completion of a sign-in here.
#include <string>
#include <string_view>

namespace kl {

class Runtime;

// What opens after the next successful sign-in.
enum class GameCenterStage { none = 0, leaderboards = 1, achievements = 2 };

// Which service this platform's game code talks to.
enum class GameServiceKind { none, play_games, game_center };
GameServiceKind game_service_kind(Runtime& rt);

struct GameServicesState {
    std::string gamecenter_id;
    std::string gamecenter_name;
    GameCenterStage gamecenter_stage = GameCenterStage::none;
    bool gps_player_logged_in = false;
};

// ---- Sign-in state ---------------------------------------------------------------------------------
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
// "loggedinbefore" of the save file: true once any sign-in has succeeded on this installation.
void gc_set_logged_in_before(Runtime& rt);
bool gc_get_logged_in_before(Runtime& rt);

bool IsLeaderboardServicesSignedIn(Runtime& rt);
// Asks the service to sign the player in; the answer reaches the platform's controller.
void SignIntoLeaderboardServices(Runtime& rt);
// After a successful sign-in, opens the service's view that the stage names (none for any other value).
void gc_open_view_of_stage(Runtime& rt);

// ---- Leaderboards ----------------------------------------------------------------------------------
// Reads the eight values in one opening of the save file and submits those that exist, in order: the
// three best scores when their keys exist, the four best times and the total time played when above 0.
void SubmitLeaderboards(Runtime& rt);
// Statistics time (microseconds) as the service counts it: hundredths of a second on iOS, milliseconds
// elsewhere; the fraction is kept.
double gc_convert_stat_time_to_ach_time(Runtime& rt, double microseconds);
// The value is rounded to a whole number within what a score can hold; one that is no number is not sent.
void submit_leaderboard_score(Runtime& rt, const std::string& leaderboard_id, double value);

// ---- Achievements ----------------------------------------------------------------------------------
// Submits the achievement of every owned theme, in the unlock list's order, then starts a cloud sync.
void SubmitAchievements(Runtime& rt);
// The service's achievement id of a theme; "" for a theme without one.
std::string ach_get_theme_id(Runtime& rt, std::string_view theme_id);
void submit_achievement_single(Runtime& rt, const std::string& achievement_id);

// Shows that the unlocked themes were restored, in the native message box (nothing calls it).
void gc_unlockables_restored_message(Runtime& rt);

} // namespace kl
