/*
 * Turns the game in play into keys of a save-file section and back. Saving captures the game
 * object and the counters as a SavedGame value, then writes that value in one opening of the file.
 * Loading runs the other way: the section is parsed into a SavedGame, the whole of it is checked,
 * and only then does fill_game touch the game object, so a refused section leaves the table as it
 * was. The replay functions use the same path with other section names, except that the
 * animation's copy holds a board alone.
 */
#include "core/saved_game.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/counters.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "engine/ini.hpp"
#include "engine/runtime.hpp"

namespace kl {

namespace {

// Kept in the runtime's state and not written to the save file, so both are false again at the
// next launch.
struct SavedGameFlags {
    bool replay = false;
    bool reset_vegas_cumulative = false;
};

SavedGameFlags& flags(Runtime& rt) { return rt.state<SavedGameFlags>(); }

constexpr std::string_view kStockKey = "deck";
constexpr std::string_view kPassesKey = "deck_pass_through";
constexpr std::string_view kHistoryKey = "history";
constexpr std::string_view kLastMoveKey = "history_last_move";
constexpr std::string_view kTimeKey = "game_time";
constexpr std::string_view kMovesKey = "game_moves";
constexpr std::string_view kPointsKey = "game_points";
constexpr std::string_view kHintsKey = "game_hints";
constexpr std::string_view kUndosKey = "game_undos";
constexpr std::string_view kCumulativeTotalKey = "game_points_vegas_cumulative";
constexpr std::string_view kExistsKey = "saved_game_exists";

// An absent key reads as def; a present one must hold a number.
std::optional<double> read_number(const IniFile& file, std::string_view section, std::string_view key, double def) {
    // Keeps two cases apart: a missing key is normal and gives def, while a key with unreadable
    // text gives nothing, which the callers report as damage.
    if (!file.key_exists(section, key)) return def;
    return ini_parse_real(file.read_string(section, key, ""));
}

bool all_face_up(const BoardList& pile) {
    return std::all_of(pile.begin(), pile.end(), [](const BoardCard& card) { return card.face_up(); });
}

// Face-down cards first, then face-up ones: never a face-down card above a face-up one.
bool lane_is_ordered(const BoardList& lane) {
    // Down, down, up, up passes; down, up, down fails at the last card. A lane that is empty or
    // wholly face down also passes, as nothing is left to test after the search.
    auto first_up = std::find_if(lane.begin(), lane.end(), [](const BoardCard& card) { return card.face_up(); });
    return std::all_of(first_up, lane.end(), [](const BoardCard& card) { return card.face_up(); });
}

std::string check_board(const Board& board) {
    // Facing is tested for the waste, the foundations and the lanes, not for the stock. The first
    // problem found is the one returned.
    if (!holds_each_card_once(board)) return "the table does not hold each of the 52 cards once";
    if (!all_face_up(board.waste)) return "a face-down card in the waste";
    for (const BoardList& pile : board.foundations) {
        if (!all_face_up(pile)) return "a face-down card on a foundation";
    }
    for (const BoardList& lane : board.lanes) {
        if (!lane_is_ordered(lane)) return "a face-down lane card above a face-up one";
    }
    if (board.deck_pass_through < 0) return "a negative pass count";
    return "";
}

std::string check_history(const std::vector<std::string>& history, int last_move) {
    for (const std::string& entry : history) {
        if (!parse_history_step(entry)) return "a history entry that cannot be read: " + entry;
    }
    // The cast keeps the comparison signed; against an unsigned size, -1 would turn into a huge
    // number and be refused. With 3 entries, -1 to 2 are accepted, and with none only -1 is.
    if (last_move < -1 || last_move >= static_cast<int>(history.size())) return "history_last_move outside the history";
    return "";
}

// Pairs a key with the counter it stores. Writing and reading both walk the one table below, so a
// counter added there is saved and restored alike.
struct CounterKey {
    std::string_view key;
    std::int64_t GameCounterValues::*field;
};

constexpr CounterKey kCounterKeys[] = {
    {kTimeKey, &GameCounterValues::time_us},
    {kMovesKey, &GameCounterValues::moves},
    {kPointsKey, &GameCounterValues::points},
    {kHintsKey, &GameCounterValues::hints},
    {kUndosKey, &GameCounterValues::undos},
};

// The pass count and the history position, which must be whole numbers.
bool read_positions(const IniFile& file, std::string_view section, SavedGame& game, std::string& problem) {
    std::optional<double> passes = read_number(file, section, kPassesKey, 0);
    std::optional<double> last_move = read_number(file, section, kLastMoveKey, -1);
    // A number is whole when it equals its floor: 2.5 is refused here, and so is NaN, which equals
    // nothing.
    if (!passes || !last_move || *passes != std::floor(*passes) || *last_move != std::floor(*last_move)) {
        problem = "deck_pass_through or history_last_move is not a whole number";
        return false;
    }
    // Held within int range; check_saved_game refuses what lies outside the history.
    constexpr std::int64_t kMaxPasses = 1000000;
    // The lower limits lie one below the smallest valid value on purpose. A stored pass count of
    // -7 becomes -1 and a position of -5 becomes -2, and check_saved_game still refuses both;
    // limits of 0 and -1 would turn damage into valid values.
    constexpr std::int64_t kMaxPosition = 1000000000;
    game.board.deck_pass_through = static_cast<int>(ini_to_integer(*passes, -1, kMaxPasses, -1));
    game.history_last_move = static_cast<int>(ini_to_integer(*last_move, -2, kMaxPosition, -2));
    return true;
}

void fill_game(Runtime& rt, Game& game, SavedGame saved) {
    // Must come before the board is loaded, which would otherwise get the draw amount of a board
    // read from the file, where it is not stored.
    saved.board.draw_amount = game.draw_card_amount; // not part of a saved game
    game_load_board(game, saved.board);
    game.history = std::move(saved.history);
    game.history_last_move = saved.history_last_move;
    set_game_counters(rt, saved.counters);
}

} // namespace

// ---- Plain encodings ----

void write_saved_game_counters(IniFile& file, std::string_view section, const GameCounterValues& counters) {
    // The file holds reals, and a double keeps whole numbers exact up to 2^53.
    for (const CounterKey& c : kCounterKeys) file.write_real(section, c.key, static_cast<double>(counters.*c.field));
}

bool read_saved_game_counters(const IniFile& file, std::string_view section, GameCounterValues& counters,
                              std::string& problem) {
    // Stops at the first bad key, with the counters before it already overwritten. On false the
    // caller must discard the whole struct, as read_saved_game does.
    for (const CounterKey& c : kCounterKeys) {
        std::optional<double> value = read_number(file, section, c.key, 0);
        if (!value) {
            problem = std::string(c.key) + " is not a number";
            return false;
        }
        counters.*c.field = counter_from_real(*value);
    }
    return true;
}

// Two entries a and b give ["a","b"], and an empty history gives [].
std::string serialise_history(const std::vector<std::string>& history) { return nlohmann::json(history).dump(); }

std::optional<std::vector<std::string>> parse_history_text(std::string_view text) {
    // Blank text is not valid JSON, so it has to be caught before the parser would report it as
    // damage.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::vector<std::string>{};
    // The last argument turns exceptions off: bad text comes back as a discarded value, tested on
    // the next line.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    std::vector<std::string> history;
    for (const nlohmann::json& item : parsed) {
        // One entry of another type refuses the whole list. Skipping it would shift the later
        // entries, and history_last_move would point at the wrong one.
        if (!item.is_string()) return std::nullopt;
        history.push_back(item.get<std::string>());
    }
    return history;
}

std::string check_saved_game(const SavedGame& game) {
    std::string problem = check_board(game.board);
    if (problem.empty()) problem = check_history(game.history, game.history_last_move);
    return problem;
}

void write_saved_game(IniFile& file, std::string_view section, const SavedGame& game, bool with_cumulative_total) {
    write_board_keys(file, section, game.board);
    file.write_real(section, kPassesKey, game.board.deck_pass_through);
    file.write_string(section, kHistoryKey, serialise_history(game.history));
    file.write_real(section, kLastMoveKey, game.history_last_move);
    write_saved_game_counters(file, section, game.counters);
    // When the flag is false the key is left alone, so a running total stored earlier in the
    // section stays.
    if (with_cumulative_total) file.write_real(section, kCumulativeTotalKey, static_cast<double>(game.counters.points));
    file.write_real(section, kExistsKey, 1);
}

std::optional<SavedGame> read_saved_game(const IniFile& file, std::string_view section, std::string& problem) {
    // Built up in a local value, so a failure at any stage hands out no half-read game. Each way
    // out with nothing sets problem, and success leaves it empty; load_game_klondike relies on
    // this.
    SavedGame game;
    std::optional<Board> board = read_board_keys(file, section);
    if (!board) {
        problem = "a card list cannot be read";
        return std::nullopt;
    }
    game.board = std::move(*board);
    std::optional<std::vector<std::string>> history = parse_history_text(file.read_string(section, kHistoryKey, ""));
    if (!history) {
        problem = "the history is not a list of texts";
        return std::nullopt;
    }
    game.history = std::move(*history);
    if (!read_positions(file, section, game, problem) || !read_saved_game_counters(file, section, game.counters, problem)) {
        return std::nullopt;
    }
    problem = check_saved_game(game);
    if (!problem.empty()) return std::nullopt;
    return game;
}

void write_board_snapshot(IniFile& file, std::string_view section, const Board& board) {
    // The board keys of this section alone, without the stock: a snapshot has none.
    write_board_keys(file, section, board);
    // Has to follow the write above, which puts the stock's key into the section as well.
    file.key_delete(section, kStockKey);
}

std::optional<Board> read_board_snapshot(const IniFile& file, std::string_view section) {
    std::optional<Board> board = read_board_keys(file, section);
    // Cleared on reading too, so the result has no stock even if the section holds one.
    if (board) board->stock.clear();
    return board;
}

std::optional<int> load_card_id(std::string_view text) {
    // The text must be a complete card even though one part of it is wanted; text that does not
    // parse as a card gives nothing.
    std::optional<BoardCard> card = parse_card_save_string(text);
    if (!card) return std::nullopt;
    return card->id;
}

std::optional<Orientation> load_card_orientation(std::string_view text) {
    std::optional<BoardCard> card = parse_card_save_string(text);
    if (!card) return std::nullopt;
    return card->orientation;
}

// ---- The game object's saves ----

std::optional<SavedGame> capture_saved_game(Runtime& rt) {
    const Game* game = get_game(rt);
    if (!game) return std::nullopt;
    return SavedGame{game_to_board(*game), game->history, game->history_last_move, get_game_counters(rt)};
}

void save_game_klondike(Runtime& rt, std::string_view section) {
    // Captured before the file is opened, so without a game object the file is not touched.
    std::optional<SavedGame> game = capture_saved_game(rt);
    if (!game) return;
    // The replay section never gets the running total, whatever the scoring mode.
    const bool cumulative = section == kSavedGameSection && is_vegas_scoring_cumulative(rt);
    write_saved_game(OPEN_SAVE_FILE(rt), section, *game, cumulative);
    CLOSE_SAVE_FILE(rt);
}

void save_game_klondike_for_replay(Runtime& rt) { save_game_klondike(rt, kReplaySection); }

void save_game_klondike_for_replay_anim(Runtime& rt) {
    const Game* game = get_game(rt);
    if (!game) return;
    write_board_snapshot(OPEN_SAVE_FILE(rt), kReplayAnimSection, game_to_board(*game));
    CLOSE_SAVE_FILE(rt);
}

std::optional<Board> load_game_klondike_for_replay_anim(Runtime& rt) {
    std::optional<Board> board = read_board_snapshot(OPEN_SAVE_FILE(rt), kReplayAnimSection);
    CLOSE_SAVE_FILE(rt);
    return board;
}

void save_game_time(Runtime& rt) {
    save_single_real(rt, kSavedGameSection, kTimeKey, static_cast<double>(get_game_time(rt)));
}

void delete_saved_game_klondike(Runtime& rt) { save_single_real(rt, kSavedGameSection, kExistsKey, 0); }

// A file without the key counts as having no saved game.
bool does_saved_game_exist(Runtime& rt) { return load_single_real(rt, kSavedGameSection, kExistsKey, 0) != 0; }

bool load_game_klondike(Runtime& rt, std::string_view section) {
    Game* game = get_game(rt);
    if (!game) return false;
    std::string problem;
    std::optional<SavedGame> saved = read_saved_game(OPEN_SAVE_FILE(rt), section, problem);
    // Closed before the problem is handled, because the copy and the deletion below work on the
    // file themselves and the deletion opens it again.
    CLOSE_SAVE_FILE(rt);
    // Testing problem is enough: it is empty exactly when saved holds a game, so the dereference
    // below is valid.
    if (!problem.empty()) {
        // Nothing the player had is destroyed: the file as it stands is copied aside first.
        const std::string copy = copy_save_file_aside(rt);
        rt.log("Saved game in [" + std::string(section) + "] dropped: " + problem +
               (copy.empty() ? "" : "; the save file was copied to " + copy));
        // Comes after the copy, so that the copy still shows the section as it was when the check
        // failed.
        delete_saved_game_klondike(rt);
        return false;
    }
    fill_game(rt, *game, std::move(*saved));
    return true;
}

bool load_game_klondike_for_replay(Runtime& rt) {
    // Cleared before the load, so the flag is off even when the load fails.
    set_replay_game_flag(rt, false);
    if (!load_game_klondike(rt, kReplaySection)) return false;
    // Stores the replayed deal as the game in play, so a restart resumes it and not the game that
    // was there before.
    save_game_klondike(rt);
    return true;
}

// ---- Per-launch flags ----

void set_replay_game_flag(Runtime& rt, bool flag) { flags(rt).replay = flag; }
bool get_replay_game_flag(Runtime& rt) { return flags(rt).replay; }
void set_reset_vegas_cum_score_flag(Runtime& rt, bool flag) { flags(rt).reset_vegas_cumulative = flag; }
bool get_reset_vegas_cum_score_flag(Runtime& rt) { return flags(rt).reset_vegas_cumulative; }

} // namespace kl
