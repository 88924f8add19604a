/*
 * Keeps the player's statistics in the save file, in one section for each pairing of normal or
 * Vegas play with draw one or draw three. kln_save_stats takes the five figures of the deal, opens
 * the file and lets a StatsRecording write first the win or the abandon and then the counters
 * common to both. The recording reads the whole section when it is made, so its sums and
 * comparisons rest on the values from before the deal. A table in the order of StatKey supplies
 * the name and default of each key for reading and writing alike. The file has to stay open until
 * the last write.
 */
#include "settings/statistics.hpp"

#include <array>

#include "core/counters.hpp"
#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "engine/ini.hpp"
#include "engine/runtime.hpp"

namespace kl {

namespace {

// Rows are found by the number of their StatKey, so a new key needs its row at the same position.
// A missing row still compiles: the array's last entry is then left with an empty name and no
// default.
struct StatKeyInfo {
    std::string_view name;
    // Empty for a key whose stored value this code does not use in a sum or comparison; read_stat
    // then falls back to 0.
    std::optional<double> writer_default;
};

constexpr std::optional<double> kNotRead = std::nullopt;

// In the order of StatKey.
constexpr std::array<StatKeyInfo, kStatKeyCount> kStatKeys = {{
    {"STAT_GAMES_PLAYED", 0.0},
    {"STAT_GAMES_WON", 0.0},
    {"STAT_GAMES_PLAYED_CUMULATIVE", 0.0},
    {"STAT_CURRENT_WINNING_STREAK", 0.0},
    {"STAT_CURRENT_LOSING_STREAK", 0.0},
    {"STAT_LONGEST_WINNING_STREAK", 0.0},
    {"STAT_LONGEST_LOSING_STREAK", 0.0},
    {"STAT_PREV_GAME_SCORE", kNotRead},
    {"STAT_PREV_GAME_TIME", kNotRead},
    {"STAT_PREV_GAME_MOVES", kNotRead},
    {"STAT_PREV_GAME_HINTS", kNotRead},
    {"STAT_PREV_GAME_UNDOS", kNotRead},
    {"STAT_BEST_GAME_SCORE", 0.0},
    {"STAT_BEST_GAME_TIME", kNotRead},
    {"STAT_BEST_GAME_MOVES", kNotRead},
    {"STAT_BEST_GAME_HINTS", kNotRead},
    {"STAT_BEST_GAME_UNDOS", kNotRead},
    {"STAT_BEST_SCORE", kStatNoHighest},
    {"STAT_BEST_TIME", kStatNoLowest},
    {"STAT_LEAST_MOVES", kStatNoLowest},
    {"STAT_LEAST_HINTS", kStatNoLowest},
    {"STAT_LEAST_UNDOS", kStatNoLowest},
    {"STAT_BEST_SCORE_CUMULATIVE", kStatNoHighest},
    {"STAT_WORST_SCORE_CUMULATIVE", kStatNoLowest},
    {"STAT_TOTAL_SCORE_WON", 0.0},
    {"STAT_TOTAL_TIME_WON", 0.0},
    {"STAT_TOTAL_MOVES_WON", 0.0},
    {"STAT_TOTAL_HINTS_WON", 0.0},
    {"STAT_TOTAL_UNDOS_WON", 0.0},
    {"STAT_TOTAL_SCORE", 0.0},
    {"STAT_TOTAL_TIME", 0.0},
    {"STAT_TOTAL_MOVES", 0.0},
    {"STAT_TOTAL_HINTS", 0.0},
    {"STAT_TOTAL_UNDOS", 0.0},
}};

// The five figures of a deal, and the key families that hold them in that same order.
enum Figure { score, time, moves, hints, undos, figure_count };
using DealFigures = std::array<double, figure_count>;
using FigureKeys = std::array<StatKey, figure_count>;

// Each family lists its keys in the order of Figure, because the loops use one index for both the
// key and the deal's figure. A swapped pair would store moves as time, for example.
constexpr FigureKeys kPrevGameKeys = {StatKey::STAT_PREV_GAME_SCORE, StatKey::STAT_PREV_GAME_TIME,
                                      StatKey::STAT_PREV_GAME_MOVES, StatKey::STAT_PREV_GAME_HINTS,
                                      StatKey::STAT_PREV_GAME_UNDOS};
constexpr FigureKeys kBestGameKeys = {StatKey::STAT_BEST_GAME_SCORE, StatKey::STAT_BEST_GAME_TIME,
                                      StatKey::STAT_BEST_GAME_MOVES, StatKey::STAT_BEST_GAME_HINTS,
                                      StatKey::STAT_BEST_GAME_UNDOS};
// These records are kept one by one, so they can come from five different deals, unlike
// kBestGameKeys, which describe a single deal.
constexpr FigureKeys kBestKeys = {StatKey::STAT_BEST_SCORE, StatKey::STAT_BEST_TIME, StatKey::STAT_LEAST_MOVES,
                                  StatKey::STAT_LEAST_HINTS, StatKey::STAT_LEAST_UNDOS};
constexpr FigureKeys kTotalWonKeys = {StatKey::STAT_TOTAL_SCORE_WON, StatKey::STAT_TOTAL_TIME_WON,
                                      StatKey::STAT_TOTAL_MOVES_WON, StatKey::STAT_TOTAL_HINTS_WON,
                                      StatKey::STAT_TOTAL_UNDOS_WON};
constexpr FigureKeys kTotalKeys = {StatKey::STAT_TOTAL_SCORE, StatKey::STAT_TOTAL_TIME, StatKey::STAT_TOTAL_MOVES,
                                   StatKey::STAT_TOTAL_HINTS, StatKey::STAT_TOTAL_UNDOS};

const StatKeyInfo& info(StatKey key) { return kStatKeys[static_cast<std::size_t>(key)]; }

// The order of the values has to match Figure. They become doubles because the file is written
// with write_real.
DealFigures current_figures(Runtime& rt) {
    return {static_cast<double>(get_game_points(rt)), static_cast<double>(get_game_time(rt)),
            static_cast<double>(get_game_moves(rt)), static_cast<double>(get_game_hints(rt)),
            static_cast<double>(get_game_undos(rt))};
}

// One recording into one section: the stored values are read once up front, and every comparison and
// sum uses them as read, before any write of this recording.
class StatsRecording {
public:
    StatsRecording(IniFile& file, std::string section, const DealFigures& deal)
        : m_file(file), m_section(std::move(section)), m_deal(deal) {
        // Uses m_section, since the parameter section has been moved from by now. Reading
        // everything here is what lets the record methods write in whatever order suits them.
        for (int i = 0; i < kStatKeyCount; ++i) m_stored[i] = read_stat(file, m_section, static_cast<StatKey>(i));
    }

