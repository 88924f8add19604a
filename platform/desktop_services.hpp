#pragma once
// The desktop's stand-ins for the advert SDK and the game service. They answer as the real services do,
// a moment later: the video plays for a few seconds in a view of its own and pays when watched to its end;
// sign-in succeeds; scores, achievements and one saved game are kept in a local file beside the save file
// (game_service_standin.json), so the cloud copy outlives the launch; the leaderboards and achievements
// open in a plain view.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/advert_sdk.hpp"
#include "platform/play_games.hpp"

namespace kl {

class Runtime;

inline constexpr std::string_view kGameServiceStandInFile = "game_service_standin.json";

// Posts an answer after the delay, counted in frame time.
void post_service_answer_later(Runtime& rt, std::int64_t delay_us, std::string_view kind, nlohmann::json map);

class DesktopAdvertSdk : public AdvertSdk {
public:
    static constexpr std::int64_t kInitialiseUs = 300000;
    static constexpr std::int64_t kLoadUs = 1200000;

    explicit DesktopAdvertSdk(Runtime& rt) : m_rt(rt) {}
    void register_partner_placement(const std::string&) override {}
    void initialise(const std::string& rewarded_unit_id) override;
    void load_rewarded() override;
    void show_rewarded() override;

private:
    void answer(std::string_view type, std::int64_t delay_us);
    Runtime& m_rt;
};

class DesktopPlayGames : public PlayGamesServices {
public:
    static constexpr std::int64_t kAnswerUs = 250000;

    explicit DesktopPlayGames(Runtime& rt);

    bool services_available() override { return true; }
    void request_auth_state() override;
    void sign_in() override;
    void request_current_player() override;
    void request_current_player_id() override;
    void request_player_stats() override;
    void submit_score(const std::string& leaderboard_id, std::int64_t value, const std::string& tag) override;
    void unlock_achievement(const std::string& achievement_id) override;
    void show_all_leaderboards() override;
    void show_achievements() override;
    void list_saved_games(bool force_reload) override;
    void open_saved_game(const std::string& unique_name) override;
    void commit_new_saved_game(const std::string& unique_name, const std::string& description,
                               const std::string& data, const std::string& extra) override;
    void commit_and_close(const std::string& unique_name, const std::string& description, const std::string& data,
                          const std::string& extra) override;
    void discard_saved_game(const std::string&) override {}

private:
    struct SavedGame {
        std::string description;
        std::string data;
    };
    void answer(std::string_view type, nlohmann::json extra = nlohmann::json::object());
    void load();
    void store() const;
    std::string path() const;

    Runtime& m_rt;
    bool m_signed_in = false;
    std::map<std::string, std::int64_t> m_scores;
    std::set<std::string> m_achievements;
    std::map<std::string, SavedGame> m_saved_games;
};

} // namespace kl
