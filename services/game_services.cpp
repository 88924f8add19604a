/*
 * Connects the game's statistics and owned themes to the platform's game service. Showing the
 * leaderboards either submits everything and opens the view, or, when the player is not signed in,
 * notes the wanted view as the stage and asks for a sign-in; gc_open_view_of_stage then opens that
 * view once the sign-in is complete. The identity, the stage and the Play Games flag sit in one
 * state object of the runtime. Calls to a service branch on game_service_kind, and the kind none
 * does nothing.
 */
#include "services/game_services.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "platform/game_center.hpp"
#include "platform/play_games.hpp"
#include "platform/service_layers.hpp"
#include "screen/control_actions.hpp"
#include "services/cloud_services.hpp"
#include "services/services_config.hpp"
#include "settings/statistics.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "themes/unlockables.hpp"
#include "ui/message_box.hpp"

namespace kl {

namespace {

constexpr std::string_view kLoggedInBeforeKey = "loggedinbefore";
// Scores and times beyond this are sent as this (a double still holds every whole number up to it).
constexpr double kLargestScore = 9e15;

GameServicesState& services_state(Runtime& rt) { return rt.state<GameServicesState>(); }

constexpr std::array<std::string_view, 4> kStatSections = {kStatSectionNormalDraw1, kStatSectionNormalDraw3,
                                                           kStatSectionVegasDraw1, kStatSectionVegasDraw3};

// One leaderboard value as read: a score, submitted when its key exists, or a time, when above 0.
struct LeaderboardValue {
    // Empty means the key is missing from the save file. A stored 0 or a negative score is still a
    // value and is sent.
    std::optional<double> score;
    double time_us = 0;
    bool is_time = false;
};

// Keeps a missing key apart from a stored 0, which the default of read_real alone could not do.
std::optional<double> existing(const IniFile& file, std::string_view section, StatKey key) {
    if (!file.key_exists(section, stat_key_name(key))) return std::nullopt;
    return file.read_real(section, stat_key_name(key), 0);
}

// A time needs no such distinction: a missing key reads as 0, and SubmitLeaderboards passes over
// times that are not above 0.
double read_or_zero(const IniFile& file, std::string_view section, StatKey key) {
    return file.read_real(section, stat_key_name(key), 0);
}

// The eight values in the order of the configured leaderboards.
std::array<LeaderboardValue, kLeaderboardCount> read_leaderboard_values(Runtime& rt) {
    // All reads happen between this opening and the close below. The results are plain numbers, so
    // nothing returned depends on the file afterwards.
    const IniFile& file = OPEN_SAVE_FILE(rt);
    auto time = [&](std::string_view section) {
        return LeaderboardValue{std::nullopt, read_or_zero(file, section, StatKey::STAT_BEST_TIME), true};
    };
    double total_time = 0;
    // Total time covers all four sections, and a section never played adds 0.
    for (auto section : kStatSections) total_time += read_or_zero(file, section, StatKey::STAT_TOTAL_TIME);
    // The position is the only link to a leaderboard: SubmitLeaderboards pairs entry i with id i
    // of the configuration. Entry 2 is the cumulative Vegas score and entry 7 the total time, so a
    // change of order here must be made in the configured ids too.
    const std::array<LeaderboardValue, kLeaderboardCount> values = {{
        {existing(file, kStatSectionNormalDraw1, StatKey::STAT_BEST_SCORE)},
        {existing(file, kStatSectionNormalDraw3, StatKey::STAT_BEST_SCORE)},
        {existing(file, kStatSectionVegasDraw1, StatKey::STAT_BEST_SCORE_CUMULATIVE)},
        time(kStatSectionNormalDraw1),
        time(kStatSectionNormalDraw3),
        time(kStatSectionVegasDraw1),
        time(kStatSectionVegasDraw3),
        {std::nullopt, total_time, true},
    }};
    CLOSE_SAVE_FILE(rt);
    return values;
}

} // namespace

GameServiceKind game_service_kind(Runtime& rt) {
    switch (rt.os()) {
    case OsType::android: return GameServiceKind::play_games;
    case OsType::ios: return GameServiceKind::game_center;
    case OsType::desktop: return GameServiceKind::play_games; // its stand-in
    }
    return GameServiceKind::none;
}

// ---- Sign-in state ----------------------------------------------------------------------------------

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

void gc_set_logged_in_before(Runtime& rt) { save_single_real(rt, kSectionSettingGlobal, kLoggedInBeforeKey, 1); }

bool gc_get_logged_in_before(Runtime& rt) {
    return ini_to_integer(load_single_real(rt, kSectionSettingGlobal, kLoggedInBeforeKey, 0), 0, 1, 0) != 0;
}

// Play Games is answered from the flag kept in the state, so it is only as fresh as the last
// gc_gps_set_player_logged_in; Game Center is asked directly each time.
bool IsLeaderboardServicesSignedIn(Runtime& rt) {
    switch (game_service_kind(rt)) {
    case GameServiceKind::play_games: return gc_gps_get_player_logged_in(rt);
    case GameServiceKind::game_center: return game_center(rt).is_local_player_authenticated();
    case GameServiceKind::none: break;
    }
    return false;
}

// Only starts the request and returns no result. If Play Games services are not available, the log
// line is all that happens and the stage stays as it was set.
void SignIntoLeaderboardServices(Runtime& rt) {
    switch (game_service_kind(rt)) {
    case GameServiceKind::play_games:
        if (play_games(rt).services_available()) play_games(rt).request_auth_state();
        else rt.log("game services: Google Play services are not available, no sign-in");
        break;
    case GameServiceKind::game_center: game_center(rt).authenticate_local_player(); break;
    case GameServiceKind::none: break;
    }
}

// Opens the view without submitting anything. The stage is read but not cleared, so it stands
// until someone sets it again or resets the state.
void gc_open_view_of_stage(Runtime& rt) {
    const GameCenterStage stage = gc_get_gamecenter_stage(rt);
    const GameServiceKind kind = game_service_kind(rt);
    if (stage == GameCenterStage::leaderboards) {
        if (kind == GameServiceKind::play_games) play_games(rt).show_all_leaderboards();
        if (kind == GameServiceKind::game_center) game_center(rt).present_leaderboards();
    } else if (stage == GameCenterStage::achievements) {
        if (kind == GameServiceKind::play_games) play_games(rt).show_achievements();
        if (kind == GameServiceKind::game_center) game_center(rt).present_achievements();
    }
}

// ---- Leaderboards -----------------------------------------------------------------------------------

void SubmitLeaderboards(Runtime& rt) {
    const auto values = read_leaderboard_values(rt);
    const auto& ids = services_config(rt).leaderboards;
    // A value that is left out does not shift the others, because the index runs over all eight
    // slots.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const LeaderboardValue& v = values[i];
        if (!v.is_time && v.score) submit_leaderboard_score(rt, ids[i], *v.score);
        if (v.is_time && v.time_us > 0) submit_leaderboard_score(rt, ids[i], gc_convert_stat_time_to_ach_time(rt, v.time_us));
    }
}

