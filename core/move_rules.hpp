#pragma once
// Klondike move rules on card ids and boards: what a foundation and a lane accept, which cards can be
// picked up, when the stock may be pressed and the waste recycled, and applying a move to a board.
#include <optional>
#include <string_view>

#include "core/board.hpp"

namespace kl {

struct Move;

// Card a goes onto card b in a lane: the other colour and one lower.
bool fits_onto(int card, int target);
// A foundation takes an ace when empty, else the next card of its suit.
bool foundation_accepts(const BoardList& foundation, int card);
// A lane takes a king as lead card when empty, else a lead card that fits onto its top.
bool lane_accepts(const BoardList& lane, int lead_card);

// Index of the card in the pile when it can be picked up there with every card above it: any face-up
// card of a lane, only the top card of the waste or a foundation. Nothing otherwise.
std::optional<std::size_t> pick_up_index(const Board& board, ListCode from, int card);

// Vegas scoring (and cumulative Vegas) allows draw_amount - 1 recycles: none with draw one, two with
// draw three; standard scoring has no limit.
bool is_recycle_allowed(const Board& board, bool vegas);
// A stock press draws when the stock holds cards, or recycles a non-empty waste when allowed.
bool is_stock_press_allowed(const Board& board, bool vegas);

// Whether the player could make this move on this board.
bool is_legal_move(const Board& board, const Move& move, bool vegas);

// Applies a move at once, unchecked (the move finder names only legal moves). A stock click draws
// min(draw_amount, stock size) cards face up onto the waste, or turns the waste back into the stock
// (bottom card first) and counts a pass; a card move takes the named card and every card above it to
// the end of the target, then turns up a face-down card left on top of a source lane. Returns false,
// moving nothing, when the named card is not in the source or the move cannot apply.
bool board_play_move(Board& board, const Move& move);
// The same for a move string; false for text that is not a move.
bool board_play_move(Board& board, std::string_view move_string);

} // namespace kl
