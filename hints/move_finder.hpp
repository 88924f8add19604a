#pragma once
// The move finder: names one move for a board by a fixed order of rules, or none. It is a rule list, not
// a search; it keeps nothing between calls and never changes the board. Its answer is a move string,
// JSON with the members from_list_code, to_list_code and card_id_code, or "" for no move.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.hpp"

namespace kl {

// One move: the card named and every card above it go from one list to another. A stock click goes
// from the stock to the waste and names no card.
struct Move {
    ListCode from = ListCode::stock;
    ListCode to = ListCode::waste;
    std::optional<int> card_id; // the lowest moved card

    static Move stock_click() { return Move{}; }
    bool is_stock_click() const { return from == ListCode::stock; }
    friend bool operator==(const Move&, const Move&) = default;
};

// The same move always gives the same text.
std::string create_move_string(ListCode from, ListCode to, std::optional<int> card_id);
std::string create_move_string(const Move& move);
// Reads the members by name. Refuses text that is not such an object, unknown list codes, a card code
// that is not an id 0..51, a stock click that names a card or does not go to the waste, a card move
// without a card, and the stock as a target.
std::optional<Move> parse_move_string(std::string_view text);

// The rules in the order they are tried; the number is the rule's place.
enum class FinderRule {
    waste_to_foundation_safe = 1,
    lane_to_foundation_safe_clearing = 2,
    lane_to_foundation_uncovering = 3,
    empty_lane_for_king = 4,
    king_to_empty_lane = 5,
    uncovering_run_to_lane = 6,
    waste_to_lane = 7,
    waste_to_foundation = 8,
    foundation_lowering = 9,
    lane_to_foundation_safe = 10,
    lane_to_foundation = 11,
    stock_for_table = 12,
    stock_for_lookahead = 13,
    free_next_foundation_card = 14,
    any_run_to_lane = 15,
    no_move = 16,
};

struct FoundMove {
    std::optional<Move> move; // none when no rule applies
    FinderRule rule = FinderRule::no_move;
};

// vegas: Vegas or cumulative Vegas scoring, which limits the recycles of the waste.
FoundMove kln_find_move_with_rule(const Board& board, bool vegas);
std::string kln_find_move(const Board& board, bool vegas);
// List mode: every move each rule finds, in rule order, without repeats; at most one stock click.
std::vector<std::string> kln_find_move_all(const Board& board, bool vegas);

// ---- Stock terms, shared with the older rules ----

// 0-based positions of a sequence of `size` cards that lie on top of the waste after one, two, ...
// clicks: every draw_amount-th card and the last card.
std::vector<std::size_t> stock_bring_up_positions(std::size_t size, int draw_amount);
// The order the cards come up in once the waste is turned back: the waste bottom first, then the stock.
std::vector<int> next_pass_sequence(const Board& board);

// ---- Card records: a card as a small JSON text {"card_id":26,"card_orientation":"u"} ----

std::string kln_find_move_create_card_json_string(const BoardCard& card);
std::optional<int> kln_find_move_get_card_json_card_id(std::string_view record);
std::optional<Orientation> kln_find_move_get_card_json_card_orientation(std::string_view record);

} // namespace kl