// For example, 1234567 microseconds become 123.4567 for Game Center and 1234.567 elsewhere;
// submit_leaderboard_score then rounds these to 123 and 1235.
double gc_convert_stat_time_to_ach_time(Runtime& rt, double microseconds) {
    const double per_second = game_service_kind(rt) == GameServiceKind::game_center ? 100 : 1000;
    return microseconds / 1000000 * per_second;
}

void submit_leaderboard_score(Runtime& rt, const std::string& leaderboard_id, double value) {
    // Has to precede the clamp: std::clamp would let a NaN through, and std::llround has no
    // defined result for one. Infinities are dropped here as well instead of being sent as the
    // largest score.
    if (!std::isfinite(value)) {
        rt.log("game services: leaderboard " + leaderboard_id + " has no number to send");
        return;
    }
    // Clamping first keeps the value within the range of the integer type. Halves round away from
    // zero, so 2.5 becomes 3 and -2.5 becomes -3.
    const auto whole = static_cast<std::int64_t>(std::llround(std::clamp(value, -kLargestScore, kLargestScore)));
    switch (game_service_kind(rt)) {
    case GameServiceKind::play_games: play_games(rt).submit_score(leaderboard_id, whole, ""); break;
    case GameServiceKind::game_center: game_center(rt).report_score(leaderboard_id, whole); break;
    case GameServiceKind::none: break;
    }
}

void gc_show_leadboards(Runtime& rt) {
    if (!IsLeaderboardServicesSignedIn(rt)) {
        // Stored before the request, so that the completion of the sign-in finds it however soon
        // the answer comes.
        gc_set_gamecenter_stage(rt, GameCenterStage::leaderboards);
        SignIntoLeaderboardServices(rt);
        return;
    }
    // Both submissions are issued ahead of the view. No record is kept of what was sent before, so
    // each opening sends all values and owned themes again.
    SubmitLeaderboards(rt);
    SubmitAchievements(rt);
    switch (game_service_kind(rt)) {
    case GameServiceKind::play_games: play_games(rt).show_all_leaderboards(); break;
    case GameServiceKind::game_center: game_center(rt).present_leaderboards(); break;
    case GameServiceKind::none: break;
    }
}

// ---- Achievements -----------------------------------------------------------------------------------

// An id without an achievement is not sent: the service would only refuse an empty one.
void SubmitAchievements(Runtime& rt) {
    // Without an unlock list the loop has nothing to do, yet the cloud save below still runs.
    for (const std::string& theme : read_theme_unlock_list(rt).value_or(ThemeList{})) {
        const std::string id = ach_get_theme_id(rt, theme);
        if (id.empty()) rt.log("game services: no achievement for theme " + theme);
        else submit_achievement_single(rt, id);
    }
    if (game_service_kind(rt) != GameServiceKind::none) save_game_to_cloud(rt);
}

// The same theme has a different id on each service, so the table is chosen by kind first. An
// empty result stands both for a theme that is not in the table and for a platform without a
// service.
std::string ach_get_theme_id(Runtime& rt, std::string_view theme_id) {
    const ServicesConfig& config = services_config(rt);
    const auto* table = game_service_kind(rt) == GameServiceKind::game_center ? &config.achievements_ios
                        : game_service_kind(rt) == GameServiceKind::play_games ? &config.achievements_android
                                                                               : nullptr;
    if (!table) return "";
    const auto it = table->find(theme_id);
    return it == table->end() ? "" : it->second;
}

// Grants the achievement in one go: Game Center takes progress as a percentage, so 100 reports it
// as complete.
void submit_achievement_single(Runtime& rt, const std::string& achievement_id) {
    switch (game_service_kind(rt)) {
    case GameServiceKind::play_games: play_games(rt).unlock_achievement(achievement_id); break;
    case GameServiceKind::game_center: game_center(rt).report_achievement(achievement_id, 100); break;
    case GameServiceKind::none: break;
    }
}

void gc_unlockables_restored_message(Runtime& rt) {
    show_native_message(rt, lan_gc_unlockables_restored(get_language(rt)));
}

} // namespace kl
