#pragma once
// Saved games. The game in play is written to section "klondike" of the save file after every change, so
// that a restarted app resumes the same table with its history, clock and counters. Two more copies
// serve a replay: "klondike_replay", the deal exactly as dealt, and "klondike_replay_anim", the table at
// the moment replay is chosen (without the stock), which the replay animation starts from. Also the two
// per-launch flags that steer the next game-room entry: replay, and reset of the cumulative Vegas score.
//
// A stored game is checked before it is used: a damaged one is dropped with a log line and the game
// room deals anew, so no content of "save.ini" can crash or lock the game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.hpp"
#include "core/counters.hpp"

namespace kl {

class IniFile;
class Runtime;

inline constexpr std::string_view kSavedGameSection = "klondike";
inline constexpr std::string_view kReplaySection = "klondike_replay";
inline constexpr std::string_view kReplayAnimSection = "klondike_replay_anim";

// Everything a saved-game section holds, as plain values. board.draw_amount is not stored.
struct SavedGame {
    Board board;
    std::vector<std::string> history;
    int history_last_move = -1;
    GameCounterValues counters;
    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

// ---- Plain encodings, usable without a game object ----

// The history as a JSON array of its entries; empty text reads as an empty history. Never throws.
std::string serialise_history(const std::vector<std::string>& history);
std::optional<std::vector<std::string>> parse_history_text(std::string_view text);

// What is wrong with a stored game, or "" when it can be played: each of the 52 cards once, the waste
// and the foundations face up, no face-down lane card above a face-up one, every history entry a
// well-formed entry, history_last_move within -1 .. size - 1, no negative pass count.
std::string check_saved_game(const SavedGame& game);

// Writes every key of a saved-game section, saved_game_exists = 1 included; with_cumulative_total adds
// the score as game_points_vegas_cumulative.
void write_saved_game(IniFile& file, std::string_view section, const SavedGame& game, bool with_cumulative_total);
// Reads a saved-game section; absent keys give their defaults. Text that is not a list or a number where
// one belongs, or a game check_saved_game refuses, gives nothing and sets problem.
std::optional<SavedGame> read_saved_game(const IniFile& file, std::string_view section, std::string& problem);

// The five counter keys of a saved-game section ("game_time", "game_moves", "game_points", "game_hints",
// "game_undos"); an absent key reads as 0, one that holds no number fails the read and sets problem.
void write_saved_game_counters(IniFile& file, std::string_view section, const GameCounterValues& counters);
bool read_saved_game_counters(const IniFile& file, std::string_view section, GameCounterValues& counters,
                              std::string& problem);

// The waste, foundation and lane keys only: the replay animation's board, which has no stock. It writes
// that one section, so the deal generator's deal under test, stock included, stays as it is.
void write_board_snapshot(IniFile& file, std::string_view section, const Board& board);
std::optional<Board> read_board_snapshot(const IniFile& file, std::string_view section);

// The card save string "12u" read back: its id, its side. Nothing for any other text.
std::optional<int> load_card_id(std::string_view text);
std::optional<Orientation> load_card_orientation(std::string_view text);

// ---- The game object's saves ----

// The game object's table, history and the counters as a saved game; nothing without a game object.
std::optional<SavedGame> capture_saved_game(Runtime& rt);

// Writes the whole game to a section in one opening of the save file ("klondike" when none is given).
// In "klondike" during cumulative Vegas the score is also stored as the running total.
void save_game_klondike(Runtime& rt, std::string_view section = kSavedGameSection);
void save_game_klondike_for_replay(Runtime& rt);
// The table as it is now, without the stock, for the replay animation.
void save_game_klondike_for_replay_anim(Runtime& rt);
std::optional<Board> load_game_klondike_for_replay_anim(Runtime& rt);

// The clock alone, each time it passes a whole second.
void save_game_time(Runtime& rt);
// Gives the stored game up: saved_game_exists = 0, the other keys stay.
void delete_saved_game_klondike(Runtime& rt);
bool does_saved_game_exist(Runtime& rt);

// Fills the game object's table from a section and restores the counters. A section that fails the
// checks fills nothing: it is logged, the stored game is dropped and false is returned, so the caller
// deals anew.
bool load_game_klondike(Runtime& rt, std::string_view section = kSavedGameSection);
// Clears the replay flag, loads the deal as dealt and stores it as the game in play.
bool load_game_klondike_for_replay(Runtime& rt);

// ---- Per-launch flags (false until set) ----

void set_replay_game_flag(Runtime& rt, bool flag);
bool get_replay_game_flag(Runtime& rt);
void set_reset_vegas_cum_score_flag(Runtime& rt, bool flag);
bool get_reset_vegas_cum_score_flag(Runtime& rt);

} // namespace kl
