/*
 * Keeps the score, clock, move, hint and undo counts of the deal in play in one state object held
 * by the runtime, and turns card moves and flips into points. Point changes for the current mode
 * look up a value by rule and pass it to add_game_points, where the mode's floor is applied. Each
 * clock step adds the engine's frame time and requests a save when a whole second is crossed. The
 * rule functions take kind and mode as arguments and touch no state, so they can be called for a
 * mode other than the current one.
 */
#include "core/counters.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game.hpp"
#include "engine/ini.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"

namespace kl {

namespace {

struct GameCounters {
    GameCounterValues values;
    GamePhase phase = GamePhase::dealt;
};

// Hands out a reference into the runtime's state, so the setters below write the stored values
// directly.
GameCounterValues& counters(Runtime& rt) { return rt.state<GameCounters>().values; }

// Far enough below the 64-bit maximum of about 9.2 * 10^18 that thousands of such values can be
// added up.
constexpr std::int64_t kCounterLimit = 1000000000000000;
constexpr std::int64_t kVegasStartPoints = -52;
constexpr std::int64_t kCumulativeFloor = -999999999;
constexpr double kWinBonusNumerator = 700000;
constexpr std::string_view kCumulativeTotalKey = "game_points_vegas_cumulative";

bool is_klondike(std::string_view game_kind) { return game_kind == kGameKindKlondike; }

bool is_foundation(ListCode code) { return foundation_index(code).has_value(); }
bool is_lane(ListCode code) { return lane_index(code).has_value(); }

void add_current_points(Runtime& rt, std::int64_t points) {
    add_game_points(rt, points, get_game_mode(rt), get_game_mode_klondike(rt));
}

// The width pads but does not cut: 5 gives "05" and 120 gives "120". The buffer holds the longest
// 64-bit number with its sign.
std::string two_digits(std::int64_t n) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
    return text;
}

} // namespace

// ---- Counters and phase ----

std::int64_t get_game_time(Runtime& rt) { return counters(rt).time_us; }
void set_game_time(Runtime& rt, std::int64_t time_us) { counters(rt).time_us = std::max<std::int64_t>(0, time_us); }
std::int64_t get_game_moves(Runtime& rt) { return counters(rt).moves; }
void set_game_moves(Runtime& rt, std::int64_t moves) { counters(rt).moves = std::max<std::int64_t>(0, moves); }
void increment_game_moves(Runtime& rt) { set_game_moves(rt, get_game_moves(rt) + 1); }
std::int64_t get_game_points(Runtime& rt) { return counters(rt).points; }
void set_game_points(Runtime& rt, std::int64_t points) { counters(rt).points = points; }
std::int64_t get_game_hints(Runtime& rt) { return counters(rt).hints; }
void set_game_hints(Runtime& rt, std::int64_t hints) { counters(rt).hints = std::max<std::int64_t>(0, hints); }
void increment_game_hints(Runtime& rt) { set_game_hints(rt, get_game_hints(rt) + 1); }
std::int64_t get_game_undos(Runtime& rt) { return counters(rt).undos; }
void set_game_undos(Runtime& rt, std::int64_t undos) { counters(rt).undos = std::max<std::int64_t>(0, undos); }

GameCounterValues get_game_counters(Runtime& rt) { return counters(rt); }

// The phase is not part of the values, so a caller that restores a deal sets it separately.
void set_game_counters(Runtime& rt, const GameCounterValues& values) {
    set_game_time(rt, values.time_us);
    set_game_moves(rt, values.moves);
    set_game_points(rt, values.points);
    set_game_hints(rt, values.hints);
    set_game_undos(rt, values.undos);
}

GamePhase get_game_phase(Runtime& rt) { return rt.state<GameCounters>().phase; }
void set_game_phase(Runtime& rt, GamePhase phase) { rt.state<GameCounters>().phase = phase; }

void start_game(Runtime& rt) {
    // Checking for the dealt phase makes repeated calls harmless and keeps an ended deal from
    // running again.
    if (get_game_phase(rt) == GamePhase::dealt) set_game_phase(rt, GamePhase::running);
}

