#pragma once
// The deal generator: shuffles and deals a candidate, writes it to the save file as the deal under test,
// plays it out with the move finder and accepts it once that play gets far enough; otherwise it deals
// again. The player always receives the freshly dealt position, never the played-out one.
#include <functional>
#include <optional>

#include "core/board.hpp"
#include "hints/move_finder.hpp"

namespace kl {

class Random;
class Runtime;

inline constexpr int kMinValidMoves = 15;         // card moves a default-mode trial must reach
inline constexpr int kSolvableTestFromMove = 50;  // the solvable mode tests from this move on
inline constexpr int kSolvableLongPlayMoves = 250; // a longer solvable trial is logged
inline constexpr int kReseedEveryAttempts = 10;

struct DealRules {
    int draw_amount = 1;
    bool vegas = false;    // Vegas or cumulative Vegas scoring
    bool solvable = false; // accept only deals the finder plays until every card is face up
};

// Draw amount and scoring from the settings; the solvable mode from the setting too (the game object
// passes its own copy instead).
DealRules deal_rules_from_settings(Runtime& rt);

// Bounds that keep a new deal from freezing the game: a trial ends at the first repeated position or
// after max_trial_moves moves (both count as a rejection), and after max_attempts rejected candidates
// the one whose trial got furthest is offered.
struct DealLimits {
    int max_attempts = 10000;
    int max_trial_moves = 1000;
};

// Where the trial play takes its moves from: the move finder unless a caller supplies another source.
using MoveSource = std::function<std::optional<Move>(const Board& board, bool vegas)>;

enum class TrialEnd { threshold_reached, all_cards_face_up, no_move, move_cap, repeated_position };

struct TrialResult {
    int move_count = 0;       // every move, stock clicks included
    int valid_move_count = 0; // moves that moved a card
    int foundation_cards = 0; // cards home when the play ended
    TrialEnd end = TrialEnd::no_move;

    bool accepted() const { return end == TrialEnd::threshold_reached || end == TrialEnd::all_cards_face_up; }
};

struct NewDeal {
    Board board;       // the dealt position: 24 cards in the stock, lanes of 1 to 7 with the top face up
    int attempts = 0;  // candidates dealt, the accepted one included
    bool accepted = false; // false when the attempts ran out and the best candidate was offered
};

// Shuffles the 52 ids and deals lane i = 0..6 i + 1 cards from the front, face down but the last; the
// 24 left stay in the stock in shuffled order.
Board deal_board(Random& random, int draw_amount);

// Stock and waste empty and every lane card face up.
bool check_for_auto_completion_solvable_game(const Board& board);

// Plays a candidate without animation under the given rules until it is accepted or the play ends.
// On the desktop build every position is printed to the debug log.
TrialResult play_trial(Runtime& rt, Board board, const DealRules& rules, const DealLimits& limits = {},
                       const MoveSource& source = {});

// Makes a new deal. Re-seeds the random generator on every 10th attempt and marks the new deal as not
// completed. The game object builds its cards from the result, resets its counters and saves the game.
NewDeal create_new_game_klondike(Runtime& rt, const DealRules& rules, const DealLimits& limits = {},
                                 const MoveSource& source = {});

} // namespace kl
