#pragma once
// The end of a deal: the check after every change (won? any move left? auto-complete?), the settlement of
// a won deal (end_game) or an abandoned one (lose_game) with coins, level points and statistics, the
// values handed to the end-game window, the record tests, and the two ways to leave a deal.
// A deal is settled once: a second end_game or lose_game for the same game object changes nothing.
#include <cstdint>
#include <string>

namespace kl {

class Game;
class Runtime;

// ---- The end check ----

// Each of the four foundations holds 13 cards.
bool check_for_game_completion(const Game& game);
// Runs after every change of the table; true when the deal is won, which settles it.
bool check_for_end_game(Runtime& rt);

// ---- Settlement ----

void end_game(Runtime& rt);
void lose_game(Runtime& rt);
// True once the deal of the current game object has been won or abandoned.
bool is_deal_settled(Runtime& rt);
// True from a win until the next deal: the table then takes no move, undo or redo and is not saved, so
// the won deal is never written back as a game in progress.
bool is_game_ended(Runtime& rt);

// One share of the coin earnings rule (the deal credits it twice), 0 .. 500, rounded half away from 0.
std::int64_t calc_coin_earnings(Runtime& rt, std::int64_t points, int mode, bool won);
// 10 for a win, 1 for an abandoned deal.
int calc_level_point_earnings(bool won);

// ---- Record tests against the statistics as they stand (the current mode and draw amount) ----

bool temp_is_best_score_achieved(Runtime& rt);
bool temp_is_best_time_achieved(Runtime& rt);
bool temp_is_best_moves_achieved(Runtime& rt);

// ---- Values handed to the end-game window (0 or false until a win sets them) ----

void set_temp_value_points(Runtime& rt, std::int64_t points);
std::int64_t get_temp_value_points(Runtime& rt);
void set_temp_value_time(Runtime& rt, std::int64_t time_us);
std::int64_t get_temp_value_time(Runtime& rt);
void set_temp_value_moves(Runtime& rt, std::int64_t moves);
std::int64_t get_temp_value_moves(Runtime& rt);
void set_temp_value_coin_earnings(Runtime& rt, std::int64_t coins);
std::int64_t get_temp_value_coin_earnings(Runtime& rt);
void set_temp_value_total_coins(Runtime& rt, double coins);
double get_temp_value_total_coins(Runtime& rt);
void set_temp_best_score_achieved(Runtime& rt, bool achieved);
bool get_temp_best_score_achieved(Runtime& rt);
void set_temp_best_time_achieved(Runtime& rt, bool achieved);
bool get_temp_best_time_achieved(Runtime& rt);
void set_temp_best_moves_achieved(Runtime& rt, bool achieved);
bool get_temp_best_moves_achieved(Runtime& rt);

// ---- Leaving a deal ----

// Both close the end-game window first, so the next deal takes input.
// Gives the stored game up and re-enters the game room, whose game object deals anew.
void kln_create_new_deal(Runtime& rt);
// Sets the replay flag, snapshots the table for the replay animation and re-enters the game room, whose
// game object loads the deal as dealt.
void kln_create_replay_deal(Runtime& rt);

// ---- Coin text and dates ----

// Plain below 100000, else five significant digits and K, M or B: 123456 -> "123.46K".
std::string adjust_total_coins_string(double coins);
// A date-time number (days) moved by whole days.
double date_inc_day(double date, int days);

} // namespace kl
