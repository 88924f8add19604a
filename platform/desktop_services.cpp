/*
 * Answers advert and game service requests on the desktop from local state, with the answers
 * arriving some frames later. post_service_answer_later puts them into a single
 * service_answer_delay instance, which counts them down by frame time and posts those that are
 * due. An opened rewarded video is the exception: its callback posts straight away. The game
 * service state lives in memory, is read from a JSON file at construction, and is written back
 * after each change before the answer is queued.
 */
#include "platform/desktop_services.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "platform/service_answers.hpp"
#include "platform/standin_views.hpp"

namespace kl {

namespace {

constexpr std::size_t kMaxStandInFileBytes = std::size_t{1} << 20;
constexpr std::string_view kPlayerJson = R"({"playerId":"desktop-player","displayName":"Desktop Player"})";

// Answers waiting for their moment, counted down by frame time; the holder goes when none is left.
class service_answer_delay : public Instance {
public:
    struct Pending {
        std::int64_t left = 0;
        std::string kind;
        nlohmann::json map;
    };
    std::vector<Pending> pending;

    void on_create() override {
        persistent = true;
        visible = false;
    }
    // An answer goes out in the first step that brings its time to zero or below: 250000 µs at
    // 16667 µs a frame is posted in the 15th step. Due answers are moved out before any is posted,
    // so a handler that queues another one cannot disturb the walk over pending.
    void on_step() override {
        std::vector<Pending> due;
        for (auto it = pending.begin(); it != pending.end();) {
            it->left -= engine().delta_us();
            if (it->left > 0) {
                ++it;
                continue;
            }
            due.push_back(std::move(*it));
            it = pending.erase(it);
        }
        for (auto& p : due) post_service_answer(engine(), p.kind, std::move(p.map));
        // Tested after the posting, so an answer queued meanwhile keeps the holder alive.
        if (pending.empty()) engine().destroy(id());
    }
};

// Returns an empty string for a missing, unreadable or oversized file; the error code overload of
// file_size reports failure instead of throwing.
std::string read_small_file(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxStandInFileBytes) return "";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

void post_service_answer_later(Runtime& rt, std::int64_t delay_us, std::string_view kind, nlohmann::json map) {
    Engine& engine = rt.engine();
    auto* holder = engine.first<service_answer_delay>();
    if (!holder) holder = engine.get(engine.create<service_answer_delay>(0, 0, 0));
    holder->pending.push_back({delay_us, std::string(kind), std::move(map)});
}

// ---- Adverts -----------------------------------------------------------------------------------------

void DesktopAdvertSdk::answer(std::string_view type, std::int64_t delay_us) {
    post_service_answer_later(m_rt, delay_us, kAdvertAnswer, {{"id", kAdvertEventId}, {"type", type}});
}

void DesktopAdvertSdk::initialise(const std::string&) { answer(advert_answer::initialized, kInitialiseUs); }

void DesktopAdvertSdk::load_rewarded() { answer(advert_answer::loaded, kLoadUs); }

void DesktopAdvertSdk::show_rewarded() {
    Engine& engine = m_rt.engine();
    // Only one video can be open. A second request is refused with no added delay and leaves the
    // running one alone.
    if (engine.any<standin_rewarded_video>()) {
        answer(advert_answer::show_failed, 0);
        return;
    }
    auto* video = engine.get(engine.create<standin_rewarded_video>(0, 0, standin_overlay::kDepth));
    Engine* e = &engine;
    // Captures the engine by pointer and not this, so the callback does not depend on the SDK
    // object; the engine must outlive the video.
    video->answer = [e](std::string_view type) {
        nlohmann::json map{{"id", kAdvertEventId}, {"type", type}};
        if (type == advert_answer::watched) map["amount"] = 10;
        post_service_answer(*e, kAdvertAnswer, std::move(map));
    };
}

// ---- Game service ------------------------------------------------------------------------------------

DesktopPlayGames::DesktopPlayGames(Runtime& rt) : m_rt(rt) { load(); }

// With no save directory the path is empty, and load and store both return early, so the state
// lasts only for this run.
std::string DesktopPlayGames::path() const {
    const std::string& dir = m_rt.config().save_dir;
    return dir.empty() ? "" : (std::filesystem::path(dir) / kGameServiceStandInFile).string();
}

// A file that is missing or does not read as the stand-in's own starts the stand-in empty.
void DesktopPlayGames::load() {
    if (path().empty()) return;
    const auto doc = parse_json_text(read_small_file(path()), kMaxStandInFileBytes);
    if (!doc || !doc->is_object()) return;
    m_signed_in = answer_truth(*doc, "signed_in") == Truth::yes;
    // Each member and entry is checked on its own, so one bad score is skipped without losing the
    // others.
    if (const auto it = doc->find("scores"); it != doc->end() && it->is_object())
        for (const auto& [id, value] : it->items())
            if (value.is_number_integer()) m_scores[id] = value.get<std::int64_t>();
    if (const auto it = doc->find("achievements"); it != doc->end() && it->is_array())
        for (const auto& id : *it)
            if (id.is_string()) m_achievements.insert(id.get<std::string>());
    if (const auto it = doc->find("saved_games"); it != doc->end() && it->is_object())
        for (const auto& [name, game] : it->items())
            if (game.is_object())
                m_saved_games[name] = {answer_text(game, "description").value_or(""),
                                       answer_text(game, "data").value_or("")};
}

// Written whole to a temporary file and renamed over the old one.
void DesktopPlayGames::store() const {
    if (path().empty()) return;
    nlohmann::json doc{{"signed_in", m_signed_in}, {"scores", m_scores}, {"achievements", m_achievements}};
    // Set to an object first so the member exists even with no games; SavedGame is then written
    // out field by field.
    doc["saved_games"] = nlohmann::json::object();
    for (const auto& [name, game] : m_saved_games)
        doc["saved_games"][name] = {{"description", game.description}, {"data", game.data}};
    const std::string temp = path() + ".tmp";
    {
        // The enclosing block closes the stream, and so flushes it, before the rename below. A
        // failure seen inside it returns early and leaves the old file untouched.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(1);
        if (!out) return;
    }
    std::error_code ec;
    // Errors go into ec and are ignored; the state in memory stays as it is, and the next change
    // tries to write again.
    std::filesystem::rename(temp, path(), ec);
}

// Adds type to the fields given, so extra must be an object, and any type already in it is
// overwritten.
void DesktopPlayGames::answer(std::string_view type, nlohmann::json extra) {
    extra["type"] = type;
    post_service_answer_later(m_rt, kAnswerUs, kGameServiceAnswer, std::move(extra));
}

void DesktopPlayGames::request_auth_state() {
    answer(play_games_answer::auth_state, {{"success", 1}, {"isAuthenticated", m_signed_in ? 1 : 0}});
}

void DesktopPlayGames::sign_in() {
    m_signed_in = true;
    store();
    answer(play_games_answer::sign_in, {{"success", 1}});
}

void DesktopPlayGames::request_current_player() {
    // player holds JSON text inside a string, so a receiver has to parse it separately. Its
    // playerId must match the id sent by request_current_player_id.
    answer(play_games_answer::player, {{"success", 1}, {"player", kPlayerJson}});
}

void DesktopPlayGames::request_current_player_id() {
    answer(play_games_answer::player_id, {{"success", 1}, {"playerID", "desktop-player"}});
}

void DesktopPlayGames::request_player_stats() { answer(play_games_answer::player_stats, {{"success", 1}}); }

void DesktopPlayGames::submit_score(const std::string& id, std::int64_t value, const std::string&) {
    m_scores[id] = value;
    store();
    answer(play_games_answer::score_submitted, {{"success", 1}});
}

void DesktopPlayGames::unlock_achievement(const std::string& id) {
    // A set, so unlocking twice keeps one entry; the answer is sent either way.
    m_achievements.insert(id);
    store();
    answer(play_games_answer::achievement_unlocked, {{"success", 1}});
}

void DesktopPlayGames::show_all_leaderboards() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& [id, value] : m_scores) rows.emplace_back(id, std::to_string(value));
    open_standin_service_view(m_rt, "Leaderboards", std::move(rows));
}

