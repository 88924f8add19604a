#pragma once
// The statistics records: every Klondike deal that ends, won or abandoned, is recorded once in one of four
// sections of the save file, by scoring mode (Vegas and cumulative Vegas share theirs) and draw amount.
// Each section holds the same 34 keys: counts, streaks, the best and the last won game, personal bests,
// the cumulative-Vegas extremes and running totals. No copy is kept in memory.
#include <optional>
#include <string>
#include <string_view>

namespace kl {

class IniFile;
class Runtime;

enum class StatKey {
    STAT_GAMES_PLAYED,
    STAT_GAMES_WON,
    STAT_GAMES_PLAYED_CUMULATIVE,
    STAT_CURRENT_WINNING_STREAK,
    STAT_CURRENT_LOSING_STREAK,
    STAT_LONGEST_WINNING_STREAK,
    STAT_LONGEST_LOSING_STREAK,
    STAT_PREV_GAME_SCORE,
    STAT_PREV_GAME_TIME,
    STAT_PREV_GAME_MOVES,
    STAT_PREV_GAME_HINTS,
    STAT_PREV_GAME_UNDOS,
    STAT_BEST_GAME_SCORE,
    STAT_BEST_GAME_TIME,
    STAT_BEST_GAME_MOVES,
    STAT_BEST_GAME_HINTS,
    STAT_BEST_GAME_UNDOS,
    STAT_BEST_SCORE,
    STAT_BEST_TIME,
    STAT_LEAST_MOVES,
    STAT_LEAST_HINTS,
    STAT_LEAST_UNDOS,
    STAT_BEST_SCORE_CUMULATIVE,
    STAT_WORST_SCORE_CUMULATIVE,
    STAT_TOTAL_SCORE_WON,
    STAT_TOTAL_TIME_WON,
    STAT_TOTAL_MOVES_WON,
    STAT_TOTAL_HINTS_WON,
    STAT_TOTAL_UNDOS_WON,
    STAT_TOTAL_SCORE,
    STAT_TOTAL_TIME,
    STAT_TOTAL_MOVES,
    STAT_TOTAL_HINTS,
    STAT_TOTAL_UNDOS,
};
inline constexpr int kStatKeyCount = static_cast<int>(StatKey::STAT_TOTAL_UNDOS) + 1;

// Read defaults meaning "no best yet"; they are never stored.
inline constexpr double kStatNoHighest = -999999999999.0;
inline constexpr double kStatNoLowest = 999999999999.0;
// Every record reads as a whole number within +-this (0 up to it for all but the scores).
inline constexpr double kStatRecordLimit = 1e15;

inline constexpr std::string_view kStatSectionNormalDraw1 = "SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1";
inline constexpr std::string_view kStatSectionNormalDraw3 = "SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_3";
inline constexpr std::string_view kStatSectionVegasDraw1 = "SAVE_SECTION_STAT_KLONDIKE_VEGAS_DRAW_1";
inline constexpr std::string_view kStatSectionVegasDraw3 = "SAVE_SECTION_STAT_KLONDIKE_VEGAS_DRAW_3";

// The key's name in the save file.
std::string_view stat_key_name(StatKey key);
// The value the writer assumes for an absent key; nothing for the keys it never reads.
std::optional<double> stat_key_default(StatKey key);

// Mode 0 gives the NORMAL sections and any other mode the VEGAS ones; draw 1 the DRAW_1 sections and any
// other draw amount the DRAW_3 ones.
std::string kln_get_stat_save_section(int mode, int draw_amount);

// Whether a deal's figure is a new best for a best key, against the stored value as read (with the
// writer's default). A stored 0 is no record for the best time and the least moves, since no win takes
// zero time or zero moves; for the least hints and undos 0 is a real best.
bool stat_beats_stored(StatKey key, double figure, double stored);

// One key of a section with the writer's default (0 for keys without one), as a checked whole number.
double read_stat(const IniFile& file, std::string_view section, StatKey key);
// The same in one opening of the save file.
double load_stat(Runtime& rt, std::string_view section, StatKey key);

// Records the deal in play (the five counters as they stand) under the current mode and draw amount, in
// one opening of the save file.
void kln_save_stats(Runtime& rt, bool won);

} // namespace kl