std::int64_t counter_from_real(double value) {
    return ini_to_integer(value, -kCounterLimit, kCounterLimit, 0);
}

// ---- Scoring ----

std::int64_t get_mode_floor_points(int mode) {
    switch (mode) {
    case mode_vegas: return kVegasStartPoints;
    case mode_vegas_cumulative: return kCumulativeFloor;
    // A mode value outside the enum is treated like standard play and stops at 0.
    default: return 0;
    }
}

void add_game_points(Runtime& rt, std::int64_t points, std::string_view game_kind, int mode) {
    // The clamp applies after the sum: in standard mode a score of 5 with -10 becomes 0, not -5.
    set_game_points(rt, std::max(get_mode_floor_points(mode), get_game_points(rt) + points));
}

int get_card_move_points(std::string_view game_kind, int mode, ListCode from, ListCode to) {
    if (!is_klondike(game_kind)) return 0;
    // A move between two foundations matches neither flag and scores 0, so shifting a card back
    // and forth there earns nothing.
    const bool to_foundation_from_elsewhere = is_foundation(to) && !is_foundation(from);
    const bool foundation_to_lane = is_lane(to) && is_foundation(from);
    if (mode == mode_standard) {
        if (to_foundation_from_elsewhere) return 10;
        // Only standard mode rewards waste to lane; a lane to lane move scores 0 in each mode.
        if (is_lane(to) && from == ListCode::waste) return 5;
        if (foundation_to_lane) return -10;
        return 0;
    }
    if (mode == mode_vegas || mode == mode_vegas_cumulative) {
        if (to_foundation_from_elsewhere) return 5;
        if (foundation_to_lane) return -5;
    }
    return 0;
}

void add_card_transfer_points(Runtime& rt, ListCode from, ListCode to) {
    add_current_points(rt, get_card_move_points(get_game_mode(rt), get_game_mode_klondike(rt), from, to));
}

void subtract_card_transfer_points(Runtime& rt, ListCode from, ListCode to) {
    // An undo passes the lists of the original move, not swapped ones. Undoing waste to lane in
    // standard mode gives -5, while lane to waste would look up 0.
    add_current_points(rt, -get_card_move_points(get_game_mode(rt), get_game_mode_klondike(rt), from, to));
}

int get_card_flip_points(std::string_view game_kind, int mode) {
    return is_klondike(game_kind) && mode == mode_standard ? 5 : 0;
}

void add_card_flip_points(Runtime& rt) {
    add_current_points(rt, get_card_flip_points(get_game_mode(rt), get_game_mode_klondike(rt)));
}

void subtract_card_flip_points(Runtime& rt) {
    add_current_points(rt, -get_card_flip_points(get_game_mode(rt), get_game_mode_klondike(rt)));
}

std::int64_t get_default_start_points(Runtime& rt) {
    switch (get_game_mode_klondike(rt)) {
    case mode_vegas: return kVegasStartPoints;
    case mode_vegas_cumulative: {
        // The reset flag is tested first, so a requested reset never reads the stored total.
        if (get_reset_vegas_cum_score_flag(rt)) return kVegasStartPoints;
        double total = load_single_real(rt, kSavedGameSection, kCumulativeTotalKey, 0);
        // The stored total is bounded before the 52 is taken off, which keeps the sum in range. A
        // total of 100 starts the deal at 48.
        return counter_from_real(total) + kVegasStartPoints;
    }
    default: return 0;
    }
}

std::int64_t calc_win_bonus_points(std::int64_t time_us) {
    // A deal ended before the clock ran (only a developer key can do that) earns no bonus.
    if (time_us <= 0) return 0;
    // The check above rules out a division by zero. 120 seconds give 700000 / 120 = 5833.3, so
    // 5833 points.
    return static_cast<std::int64_t>(std::floor(kWinBonusNumerator / microseconds_to_seconds(time_us)));
}

// ---- Penalties ----

int get_time_penalty_points(std::string_view game_kind, int mode) {
    return is_klondike(game_kind) && mode == mode_standard ? -2 : 0;
}

