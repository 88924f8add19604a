#pragma once
// Where every pile of the table lies and where each card of a pile rests: the top row (stock, waste fan,
// foundations) and the seven lanes below it, whose card steps shrink so the longest lane still ends above
// the bottom bar. Fits the room's width in either orientation, mirrors for left-handed play, keeps resting
// cards (depth 0 down to -99) apart from raised ones (-101 and below), and turns a change of a list into
// the slide that carries its cards to their new places.
#include <optional>
#include <vector>

#include "core/board.hpp"
#include "core/card.hpp"

namespace kl {

class Engine;
class Game;
class Runtime;

inline constexpr double kBoardMargin = 16;
inline constexpr double kDockSeperationCards = 1.12;  // card heights from the top row to the lane tops
inline constexpr double kOpenDeckSeperationCards = 0.4;
inline constexpr double kMaxLaneGapCards = 1 / 4.1;   // card widths
inline constexpr int kBaseDepth = 0;
inline constexpr int kClickDepth = -100;
inline constexpr double kNoGameLaneHeight = 100;

// The layout at the game object's creation: card size from the main deck, spacings, the board's centre
// for the orientation, the lane step bounds, every pile's position and every lane's steps, the depths.
void init_table_layout(Game& game);

// Lays the board out around centre x bx and top-row y by, with every lane's steps; moves no card.
void set_position_variables(Game& game, double bx, double by);
// Puts every card in its resting place at once, then recomputes the shadows; keeps the lanes' steps.
void set_all_card_positions(Game& game);
// Stores the hand and mirrors the table at once: card animations snap and a deal or replay ends, so
// every card comes to rest at its mirrored place.
void set_playing_hand(Runtime& rt, bool left_handed);

// ---- Lane steps ----
// The bounds of a lane's steps and the height the lane may fill from its top edge.
struct LaneStepBounds {
    double closed_min = 0, closed_max = 0;
    double open_max = 0;
    double lane_height = 0;
    double card_h = 0;
};
struct LaneSteps {
    double closed = 0, open = 0;
};
// The face-down and face-up steps that let a lane of size cards, the first face-up one at first_open,
// end within the lane height: the largest steps while they fit, the face-down ones shrunk first.
LaneSteps calc_lane_steps(const LaneStepBounds& bounds, int size, int first_open);
void calc_lane_card_seperation(Game& game, int lane);
bool calc_lane_card_seperation_with_bool(Game& game, int lane); // true when the open step changed
bool calc_all_lane_card_seperations(Game& game);

// ---- Positions and sizes ----
double get_card_lane_y(double base_y, int card_index, int first_open_index, double closed_step, double open_step);
// x of the waste card with k cards above it: the top, the one beneath and all deeper cards.
double calc_open_deck_card_x(const Game& game, int cards_above);
// Index of the first face-up card; 0 when there is none.
int find_first_open_card_index(const Engine& engine, const CardList& list);
int find_first_open_card_index(const Game& game, const CardList& list);

// The list code of one of the game's card lists (the stock is a list of ids and has its own code).
std::optional<ListCode> find_list_code(const Game& game, const CardList& list);
CardList* get_card_list(Game& game, ListCode code); // nullptr for the stock
double get_list_x(const Game& game, ListCode code);
double get_list_y(const Game& game, ListCode code);
int get_list_index(ListCode code); // 0..6 for a lane, 0..3 for a foundation, -1 otherwise
double get_list_x(const Game& game, const CardList& list); // 0 for a list that is none of the piles
double get_list_y(const Game& game, const CardList& list);
int get_list_index(const Game& game, const CardList& list);

// Where a card rests now; 0 when no card list holds it (a stock card is an id only).
double get_card_x(const Game& game, int card_id);
double get_card_y(const Game& game, int card_id);

double get_board_width(const Game& game);
// From the top row's upper edge to the top of the bottom bar, or to the room's bottom.
double get_board_height(const Game& game);
double get_max_allowed_lane_height(const Game& game);
double get_max_allowed_lane_height(Runtime& rt); // 100 without a game object
// The lane's drawn height from its top edge; an empty lane gives card_h less one open step.
double get_lane_height(const Game& game, int lane);

// ---- Lists and cards ----
int find_card_index_in_list_with_card_id(const Game& game, const CardList& list, int card_id);
// Searched in the order waste, lanes 0..6, foundations 0..3; nullptr when no list holds it.
CardList* find_belonging_card_list(Game& game, Handle<Card> card);
CardList* find_belonging_card_list_with_card_id(Game& game, int card_id);
void set_card_position(Card& card, double x, double y, int depth);

// ---- Depth ----
// One less than the click depth and than the top card of every running card slide.
int get_current_highest_card_depth(const Game& game);

// ---- Repositioning ----
// Each computes where the cards of one list go and hands that to the card slides; with animate off, or
// until the slides exist, the cards are placed there at once.
void reposition_open_deck_fwd(Game& game, bool raise, bool animate = true);
// Card backs sliding back to the stock (min(max(n, 1), 3) of them), then the waste's fan.
void reposition_open_deck_rev(Game& game, int cards_taken_back, bool animate = true);
void reposition_tableau(Game& game, CardList& lane, bool raise, bool animate = true);
void reposition_foundation(Game& game, CardList& pile, bool animate = true);

} // namespace kl
