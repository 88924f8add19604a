/*
 * Decides after a change of the table whether the deal is won, and settles it. check_for_end_game
 * either passes a finished table to end_game or refreshes the hint bulbs and the auto-complete
 * button. end_game and lose_game first claim the deal by the id of its game object, which keeps a
 * second call from paying again. A win then runs in a fixed order (bonus, earnings, record tests,
 * statistics, completed flag, window values), because early steps read what later ones change. The
 * results stay in one state object of the runtime, where the end-game window's getters find them.
 */
#include "core/end_of_game.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/auto_complete.hpp"
#include "core/counters.hpp"
#include "core/game.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "hints/hints.hpp"
#include "hints/move_finder.hpp"
#include "screen/auto_complete_button.hpp"
#include "screen/button_main_hint.hpp"
#include "screen/ending_animation.hpp"
#include "settings/statistics.hpp"

namespace kl {

namespace {

// The values handed to the end-game window, and which game object's deal is already settled.
struct EndOfGameState {
    std::int64_t points = 0;
    std::int64_t time_us = 0;
    std::int64_t moves = 0;
    // One share only, while total_coins is read after both credits.
    std::int64_t coin_earnings = 0;
    double total_coins = 0;
    bool best_score = false;
    bool best_time = false;
    bool best_moves = false;
    // Empty until the first settlement, and an empty optional equals no id, so the first claim
    // succeeds.
    std::optional<InstanceId> settled_game;
};

EndOfGameState& end_state(Runtime& rt) { return rt.state<EndOfGameState>(); }

constexpr int kFoundationFull = kCardsPerSuit;
// Caps one share; as credit_deal adds the share twice, a deal brings at most 1000 coins.
constexpr double kMaxCoinShare = 500;
constexpr double kStandardWinSplit = 745;
// The rates are divisors: a larger one pays less for the same points.
constexpr double kStandardWinRateLow = 8;
constexpr double kStandardWinRateHigh = 100;
constexpr double kStandardAbandonRate = 14;
constexpr double kVegasStake = 52;
constexpr double kVegasWinPrize = 40;
constexpr double kVegasAbandonRate = 3;
constexpr std::string_view kStartPointsKey = "game_points";
constexpr int kWinLevelPoints = 10;
constexpr int kAbandonLevelPoints = 1;

InstanceId current_game_id(Runtime& rt) {
    const Game* game = get_game(rt);
    return game ? game->id() : kNoInstance;
}

// Claims the settlement of the current deal; false when it was settled already.
bool claim_settlement(Runtime& rt) {
    EndOfGameState& s = end_state(rt);
    const InstanceId game = current_game_id(rt);
    if (s.settled_game == game) return false;
    s.settled_game = game;
    return true;
}

// With no move left the bulb goes dark (only while the setting asks for it); any move lights it again.
void update_hint_bulbs(Runtime& rt, bool move_left) {
    // With the setting off and no move left, neither branch below applies and the bulbs stay as
    // they are.
    const bool darken = !move_left && get_setting_no_more_moves(rt);
    rt.engine().for_each<button_main_hint>([&](button_main_hint& button) {
        if (darken && button.lightbulb_state == lightbulb_state_on) button.light_off();
        else if (move_left && button.lightbulb_state == lightbulb_state_off) button.light_on();
    });
}

// Turns the score into what this deal alone brought in. Vegas adds the stake back, so 8 points
// give 60. Cumulative Vegas subtracts the points the deal started with: a start of 100 and a score
// of 160 also give 60. If no start is stored, it counts as -52, the same as plain Vegas.
double coin_base(Runtime& rt, std::int64_t points, int mode) {
    switch (mode) {
    case mode_vegas: return static_cast<double>(points) + kVegasStake;
    case mode_vegas_cumulative:
        return static_cast<double>(points) - load_single_real(rt, kReplaySection, kStartPointsKey, -kVegasStake);
    default: return static_cast<double>(points);
    }
}

// A win pays an eighth of the first 745 points and a hundredth of the rest: 1000 points give
// 93.125 + 2.55 = 95.675. An abandoned deal pays a fourteenth, which is negative for a negative
// score until calc_coin_earnings clamps it.
double standard_share(double base, bool won) {
    if (!won) return base / kStandardAbandonRate;
    return std::clamp(base, 0.0, kStandardWinSplit) / kStandardWinRateLow +
           std::max(base - kStandardWinSplit, 0.0) / kStandardWinRateHigh;
}

// A negative base counts as 0, so a win pays at least 40. A base of 60 gives 100 when won and 20
// when abandoned.
double vegas_share(double base, bool won) {
    return won ? std::max(base, 0.0) + kVegasWinPrize : std::max(base, 0.0) / kVegasAbandonRate;
}

std::int64_t deal_earnings(Runtime& rt, bool won) {
    // A deal already marked as completed earns no coins when played again; credit_deal still adds
    // its level points.
    if (is_klondike_game_completed(rt)) return 0;
    return calc_coin_earnings(rt, get_game_points(rt), get_game_mode_klondike(rt), won);
}

void credit_deal(Runtime& rt, std::int64_t earnings, bool won) {
    // Two equal calls on purpose: a share of 96 raises the total by 192.
    add_to_total_coins(rt, static_cast<double>(earnings));
    add_to_total_coins(rt, static_cast<double>(earnings));
    add_to_total_level_points(rt, calc_level_point_earnings(won));
}

std::string stat_section(Runtime& rt) {
    return kln_get_stat_save_section(get_game_mode_klondike(rt), get_draw_amount(rt));
}

bool beats_record(Runtime& rt, StatKey key, std::int64_t figure) {
    return stat_beats_stored(key, static_cast<double>(figure), load_stat(rt, stat_section(rt), key));
}

// Call after the win bonus and credit_deal, since points and total coins are read here as they
// stand.
void hand_results_to_window(Runtime& rt, std::int64_t earnings) {
    set_temp_value_points(rt, get_game_points(rt));
    set_temp_value_time(rt, get_game_time(rt));
    set_temp_value_moves(rt, get_game_moves(rt));
    set_temp_value_coin_earnings(rt, earnings);
    set_temp_value_total_coins(rt, get_total_coins(rt));
}

} // namespace

// ---- The end check ----

bool check_for_game_completion(const Game& game) {
    // Only the pile sizes are tested, not suits or ranks.
    return std::all_of(game.foundation_list.begin(), game.foundation_list.end(),
                       [](const CardList& pile) { return static_cast<int>(pile.size()) == kFoundationFull; });
}

bool check_for_end_game(Runtime& rt) {
    Game* game = get_game(rt);
    if (!game) return false;
    const bool won = check_for_game_completion(*game);
    const bool ready = check_for_auto_completion(rt);
    // An empty string means that no move was found.
    const std::string move = kln_find_move(game_to_board(*game), is_game_mode_klondike_vegas(rt));
    if (won) {
        end_game(rt);
        return true;
    }
    update_hint_bulbs(rt, !move.empty());
    if (ready) {
        rt.engine().destroy_all<kln_Auto_Solve>();
        create_auto_complete_button(rt);
    } else {
        destroy_auto_complete_button(rt);
    }
    return false;
}

// ---- Settlement ----

void end_game(Runtime& rt) {
    // A later check of the same won table still returns true but stops here, so nothing is
    // credited again.
    if (!claim_settlement(rt)) return;
    // Whatever won the deal (a move, auto-complete however it was started), nothing is left to finish.
    destroy_auto_complete_button(rt);
    set_game_phase(rt, GamePhase::ended);
    // The bonus comes before everything that reads the points, so coins, score record and window
    // all include it. Vegas scores get none.
    if (!is_game_mode_klondike_vegas(rt)) {
        set_game_points(rt, get_game_points(rt) + calc_win_bonus_points(get_game_time(rt)));
    }
    // Must precede set_klondike_game_completed below, or deal_earnings would return 0 for this
    // very win.
    const std::int64_t earnings = deal_earnings(rt, true);
    credit_deal(rt, earnings, true);
    // The record tests compare with the stored statistics, so they must run before kln_save_stats
    // records this deal.
    set_temp_best_score_achieved(rt, temp_is_best_score_achieved(rt));
    set_temp_best_time_achieved(rt, temp_is_best_time_achieved(rt));
    set_temp_best_moves_achieved(rt, temp_is_best_moves_achieved(rt));
    kln_save_stats(rt, true);
    delete_saved_game_klondike(rt);
    set_klondike_game_completed(rt, true);
    hand_results_to_window(rt, earnings);
    if (get_setting_ending_animation(rt)) {
        start_ending_animation(rt);
    } else {
        create_end_game_window_delayed(rt);
    }
}

void lose_game(Runtime& rt) {
    // Also stops a deal that was already won from being counted as abandoned when the player
    // leaves it.
    if (!claim_settlement(rt)) return;
    kln_save_stats(rt, false);
    credit_deal(rt, deal_earnings(rt, false), false);
}

// Nothing has to be reset for the next deal: a game object with another id counts as unsettled.
bool is_deal_settled(Runtime& rt) { return end_state(rt).settled_game == current_game_id(rt); }

bool is_game_ended(Runtime& rt) { return get_game_phase(rt) == GamePhase::ended; }

// Picks the rule by mode, then clamps before rounding: a standard win with 1000 points gives
// 95.675, so 96, and a negative share becomes 0.
std::int64_t calc_coin_earnings(Runtime& rt, std::int64_t points, int mode, bool won) {
    const double base = coin_base(rt, points, mode);
    const bool vegas = mode == mode_vegas || mode == mode_vegas_cumulative;
    const double share = vegas ? vegas_share(base, won) : standard_share(base, won);
    return std::llround(std::clamp(share, 0.0, kMaxCoinShare));
}

int calc_level_point_earnings(bool won) { return won ? kWinLevelPoints : kAbandonLevelPoints; }

// ---- Record tests ----

bool temp_is_best_score_achieved(Runtime& rt) {
    // Cumulative scores carry over from deal to deal, so they have a record of their own.
    const StatKey key = get_game_mode_klondike(rt) == mode_vegas_cumulative ? StatKey::STAT_BEST_SCORE_CUMULATIVE
                                                                            : StatKey::STAT_BEST_SCORE;
    return beats_record(rt, key, get_game_points(rt));
}

bool temp_is_best_time_achieved(Runtime& rt) { return beats_record(rt, StatKey::STAT_BEST_TIME, get_game_time(rt)); }

bool temp_is_best_moves_achieved(Runtime& rt) {
    return beats_record(rt, StatKey::STAT_LEAST_MOVES, get_game_moves(rt));
}

// ---- End-window values ----

void set_temp_value_points(Runtime& rt, std::int64_t points) { end_state(rt).points = points; }
std::int64_t get_temp_value_points(Runtime& rt) { return end_state(rt).points; }
void set_temp_value_time(Runtime& rt, std::int64_t time_us) { end_state(rt).time_us = time_us; }
std::int64_t get_temp_value_time(Runtime& rt) { return end_state(rt).time_us; }
void set_temp_value_moves(Runtime& rt, std::int64_t moves) { end_state(rt).moves = moves; }
std::int64_t get_temp_value_moves(Runtime& rt) { return end_state(rt).moves; }
void set_temp_value_coin_earnings(Runtime& rt, std::int64_t coins) { end_state(rt).coin_earnings = coins; }
std::int64_t get_temp_value_coin_earnings(Runtime& rt) { return end_state(rt).coin_earnings; }
void set_temp_value_total_coins(Runtime& rt, double coins) { end_state(rt).total_coins = coins; }
double get_temp_value_total_coins(Runtime& rt) { return end_state(rt).total_coins; }
void set_temp_best_score_achieved(Runtime& rt, bool achieved) { end_state(rt).best_score = achieved; }
bool get_temp_best_score_achieved(Runtime& rt) { return end_state(rt).best_score; }
void set_temp_best_time_achieved(Runtime& rt, bool achieved) { end_state(rt).best_time = achieved; }
bool get_temp_best_time_achieved(Runtime& rt) { return end_state(rt).best_time; }
void set_temp_best_moves_achieved(Runtime& rt, bool achieved) { end_state(rt).best_moves = achieved; }
bool get_temp_best_moves_achieved(Runtime& rt) { return end_state(rt).best_moves; }

// ---- Leaving a deal ----

void kln_create_new_deal(Runtime& rt) {
    close_end_game_window(rt);
    // Must go before the room is entered, or the new game object would find the saved game and
    // resume it.
    delete_saved_game_klondike(rt);
    go_to_room(rt, game_room);
}

void kln_create_replay_deal(Runtime& rt) {
    close_end_game_window(rt);
    // Game::on_create reads this flag to load the replay copy. The saved game is kept here,
    // because its presence selects the replay animation instead of a normal deal.
    set_replay_game_flag(rt, true);
    save_game_klondike_for_replay_anim(rt);
    go_to_room(rt, game_room);
}

// ---- Coin text and dates ----

std::string adjust_total_coins_string(double coins) {
    constexpr double kPlainLimit = 100000;
    // Whatever amount is asked for, the text stays within five digits, a point and a letter: "1000.0B" at most.
    constexpr double kTextLimit = 999999999999;
    // NaN and infinities become 0, which also keeps llround within its range.
    coins = std::isfinite(coins) ? std::clamp(coins, -kTextLimit, kTextLimit) : 0;
    if (coins < kPlainLimit) return std::to_string(std::llround(coins));
    double unit = 1000;
    char letter = 'K';
    // The unit is chosen before rounding, so 999999 becomes 999.999 and prints as "1000.0K", not
    // as millions.
    if (coins >= 1e9) {
        unit = 1e9;
        letter = 'B';
    } else if (coins >= 1e6) {
        unit = 1e6;
        letter = 'M';
    }
    const double q = coins / unit;
    // Five significant digits with the trailing zeros kept, while they fit without an exponent.
    constexpr double kFiveDigitLimit = 99999.5;
    char text[48];
    // The # flag keeps trailing zeros: 2500000 gives 2.5 and prints as "2.5000M".
    std::snprintf(text, sizeof text, q < kFiveDigitLimit ? "%#.5g" : "%.0f", q);
    return std::string(text) + letter;
}

// The fraction, the time of day, is kept, and negative days go back: 45000.25 moved by -1 is
// 44999.25.
double date_inc_day(double date, int days) { return date + days; }

} // namespace kl