int get_undo_penalty_points(std::string_view game_kind, int mode) {
    return is_klondike(game_kind) && mode == mode_standard ? -2 : 0;
}

int get_deck_pass_through_penalty_points(std::string_view game_kind, int mode, int passes, int draw_amount) {
    if (!is_klondike(game_kind) || mode != mode_standard) return 0;
    // With one card drawn the charge applies from the first pass on, with three from the third.
    // Any other draw amount costs nothing.
    if (draw_amount == 1 && passes >= 1) return -100;
    if (draw_amount == 3 && passes >= 3) return -20;
    return 0;
}

void add_deck_pass_through_points(Runtime& rt, const Game& game) {
    add_current_points(rt, get_deck_pass_through_penalty_points(get_game_mode(rt), get_game_mode_klondike(rt),
                                                                game.deck_pass_through, game.draw_card_amount));
}

void subtract_deck_pass_through_points(Runtime& rt, const Game& game) {
    // The amount is looked up again from the game's present pass count, so that count must still
    // be the one the penalty was added with. With draw 1, a count already lowered from 1 to 0
    // would give back 0 instead of 100.
    add_current_points(rt, -get_deck_pass_through_penalty_points(get_game_mode(rt), get_game_mode_klondike(rt),
                                                                 game.deck_pass_through, game.draw_card_amount));
}

void add_undo_penalty_points(Runtime& rt) {
    add_current_points(rt, get_undo_penalty_points(get_game_mode(rt), get_game_mode_klondike(rt)));
}

// ---- Clock ----

void update_game_clock(Runtime& rt) {
    // Saving only on a crossed second avoids a file write on every frame.
    if (advance_game_clock(rt)) save_game_time(rt);
}

bool advance_game_clock(Runtime& rt) {
    const std::int64_t before = get_game_time(rt);
    const std::int64_t after = before + ms_passed_since_last_step(rt);
    set_game_time(rt, after);
    // Integer division compares whole seconds: 1990000 plus a step of 16000 goes from 1 to 2 and
    // returns true. A step that crosses several seconds still reports once.
    return before / kMicrosecondsPerSecond != after / kMicrosecondsPerSecond;
}

// The result is in microseconds, although the name says ms.
std::int64_t ms_passed_since_last_step(Runtime& rt) { return rt.has_engine() ? rt.engine().delta_us() : 0; }

// ---- Texts ----

std::string create_game_time_string(std::int64_t time_us) {
    const std::int64_t total = std::max<std::int64_t>(0, time_us) / kMicrosecondsPerSecond;
    // Only the minutes stop at 99 while the seconds run on, so 100 minutes and 5 seconds show as
    // "99:05".
    const std::int64_t minutes = std::min<std::int64_t>(total / 60, 99);
    return std::to_string(minutes) + ":" + two_digits(total % 60);
}

std::string string_ms_to_game_time(std::int64_t time_us) {
    // Rounding to milliseconds comes before the split, so a carry reaches all fields: 59999600
    // microseconds become 60000 ms and read "01:00.00". The hundredths are then cut, not rounded.
    const std::int64_t ms = std::llround(std::max<std::int64_t>(0, time_us) / 1000.0);
    return two_digits(ms / 60000) + ":" + two_digits(ms / 1000 % 60) + "." + two_digits(ms % 1000 / 10);
}

std::string string_game_mode_text(Runtime& rt) {
    return string_game_mode_text(get_game_mode_klondike(rt), get_draw_amount(rt), get_language(rt));
}

std::string string_game_mode_text(Runtime& rt, int mode, int draw_amount) {
    return string_game_mode_text(mode, draw_amount, get_language(rt));
}

std::string string_game_mode_text(int mode, int draw_amount, int language) {
    // Only the displayed name merges the two Vegas modes; the stored mode stays as it is.
    const int shown_mode = mode == mode_vegas_cumulative ? mode_vegas : mode;
    const std::string m = lan_game_mode(language, shown_mode);
    const std::string d = lan_draw_amount(language, draw_amount);
    return lan_is_right_to_left(language) ? d + " - " + m : m + " - " + d;
}

} // namespace kl
