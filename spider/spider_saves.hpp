#pragma once
// The Spider table's saves and its end check. The game in play is written whole to section "spider" of
// the save file after its deal, every stock press and every move (and its clock each second); the deal as
// dealt is kept in "spider_replay". A section holds:
//
//   deck                      the stock groups, each its ten records [card id, unique id] in dealing
//                             order: [[[51,7],[40,88],...],...], the group dealt last first
//   tableau_0 .. tableau_9    each lane's card save strings, deepest first: ["39d","51u"]
//   tableau_<i>_unique_ids    the same cards' unique ids: [12,7]
//   foundation_<k>, foundation_<k>_unique_ids   each completed pile alike, for k = 0 up to the first absent
//   history, history_last_move, game_time, game_moves, game_points, game_hints, game_undos
//   saved_game_exists         1 (0 once the game was dropped)
//
// A stored game is checked whole before it is used: a damaged one is dropped with a log line (the save
// file copied aside first, as for Klondike) and a new deal follows. Nothing here touches a Klondike section.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.hpp"
#include "core/counters.hpp"
#include "spider/spider_game.hpp"

namespace kl {

class IniFile;
class Runtime;

inline constexpr std::string_view kSpiderSection = "spider";
inline constexpr std::string_view kSpiderReplaySection = "spider_replay";

// A card on the table as a plain value.
struct SpiderTableCard {
    int unique_id = 0;
    int card_id = 0;
    Orientation orientation = Orientation::up;
    friend bool operator==(const SpiderTableCard&, const SpiderTableCard&) = default;
};
using SpiderPile = std::vector<SpiderTableCard>;

// Everything a Spider section holds.
struct SpiderSavedGame {
    std::vector<SpiderStockGroup> stock;
    std::array<SpiderPile, kSpiderLaneCount> lanes;
    std::vector<SpiderPile> piles;
    std::vector<std::string> history;
    int history_last_move = -1;
    GameCounterValues counters;
    friend bool operator==(const SpiderSavedGame&, const SpiderSavedGame&) = default;
};

// What is wrong with a stored Spider game, or "" when it can be played: the 104 unique ids once each,
// every card id the one its unique id has in a deal of one to four suits, stock groups of ten, no
// face-down lane card above a face-up one, no empty completed pile, every history entry one the table
// writes, history_last_move within -1 .. size - 1. The suit count it finds is stored in suits.
std::string check_spider_game(const SpiderSavedGame& game, int* suits = nullptr);

// The section is emptied first, so no key of an earlier, larger table stays behind.
void write_spider_game(IniFile& file, std::string_view section, const SpiderSavedGame& game);
// Absent keys read as empty lists and zero counters; anything that cannot be read, or a game
// check_spider_game refuses, gives nothing and sets problem.
std::optional<SpiderSavedGame> read_spider_game(const IniFile& file, std::string_view section, std::string& problem);

// The table, its history and the counters as plain values.
SpiderSavedGame capture_spider_game(const Game_spider& game);
// Replaces the table's cards with cards made from the stored game and restores history and counters;
// places no card.
void fill_spider_game(Game_spider& game, const SpiderSavedGame& saved, int suits);

// ---- The table's saves ----
void save_game_spider(Runtime& rt, std::string_view section = kSpiderSection);
void save_game_spider_for_replay(Runtime& rt);
// The clock alone, each time it passes a whole second.
void save_game_spider_time(Runtime& rt);
bool does_saved_spider_game_exist(Runtime& rt);
// Fills the Spider table from the section. A section that fails the checks fills nothing: it is logged,
// the file copied aside, the stored game dropped (saved_game_exists = 0) and false returned. An absent
// section gives false alone.
bool load_game_spider(Runtime& rt, std::string_view section = kSpiderSection);
// Clears the replay flag, loads the deal as dealt and stores it as the game in play.
bool load_game_spider_for_replay(Runtime& rt);

// ---- End check ----
bool spd_check_for_game_completion(const Game_spider& game);
// Ends the game (phase ended) once eight piles are complete, and nothing else: no Klondike record,
// statistic, coin or window follows. True when it ended the game.
bool spd_check_for_end_game(Runtime& rt);

} // namespace kl
