/*
 * Turns each request into an entry of a call list, which can be read back as text lines, as a
 * count or as the last entry of a name. Answers take a separate path: a map is given its type and
 * posted as an engine event under the kind fixed in the constructor. No request leads to an answer
 * by itself, so the owner has to post one. The two questions answered at once are recorded as well
 * and return a public flag that has to be set beforehand.
 */
#include "platform/scripted_services.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "platform/service_answers.hpp"

namespace kl {

namespace {

nlohmann::json typed(std::string_view type, nlohmann::json extra) {
    // Extra members that are no object, such as null or an array, are dropped as a whole. A
    // malformed map has to be posted with answer_raw.
    nlohmann::json map = extra.is_object() ? std::move(extra) : nlohmann::json::object();
    // Written after the extra members, so it replaces a "type" among them: type "a" with {"type":
    // "b", "success": true} gives {"type": "a", "success": true}.
    map["type"] = type;
    return map;
}

} // namespace

// ---- Shared ------------------------------------------------------------------------------------------

std::vector<std::string> ScriptedLayer::call_lines() const {
    std::vector<std::string> lines;
    for (const auto& call : m_calls) {
        std::string line = call.name;
        // Arguments go in without quotes, so an empty one still adds its blank: submit_score with
        // "top", 50 and "" gives "submit_score top 50 " with a blank at the end.
        for (const auto& arg : call.args) line += " " + arg;
        lines.push_back(std::move(line));
    }
    return lines;
}

int ScriptedLayer::count(std::string_view name) const {
    return static_cast<int>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const ServiceCall& c) { return c.name == name; }));
}