    void record_win() {
        write_figures(kPrevGameKeys);
        // The best game is replaced as a whole when its score is beaten, even if other figures get
        // worse. If the best game has 500 points in 90 moves, a win with 600 points in 120 moves
        // stores 120 as its moves, while the separate least-moves record is judged on its own
        // below.
        if (stat_beats_stored(StatKey::STAT_BEST_GAME_SCORE, m_deal[score], stored(StatKey::STAT_BEST_GAME_SCORE))) {
            write_figures(kBestGameKeys);
        }
        write_streaks(StatKey::STAT_CURRENT_WINNING_STREAK, StatKey::STAT_LONGEST_WINNING_STREAK,
                      StatKey::STAT_CURRENT_LOSING_STREAK);
        write(StatKey::STAT_GAMES_WON, stored(StatKey::STAT_GAMES_WON) + 1);
        for (int f = 0; f < figure_count; ++f) {
            if (stat_beats_stored(kBestKeys[f], m_deal[f], stored(kBestKeys[f]))) write(kBestKeys[f], m_deal[f]);
        }
        add_figures(kTotalWonKeys);
    }

    // Touches the streaks only: the previous game, the best records and the totals of won games
    // remain those of earlier wins.
    void record_abandon() {
        write_streaks(StatKey::STAT_CURRENT_LOSING_STREAK, StatKey::STAT_LONGEST_LOSING_STREAK,
                      StatKey::STAT_CURRENT_WINNING_STREAK);
    }

    // Runs for wins and abandons alike, so these totals cover every recorded deal, while the won
    // totals grow in record_win alone. It shares no key with the two methods above, so neither
    // overwrites the other's result.
    void record_played(bool cumulative) {
        write(StatKey::STAT_GAMES_PLAYED, stored(StatKey::STAT_GAMES_PLAYED) + 1);
        if (cumulative) record_cumulative();
        add_figures(kTotalKeys);
    }

private:
    double stored(StatKey key) const { return m_stored[static_cast<std::size_t>(key)]; }
    // Changes the file but not m_stored, so stored() keeps giving the value from before the deal.
    // Adding to the same key twice in one recording would therefore lose the first addition.
    void write(StatKey key, double value) { m_file.write_real(m_section, stat_key_name(key), value); }

    void write_figures(const FigureKeys& keys) {
        for (int f = 0; f < figure_count; ++f) write(keys[f], m_deal[f]);
    }

    void add_figures(const FigureKeys& keys) {
        // A stored total of 1200 moves and a deal of 85 give 1285.
        for (int f = 0; f < figure_count; ++f) write(keys[f], stored(keys[f]) + m_deal[f]);
    }

    // The streak that goes on grows (and raises its longest when it passes it); the other one ends.
    void write_streaks(StatKey current, StatKey longest, StatKey ended) {
        // With a current streak of 4 and a longest of 4, this deal makes both 5. With a longest of
        // 9, only the current one changes.
        const double streak = stored(current) + 1;
        write(current, streak);
        write(ended, 0);
        if (streak > stored(longest)) write(longest, streak);
    }

