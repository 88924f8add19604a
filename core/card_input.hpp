#pragma once
// Card input: the game object's step turns the single pointer into Klondike play. A press on the stock
// draws or recycles at once; a press on the waste top, a foundation top or a face-up lane card picks
// cards up; held cards follow the pointer; the release either sends them to the first target that takes
// them (a tap) or drops them on the lane or foundation under them (a drag). A legal move is followed, in
// this order, by its points, the turn-up of an uncovered card, a history entry, a full save and the end
// check; a refused one slides the cards back. The same step runs the clock, the Android back key and,
// on the desktop build, the developer keys.
//
// Hit tests are arithmetic on the table geometry: one division by the lane step for the column, one by
// the lane's face-up step for the row.
#include <optional>
#include <string_view>
#include <vector>

#include "core/board.hpp"
#include "core/card.hpp"

namespace kl {

class Engine;
class Game;
class Runtime;

inline constexpr int kNoTarget = -1;

// False while the game is ended, a bottom-bar animation plays, a window is open, auto-complete runs or
// the deal or replay animation plays.
bool is_card_touch_enabled(Runtime& rt);

// The game object's step: press, hold, release, clock, back key, developer keys.
void game_step_input(Game& game);

// Plays a move string as the player's move, with everything that follows one: points, turn-up, history,
// save and end check. A stock click makes no sound. False, with the table unchanged, for text that is
// not a move or a move whose card is not face up in its source list.
bool kln_play_move_string(Game& game, std::string_view move_string);

// ---- Hit tests -----------------------------------------------------------------------------------

// A row of count piles of card width card_w, pile i at first_x + hand * i * step (hand -1 runs the row
// right to left).
struct PileRow {
    double first_x = 0;
    double step = 0;
    double card_w = 0;
    double hand = 1;
    int count = 0;
};

// The pile of a row of count piles starting at first_x (foundations or lanes) over which x lies, not in
// the gap after a pile nor beside the first one.
std::optional<int> hit_pile_column(const PileRow& row, double x);
std::optional<int> hit_pile_column(const Game& game, double first_x, int count, double x);
// The index of the lane card a press at y picks: from the upper edge of the first face-up card to the
// lower edge of the last card. Nothing on the face-down part or an empty lane.
std::optional<int> hit_lane_row(const Game& game, int lane, double y);
// The same on a lane of size cards whose face-up cards, from first_open on, start at top (their upper
// edge) with the given step.
std::optional<int> hit_lane_card(double top, double open_step, double card_h, int first_open, int size, double y);

// The piles a card dropped with its centre at x is tried on, in order: the column under its centre, then
// the neighbouring pile on the side it leans to once it reaches past the gap between the two. With
// piles edge to edge, only the first. Only indices 0 .. count - 1.
std::vector<int> drop_candidates(const PileRow& row, double x);
std::vector<int> drop_candidates(const Game& game, double first_x, int count, double x);

// ---- Cards in hand (any table) ---------------------------------------------------------------------

// Card i of the hand at the pointer plus the offsets, i face-up steps lower.
void move_held_cards(Engine& engine, const CardList& cards, double px, double py, double offset_x, double offset_y,
                     double step);
// Whether the pointer has left the press point by more than the drag offset in x or in y.
bool is_past_drag_offset(double px, double py, double press_x, double press_y, double drag_offset);
// Whether the cards in hand still end their source list in hand order. An undo by key while they are
// held can take them elsewhere (or destroy a drawn card); moving them then would put a card in two lists.
bool still_in_source(const CardList& source, const CardList& cards);

// ---- Move rules on the game's lists ----------------------------------------------------------------

// Whether the target list takes the cards (lead card first): a foundation one card, a lane a run.
bool card_list_accepts(Game& game, ListCode target, const CardList& cards);

} // namespace kl
