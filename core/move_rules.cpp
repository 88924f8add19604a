/*
 * Judges Klondike moves and carries them out on a plain Board value, with no points, animation or
 * history. The checks only read the board; board_play_move changes it without consulting them, so
 * a caller unsure of a move asks is_legal_move first. Nothing is kept between calls: the board
 * passed in is the entire state.
 */
#include "core/move_rules.hpp"

#include <algorithm>

#include "hints/move_finder.hpp"

namespace kl {

namespace {

void draw_or_recycle(Board& board) {
    if (!board.stock.empty()) {
        // A draw amount below 1 counts as 1, and a short stock gives what it has: amount 3 with 2
        // cards left draws 2.
        std::size_t count = std::min<std::size_t>(std::max(board.draw_amount, 1), board.stock.size());
        for (std::size_t i = 0; i < count; ++i) board.waste.push_back({board.stock[i], Orientation::up});
        board.stock.erase(board.stock.begin(), board.stock.begin() + static_cast<std::ptrdiff_t>(count));
        return;
    }
    // The waste is read from its bottom, so its oldest card is drawn first again. Sides are
    // dropped because the stock holds bare ids.
    for (const BoardCard& card : board.waste) board.stock.push_back(card.id);
    board.waste.clear();
    ++board.deck_pass_through;
}

void reveal_last_card_of_lane(Board& board, ListCode code) {
    if (!lane_index(code)) return;
    BoardList& lane = *board.pile(code);
    if (!lane.empty()) lane.back().orientation = Orientation::up;
}

} // namespace

bool fits_onto(int card, int target) {
    return get_card_color(card) != get_card_color(target) && get_card_number(card) + 1 == get_card_number(target);
}

bool foundation_accepts(const BoardList& foundation, int card) {
    if (foundation.empty()) return get_card_number(card) == kAce;
    int top = foundation.back().id;
    return get_card_suit(card) == get_card_suit(top) && get_card_number(card) == get_card_number(top) + 1;
}

bool lane_accepts(const BoardList& lane, int lead_card) {
    if (lane.empty()) return get_card_number(lead_card) == kKing;
    return fits_onto(lead_card, lane.back().id);
}

std::optional<std::size_t> pick_up_index(const Board& board, ListCode from, int card) {
    const BoardList* pile = board.pile(from);
    if (pile == nullptr || pile->empty()) return std::nullopt;
    if (!lane_index(from)) {
        if (pile->back().id != card) return std::nullopt;
        return pile->size() - 1;
    }
    // Cards lying on the found one are not examined; the lane's face-up cards are taken to form a
    // proper run already.
    auto it = std::find_if(pile->begin(), pile->end(), [card](const BoardCard& c) { return c.id == card; });
    if (it == pile->end() || !it->face_up()) return std::nullopt;
    return static_cast<std::size_t>(it - pile->begin());
}

bool is_recycle_allowed(const Board& board, bool vegas) {
    // With draw three, recycles pass at counts 0 and 1 and stop at 2; with draw one, 0 < 0 already
    // fails.
    return !vegas || board.deck_pass_through < board.draw_amount - 1;
}

bool is_stock_press_allowed(const Board& board, bool vegas) {
    if (!board.stock.empty()) return true;
    return !board.waste.empty() && is_recycle_allowed(board, vegas);
}

bool is_legal_move(const Board& board, const Move& move, bool vegas) {
    if (move.is_stock_click()) return is_stock_press_allowed(board, vegas);
    if (!move.card_id || move.from == move.to) return false;
    std::optional<std::size_t> index = pick_up_index(board, move.from, *move.card_id);
    if (!index) return false;
    // The card and everything above it: index 3 in a pile of 5 means 2 cards, too many for a
    // foundation.
    std::size_t moved = board.pile(move.from)->size() - *index;
    if (auto f = foundation_index(move.to)) {
        return moved == 1 && foundation_accepts(board.foundations[*f], *move.card_id);
    }
    if (auto l = lane_index(move.to)) return lane_accepts(board.lanes[*l], *move.card_id);
    return false; // the stock and the waste are never targets
}

bool board_play_move(Board& board, const Move& move) {
    if (move.is_stock_click()) {
        if (board.stock.empty() && board.waste.empty()) return false;
        draw_or_recycle(board);
        return true;
    }
    BoardList* from = board.pile(move.from);
    BoardList* to = board.pile(move.to);
    // Equal source and target must be refused, as a vector cannot insert a range of its own
    // elements.
    if (from == nullptr || to == nullptr || from == to || !move.card_id) return false;
    int card = *move.card_id;
    auto it = std::find_if(from->begin(), from->end(), [card](const BoardCard& c) { return c.id == card; });
    bool found = it != from->end();
    if (found) {
        // Copy first, then erase: erasing would invalidate the iterator that marks the cards to
        // copy.
        to->insert(to->end(), it, from->end());
        from->erase(it, from->end());
    }
    reveal_last_card_of_lane(board, move.from);
    return found;
}

bool board_play_move(Board& board, std::string_view move_string) {
    std::optional<Move> move = parse_move_string(move_string);
    return move && board_play_move(board, *move);
}

} // namespace kl