const ServiceCall* ScriptedLayer::last(std::string_view name) const {
    // Searches from the newest call back. The result points into m_calls, so a later recorded call
    // or clear_calls can leave it dangling; read it before the next request.
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

// Neither the shape nor the type of the map is checked here, which lets a test send what the
// readers in service_answers.cpp must refuse.
void ScriptedLayer::answer_raw(nlohmann::json map) { post_service_answer(m_rt.engine(), m_kind, std::move(map)); }

void ScriptedLayer::record(std::string name, std::vector<std::string> args) {
    m_calls.push_back({std::move(name), std::move(args)});
}

// ---- Adverts -----------------------------------------------------------------------------------------

ScriptedAdvertSdk::ScriptedAdvertSdk(Runtime& rt) : ScriptedLayer(rt, kAdvertAnswer) {}

void ScriptedAdvertSdk::answer(std::string_view type, nlohmann::json extra) {
    nlohmann::json map = typed(type, std::move(extra));
    // Set after the extra members, so they cannot change the id. An advert answer with another id
    // or none needs answer_raw.
    map["id"] = kAdvertEventId;
    answer_raw(std::move(map));
}

void ScriptedAdvertSdk::register_partner_placement(const std::string& id) { record("register_partner_placement", {id}); }
void ScriptedAdvertSdk::initialise(const std::string& unit) { record("initialise", {unit}); }
void ScriptedAdvertSdk::load_rewarded() { record("load_rewarded"); }
void ScriptedAdvertSdk::show_rewarded() { record("show_rewarded"); }

// ---- Android -----------------------------------------------------------------------------------------

ScriptedPlayGames::ScriptedPlayGames(Runtime& rt) : ScriptedLayer(rt, kGameServiceAnswer) {}

void ScriptedPlayGames::answer(std::string_view type, nlohmann::json extra) { answer_raw(typed(type, std::move(extra))); }

// The flag is read at each call, so a test can change it between two questions. No request in this
// class changes it.
bool ScriptedPlayGames::services_available() {
    record("services_available");
    return available;
}
void ScriptedPlayGames::request_auth_state() { record("request_auth_state"); }
void ScriptedPlayGames::sign_in() { record("sign_in"); }
void ScriptedPlayGames::request_current_player() { record("request_current_player"); }
void ScriptedPlayGames::request_current_player_id() { record("request_current_player_id"); }
void ScriptedPlayGames::request_player_stats() { record("request_player_stats"); }
void ScriptedPlayGames::submit_score(const std::string& id, std::int64_t value, const std::string& tag) {
    // Every argument is kept as text, so the number is compared in its decimal form: -5 becomes
    // "-5".
    record("submit_score", {id, std::to_string(value), tag});
}
void ScriptedPlayGames::unlock_achievement(const std::string& id) { record("unlock_achievement", {id}); }
void ScriptedPlayGames::show_all_leaderboards() { record("show_all_leaderboards"); }
void ScriptedPlayGames::show_achievements() { record("show_achievements"); }
void ScriptedPlayGames::list_saved_games(bool force_reload) {
    // Written as a word, so the line reads "list_saved_games true" and not "list_saved_games 1".
    record("list_saved_games", {force_reload ? "true" : "false"});
}
void ScriptedPlayGames::open_saved_game(const std::string& name) { record("open_saved_game", {name}); }
void ScriptedPlayGames::commit_new_saved_game(const std::string& name, const std::string& description,
                                              const std::string& data, const std::string& extra) {
    record("commit_new_saved_game", {name, description, data, extra});
}
void ScriptedPlayGames::commit_and_close(const std::string& name, const std::string& description,
                                         const std::string& data, const std::string& extra) {
    // Takes its arguments in the same order as commit_new_saved_game, so only the recorded name
    // tells a new save from a write to an opened one.
    record("commit_and_close", {name, description, data, extra});
}
void ScriptedPlayGames::discard_saved_game(const std::string& name) { record("discard_saved_game", {name}); }

// ---- iOS ---------------------------------------------------------------------------------------------

ScriptedGameCenter::ScriptedGameCenter(Runtime& rt) : ScriptedLayer(rt, kGameServiceAnswer) {}

void ScriptedGameCenter::answer(std::string_view type, nlohmann::json extra) { answer_raw(typed(type, std::move(extra))); }

// Asking to authenticate leaves this flag as it is. A test that plays a successful sign-in sets
// the flag and posts the answer, as two separate steps.
bool ScriptedGameCenter::is_local_player_authenticated() {
    record("is_local_player_authenticated");
    return authenticated;
}
void ScriptedGameCenter::authenticate_local_player() { record("authenticate_local_player"); }
void ScriptedGameCenter::report_score(const std::string& id, std::int64_t value) {
    record("report_score", {id, std::to_string(value)});
}
void ScriptedGameCenter::report_achievement(const std::string& id, double percent) {
    // The fraction is cut off, not rounded: 99.9 is recorded as "99". The percent must fit an int,
    // because the cast is undefined for NaN and for values out of range.
    record("report_achievement", {id, std::to_string(static_cast<int>(percent))});
}
void ScriptedGameCenter::present_leaderboards() { record("present_leaderboards"); }
void ScriptedGameCenter::present_achievements() { record("present_achievements"); }
void ScriptedGameCenter::fetch_saved_games() { record("fetch_saved_games"); }
void ScriptedGameCenter::load_slot(const std::string& name) { record("load_slot", {name}); }
void ScriptedGameCenter::save_slot(const std::string& name, const std::string& document) {
    record("save_slot", {name, document});
}
void ScriptedGameCenter::load_conflicting_versions(const nlohmann::json& ind) {
    // Recorded as compact JSON text, so the kind of the value stays visible: the number 3 gives 3,
    // while the text "3" keeps its quotes.
    record("load_conflicting_versions", {ind.dump()});
}
void ScriptedGameCenter::resolve_conflict(const nlohmann::json& ind, const std::string& document) {
    // The document is text already and goes in unchanged; dumping it too would add quotes and
    // escapes.
    record("resolve_conflict", {ind.dump(), document});
}

} // namespace kl
