#pragma once
// Scripted service layers for tests: each records every call in order and answers only when the test says
// so, with any map at any time: late, twice, never, out of order, with failures or malformed members.
// Answers are posted like a real service's and arrive at the next frame. A phone system without an
// installed adapter gets these too, and so never hears back.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/advert_sdk.hpp"
#include "platform/game_center.hpp"
#include "platform/play_games.hpp"

namespace kl {

class Runtime;

struct ServiceCall {
    std::string name;
    std::vector<std::string> args;
};

class ScriptedLayer {
public:
    ScriptedLayer(Runtime& rt, std::string_view kind) : m_rt(rt), m_kind(kind) {}

    const std::vector<ServiceCall>& calls() const { return m_calls; }
    // Names of the calls in order, each followed by its arguments, blank-separated ("load_rewarded").
    std::vector<std::string> call_lines() const;
    int count(std::string_view name) const;
    // The last call of that name, or nullptr.
    const ServiceCall* last(std::string_view name) const;
    void clear_calls() { m_calls.clear(); }
    // Posts the map as it stands.
    void answer_raw(nlohmann::json map);

protected:
    void record(std::string name, std::vector<std::string> args = {});

private:
    Runtime& m_rt;
    std::string m_kind;
    std::vector<ServiceCall> m_calls;
};

class ScriptedAdvertSdk : public AdvertSdk, public ScriptedLayer {
public:
    explicit ScriptedAdvertSdk(Runtime& rt);
    // An answer of this type with the SDK's event id and the extra members.
    void answer(std::string_view type, nlohmann::json extra = nlohmann::json::object());

    void register_partner_placement(const std::string& placement_id) override;
    void initialise(const std::string& rewarded_unit_id) override;
    void load_rewarded() override;
    void show_rewarded() override;
};

class ScriptedPlayGames : public PlayGamesServices, public ScriptedLayer {
public:
    explicit ScriptedPlayGames(Runtime& rt);
    // An answer of this type with the extra members.
    void answer(std::string_view type, nlohmann::json extra = nlohmann::json::object());

    bool available = true;

    bool services_available() override;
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
    void discard_saved_game(const std::string& unique_name) override;
};

class ScriptedGameCenter : public GameCenterServices, public ScriptedLayer {
public:
    explicit ScriptedGameCenter(Runtime& rt);
    void answer(std::string_view type, nlohmann::json extra = nlohmann::json::object());

    bool authenticated = false;

    bool is_local_player_authenticated() override;
    void authenticate_local_player() override;
    void report_score(const std::string& leaderboard_id, std::int64_t value) override;
    void report_achievement(const std::string& achievement_id, double percent) override;
    void present_leaderboards() override;
    void present_achievements() override;
    void fetch_saved_games() override;
    void load_slot(const std::string& slot_name) override;
    void save_slot(const std::string& slot_name, const std::string& document) override;
    void load_conflicting_versions(const nlohmann::json& conflict_ind) override;
    void resolve_conflict(const nlohmann::json& conflict_ind, const std::string& document) override;
};

} // namespace kl
