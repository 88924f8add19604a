#pragma once
// The iOS game service as the game uses it: authentication, leaderboards and achievements with the
// service's own views, and saved-game slots kept in the player's cloud. Answers are "game_service" answers
// (platform/service_answers.hpp) with the types below; "success" is a truth value.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kl {

namespace game_center_answer {
inline constexpr std::string_view authenticated = "gc_authenticated";     // "success"
inline constexpr std::string_view score_reported = "gc_score_reported";
inline constexpr std::string_view achievement_reported = "gc_achievement_reported";
inline constexpr std::string_view saves_fetched = "gc_saves_fetched";     // "success", "slots": JSON text
inline constexpr std::string_view slot_loaded = "gc_slot_loaded";         // "success", "data"
inline constexpr std::string_view slot_saved = "gc_slot_saved";           // "success", "name", "slot"
inline constexpr std::string_view conflict = "gc_conflict";               // unasked: "conflict_ind", "slots"
// "success", "conflict_ind", "data": JSON text of an array of the conflicting versions' data texts
inline constexpr std::string_view conflict_versions = "gc_conflict_versions";
inline constexpr std::string_view conflict_resolved = "gc_conflict_resolved"; // "success", "conflict_ind"
inline constexpr std::string_view slot_modified = "gc_slot_modified";     // unasked: "slot"
inline constexpr std::string_view slot_deleted = "gc_slot_deleted";
} // namespace game_center_answer

class GameCenterServices {
public:
    virtual ~GameCenterServices() = default;
    // Answered at once.
    virtual bool is_local_player_authenticated() = 0;
    virtual void authenticate_local_player() = 0;
    virtual void report_score(const std::string& leaderboard_id, std::int64_t value) = 0;
    virtual void report_achievement(const std::string& achievement_id, double percent) = 0;
    // The service's own views open over the game; no answer.
    virtual void present_leaderboards() = 0;
    virtual void present_achievements() = 0;
    virtual void fetch_saved_games() = 0;
    virtual void load_slot(const std::string& slot_name) = 0;
    virtual void save_slot(const std::string& slot_name, const std::string& document) = 0;
    // The data of every version that takes part in a conflict, so they can be merged before it is resolved.
    virtual void load_conflicting_versions(const nlohmann::json& conflict_ind) = 0;
    virtual void resolve_conflict(const nlohmann::json& conflict_ind, const std::string& document) = 0;
};

} // namespace kl