    // The cumulative extremes are compared with this section's values and written to both Vegas sections.
    void record_cumulative() {
        // The count goes to this recording's section alone, unlike the two extremes below.
        write(StatKey::STAT_GAMES_PLAYED_CUMULATIVE, stored(StatKey::STAT_GAMES_PLAYED_CUMULATIVE) + 1);
        for (StatKey key : {StatKey::STAT_BEST_SCORE_CUMULATIVE, StatKey::STAT_WORST_SCORE_CUMULATIVE}) {
            // The two extremes are tested separately, so one deal may set both, one or neither.
            if (!stat_beats_stored(key, m_deal[score], stored(key))) continue;
            for (std::string_view vegas : {kStatSectionVegasDraw1, kStatSectionVegasDraw3}) {
                // Calls the file directly because write() is bound to the recording's own section.
                m_file.write_real(vegas, stat_key_name(key), m_deal[score]);
            }
        }
    }

    // Held by reference, so the recording is usable only while the save file it was given stays
    // open.
    IniFile& m_file;
    std::string m_section;
    DealFigures m_deal;
    std::array<double, kStatKeyCount> m_stored{};
};

// Scores may be negative (Vegas); every other record is a count, a time or a number of moves.
bool may_be_negative(StatKey key) {
    // The answer sets the lower limit in read_stat. A new key that can go below zero has to be
    // listed here, or its negative values will not survive being read.
    switch (key) {
    case StatKey::STAT_PREV_GAME_SCORE:
    case StatKey::STAT_BEST_GAME_SCORE:
    case StatKey::STAT_BEST_SCORE:
    case StatKey::STAT_BEST_SCORE_CUMULATIVE:
    case StatKey::STAT_WORST_SCORE_CUMULATIVE:
    case StatKey::STAT_TOTAL_SCORE_WON:
    case StatKey::STAT_TOTAL_SCORE:
        return true;
    default:
        return false;
    }
}

} // namespace

std::string_view stat_key_name(StatKey key) { return info(key).name; }

std::optional<double> stat_key_default(StatKey key) { return info(key).writer_default; }

std::string kln_get_stat_save_section(int mode, int draw_amount) {
    // Whatever is not mode_standard counts as Vegas, so mode_vegas_cumulative shares its sections
    // with other Vegas play. In the same way a draw amount other than 1 counts as draw three.
    const bool normal = mode == mode_standard;
    const bool draw_one = draw_amount == 1;
    if (normal) return std::string(draw_one ? kStatSectionNormalDraw1 : kStatSectionNormalDraw3);
    return std::string(draw_one ? kStatSectionVegasDraw1 : kStatSectionVegasDraw3);
}

// The comparisons are strict, so a tie keeps the older record. Keys that are not records, such as
// counters and totals, give false.
bool stat_beats_stored(StatKey key, double figure, double stored) {
    switch (key) {
    case StatKey::STAT_BEST_GAME_SCORE:
    case StatKey::STAT_BEST_SCORE:
    case StatKey::STAT_BEST_SCORE_CUMULATIVE:
        return figure > stored;
    case StatKey::STAT_BEST_TIME:
    case StatKey::STAT_LEAST_MOVES:
        // A stored 0 means no record yet for time and moves, so 90 moves replace it. For hints and
        // undos 0 is a real best, so a deal with 2 hints does not replace it.
        return figure < stored || stored == 0;
    case StatKey::STAT_LEAST_HINTS:
    case StatKey::STAT_LEAST_UNDOS:
    case StatKey::STAT_WORST_SCORE_CUMULATIVE:
        return figure < stored;
    default:
        return false;
    }
}

// A record as a whole number within its range, whatever the file holds (a fraction, -1 games, 1e29): the
// sentinels of the defaults lie inside the range, and a sum of recorded deals cannot overflow it.
double read_stat(const IniFile& file, std::string_view section, StatKey key) {
    // A key without a default of its own is read as 0 when the file lacks it.
    const double def = stat_key_default(key).value_or(0.0);
    const double lo = may_be_negative(key) ? -kStatRecordLimit : 0.0;
    const double value = file.read_real(section, stat_key_name(key), def);
    return static_cast<double>(ini_to_integer(value, static_cast<std::int64_t>(lo), static_cast<std::int64_t>(kStatRecordLimit),
                                              static_cast<std::int64_t>(def)));
}

double load_stat(Runtime& rt, std::string_view section, StatKey key) {
    const double value = read_stat(OPEN_SAVE_FILE(rt), section, key);
    // The value has already been copied out, so the file can be closed before returning.
    CLOSE_SAVE_FILE(rt);
    return value;
}

void kln_save_stats(Runtime& rt, bool won) {
    const int mode = get_game_mode_klondike(rt);
    // Taken once, before the recording starts, so all the keys written for this deal rest on the
    // same five figures.
    const DealFigures deal = current_figures(rt);
    StatsRecording recording(OPEN_SAVE_FILE(rt), kln_get_stat_save_section(mode, get_draw_amount(rt)), deal);
    if (won) {
        recording.record_win();
    } else {
        recording.record_abandon();
    }
    // Only the cumulative Vegas mode adds the cumulative count and extremes; the other modes leave
    // those keys untouched.
    recording.record_played(mode == mode_vegas_cumulative);
    // Comes after the last write. The recording still refers to the file at this point, so it must
    // not be used further down.
    CLOSE_SAVE_FILE(rt);
    rt.log("--Saved stats--");
}

} // namespace kl
