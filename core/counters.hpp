#pragma once
// The bookkeeping of the deal in play: the five counters (time, moves, points, hints, undos), the game
// phase that decides whether the clock runs, the clock itself, the scoring rules of the three game modes,
// the time functions every timed object uses, and the texts that show a game time or a game mode.
// The counters and the phase belong to the launch, not to the game object: the overlay, the end of game,
// the statistics and the saves read them through the get functions below.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/board.hpp"

namespace kl {

class Game;
class Runtime;

enum class GamePhase { dealt = 0, running = 1, ended = 2 };

// The scoring mode of a Klondike deal, as the registry holds it.
enum KlondikeMode : int { mode_standard = 0, mode_vegas = 1, mode_vegas_cumulative = 2 };

// The game kind for which moves and flips score.
inline constexpr std::string_view kGameKindKlondike = "klondike";

inline constexpr std::int64_t kMicrosecondsPerSecond = 1000000;

// ---- Counters and phase (setters with a floor store max(0, value)) ----

std::int64_t get_game_time(Runtime& rt); // microseconds of play
void set_game_time(Runtime& rt, std::int64_t time_us);
std::int64_t get_game_moves(Runtime& rt);
void set_game_moves(Runtime& rt, std::int64_t moves);
void increment_game_moves(Runtime& rt);
std::int64_t get_game_points(Runtime& rt);
void set_game_points(Runtime& rt, std::int64_t points); // no floor here: the score may be negative
std::int64_t get_game_hints(Runtime& rt);
void set_game_hints(Runtime& rt, std::int64_t hints);
void increment_game_hints(Runtime& rt);
std::int64_t get_game_undos(Runtime& rt);
void set_game_undos(Runtime& rt, std::int64_t undos);

GamePhase get_game_phase(Runtime& rt);
void set_game_phase(Runtime& rt, GamePhase phase);
// Dealt -> running; nothing in the other phases. The clock runs from here on.
void start_game(Runtime& rt);

// The five counters together, as a saved game holds them.
struct GameCounterValues {
    std::int64_t time_us = 0;
    std::int64_t moves = 0;
    std::int64_t points = 0;
    std::int64_t hints = 0;
    std::int64_t undos = 0;
    friend bool operator==(const GameCounterValues&, const GameCounterValues&) = default;
};
GameCounterValues get_game_counters(Runtime& rt);
// Through the setters, so their floors apply.
void set_game_counters(Runtime& rt, const GameCounterValues& values);

// A number read from the save file as a counter: rounded, and held within +-10^15 so that no later sum
// overflows.
std::int64_t counter_from_real(double value);

// ---- Scoring ----

// The lowest score that adding points can leave in a mode: 0 standard, -52 Vegas, -999999999 cumulative.
std::int64_t get_mode_floor_points(int mode);
// Sets the score to max(floor of the mode, score + points). The kind is not consulted.
void add_game_points(Runtime& rt, std::int64_t points, std::string_view game_kind, int mode);

// Points of a card move by its source and target lists (a move of several cards scores once).
int get_card_move_points(std::string_view game_kind, int mode, ListCode from, ListCode to);
// The same for the current kind and mode, through add_game_points; subtract adds the negation (undo).
void add_card_transfer_points(Runtime& rt, ListCode from, ListCode to);
void subtract_card_transfer_points(Runtime& rt, ListCode from, ListCode to);

// 5 for a lane card turned up in standard Klondike, else 0.
int get_card_flip_points(std::string_view game_kind, int mode);
void add_card_flip_points(Runtime& rt);
void subtract_card_flip_points(Runtime& rt);

// The score a new deal starts with: 0 standard, -52 Vegas; cumulative Vegas carries the stored running
// total less 52, or -52 when the player asked to reset it.
std::int64_t get_default_start_points(Runtime& rt);
// floor(700000 / seconds played), the seconds keeping their fraction; 0 while the clock has not run.
std::int64_t calc_win_bonus_points(std::int64_t time_us);

// Penalties of standard Klondike. The game applies none of them.
int get_time_penalty_points(std::string_view game_kind, int mode);
int get_undo_penalty_points(std::string_view game_kind, int mode);
int get_deck_pass_through_penalty_points(std::string_view game_kind, int mode, int passes, int draw_amount);
void add_deck_pass_through_points(Runtime& rt, const Game& game);
void subtract_deck_pass_through_points(Runtime& rt, const Game& game);
void add_undo_penalty_points(Runtime& rt);

// ---- Clock and time functions (microseconds are the time unit of the whole game) ----

// Advances the clock by the step time; writes it to the saved game whenever it passes a whole second.
// The game object calls it once per step while the phase is running.
void update_game_clock(Runtime& rt);
// The clock's advance alone: true when it passed a whole second, for a table that stores its time itself.
bool advance_game_clock(Runtime& rt);

constexpr double seconds_to_microseconds(double seconds) { return seconds * kMicrosecondsPerSecond; }
constexpr double microseconds_to_seconds(double us) { return us / kMicrosecondsPerSecond; }
// The engine's time since the previous frame in microseconds, 0 .. two frame periods; 0 without engine.
std::int64_t ms_passed_since_last_step(Runtime& rt);

// ---- Texts ----

// The overlay clock: minutes (at most 99, not padded), a colon, two-digit seconds: "12:34".
std::string create_game_time_string(std::int64_t time_us);
// The precise time: two-digit minutes (no upper limit), seconds and hundredths: "01:05.05".
std::string string_ms_to_game_time(std::int64_t time_us);
// "Normal - Draw 1", "Vegas - Draw 3" (cumulative Vegas reads as Vegas); the draw word comes first in a
// right-to-left language. Without arguments the current mode, draw amount and language.
std::string string_game_mode_text(Runtime& rt);
std::string string_game_mode_text(Runtime& rt, int mode, int draw_amount);
std::string string_game_mode_text(int mode, int draw_amount, int language);

} // namespace kl