void DesktopPlayGames::show_achievements() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& id : m_achievements) rows.emplace_back(id, "unlocked");
    open_standin_service_view(m_rt, "Achievements", std::move(rows));
}

void DesktopPlayGames::list_saved_games(bool) {
    // Lists names and descriptions only; the data comes through open_saved_game. With no games the
    // text is "[]" and success is still 1.
    nlohmann::json snapshots = nlohmann::json::array();
    for (const auto& [name, game] : m_saved_games)
        snapshots.push_back({{"uniqueName", name}, {"description", game.description}});
    answer(play_games_answer::snapshots_listed, {{"success", 1}, {"snapshots", snapshots.dump()}});
}

void DesktopPlayGames::open_saved_game(const std::string& name) {
    const auto it = m_saved_games.find(name);
    if (it == m_saved_games.end()) {
        answer(play_games_answer::snapshot_opened, {{"success", 0}});
        return;
    }
    answer(play_games_answer::snapshot_opened, {{"success", 1}, {"data", it->second.data}});
}

// Like the service, a new saved game under a name in use is refused rather than emptied.
void DesktopPlayGames::commit_new_saved_game(const std::string& name, const std::string& description,
                                             const std::string& data, const std::string&) {
    if (m_saved_games.count(name)) {
        answer(play_games_answer::snapshot_created, {{"success", 0}});
        return;
    }
    m_saved_games[name] = {description, data};
    store();
    answer(play_games_answer::snapshot_created, {{"success", 1}});
}

void DesktopPlayGames::commit_and_close(const std::string& name, const std::string& description,
                                        const std::string& data, const std::string&) {
    // Creates or overwrites without checking whether the name exists, unlike
    // commit_new_saved_game.
    m_saved_games[name] = {description, data};
    store();
    answer(play_games_answer::snapshot_committed, {{"success", 1}});
}

} // namespace kl
