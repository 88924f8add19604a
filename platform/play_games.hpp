#pragma once
// The Android game service as the game uses it: sign-in and player information, leaderboards and
// achievements with the service's own views, and saved games. Answers are "game_service" answers
// (platform/service_answers.hpp) with the types below; "success" is a truth value.
#include <cstdint>
#include <string>
#include <string_view>

namespace kl {

namespace play_games_answer {
inline constexpr std::string_view auth_state = "gps_auth_state";         // "success", "isAuthenticated"
inline constexpr std::string_view sign_in = "gps_sign_in";               // "success"
inline constexpr std::string_view player = "gps_player";                 // "success", "player": JSON text
inline constexpr std::string_view player_id = "gps_player_id";           // "success", "playerID"
inline constexpr std::string_view player_stats = "gps_player_stats";
inline constexpr std::string_view score_submitted = "gps_score_submitted";
inline constexpr std::string_view achievement_unlocked = "gps_achievement_unlocked";
inline constexpr std::string_view snapshots_listed = "gps_snapshots_listed"; // "success", "snapshots": JSON text
inline constexpr std::string_view snapshot_opened = "gps_snapshot_opened";   // "success", "data"
inline constexpr std::string_view snapshot_created = "gps_snapshot_created"; // "success"
inline constexpr std::string_view snapshot_committed = "gps_snapshot_committed"; // "success"
inline constexpr std::string_view snapshot_deleted = "gps_snapshot_deleted";
} // namespace play_games_answer

class PlayGamesServices {
public:
    virtual ~PlayGamesServices() = default;
    // Answered at once.
    virtual bool services_available() = 0;
    virtual void request_auth_state() = 0;
    virtual void sign_in() = 0;
    virtual void request_current_player() = 0;
    virtual void request_current_player_id() = 0;
    virtual void request_player_stats() = 0;
    virtual void submit_score(const std::string& leaderboard_id, std::int64_t value, const std::string& tag) = 0;
    virtual void unlock_achievement(const std::string& achievement_id) = 0;
    // The service's own views open over the game; no answer.
    virtual void show_all_leaderboards() = 0;
    virtual void show_achievements() = 0;
    virtual void list_saved_games(bool force_reload) = 0;
    virtual void open_saved_game(const std::string& unique_name) = 0;
    virtual void commit_new_saved_game(const std::string& unique_name, const std::string& description,
                                       const std::string& data, const std::string& extra) = 0;
    virtual void commit_and_close(const std::string& unique_name, const std::string& description,
                                  const std::string& data, const std::string& extra) = 0;
    // Releases an opened saved game without writing it; no answer.
    virtual void discard_saved_game(const std::string& unique_name) = 0;
};

} // namespace kl
