/*
 * Turns a board into text for the debug log, logs the full list from kln_find_move_all, and holds
 * a separate small solver that picks one move by a fixed ladder of rules. older_rules_move asks
 * the rule functions in turn; each returns a move together with its log sentence, or nullopt to
 * let the next one try. The rules read the board and leave it unchanged, so a caller has to apply
 * the move itself. kln_create_solvable_game uses none of them: it shuffles and deals into local
 * vectors, logs the result and drops it.
 */
#include "hints/solver_prototypes.hpp"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "core/move_rules.hpp"
#include "engine/runtime.hpp"
#include "hints/move_finder.hpp"

namespace kl {

namespace {

constexpr int kFirstTwoDigitNumber = 10;
constexpr std::size_t kWasteCardsShown = 3;
constexpr const char* kColumnGap = "   \t";
constexpr const char* kEmptySlot = "___";
constexpr const char* kDeckMember = "deck";

// Goes by the rank number, not the printed text, so jack (11) and queen (12) do not count as one
// digit although they print as letters.
bool is_one_digit(int card_id) { return get_card_number(card_id) < kFirstTwoDigitNumber; }

std::string foundations_text(const Board& board) {
    std::string text;
    for (const BoardList& pile : board.foundations) {
        if (pile.empty()) {
            text += kEmptySlot;
        } else {
            text += kln_debug_print_board_create_card_string_via_object(pile.back());
            if (is_one_digit(pile.back().id)) text += "  ";
        }
        text += kColumnGap;
    }
    return text;
}

std::string waste_and_stock_text(const Board& board) {
    // Capping at the waste's size keeps the unsigned subtraction below from wrapping: five cards
    // give shown 3 and indices 2 to 4, one card gives shown 1 and index 0 alone.
    std::size_t shown = std::min(kWasteCardsShown, board.waste.size());
    std::string text;
    for (std::size_t i = board.waste.size() - shown; i < board.waste.size(); ++i) {
        if (!text.empty()) text += ".";
        text += kln_debug_print_board_create_card_string_via_object(board.waste[i]);
        if (is_one_digit(board.waste[i].id)) text += " ";
    }
    return text + " | " + (board.stock.empty() ? "▯" : "▮");
}

std::string lanes_text(const Board& board) {
    std::size_t rows = 0;
    // The longest lane sets the row count; shorter lanes are filled out with the empty mark so
    // later columns stay in place. With every lane empty there are no rows and the text is empty.
    for (const BoardList& lane : board.lanes) rows = std::max(rows, lane.size());
    std::string text;
    for (std::size_t row = 0; row < rows; ++row) {
        for (const BoardList& lane : board.lanes) {
            if (row >= lane.size()) {
                text += kEmptySlot;
            } else {
                const BoardCard& card = lane[row];
                text += kln_debug_print_board_create_card_string_via_object(card);
                if (is_one_digit(card.id)) text += card.face_up() ? "   " : " ";
            }
            text += kColumnGap;
        }
        text += "\n";
    }
    return text;
}

// ---- The older move rules ----

struct OlderRuleMove {
    Move move;
    std::string log_line;
};

std::string from_lane_text(int lane) { return "Valid move found from Tableau lane " + std::to_string(lane); }

std::optional<int> first_fitting_foundation(const Board& board, int card) {
    for (int f = 0; f < kFoundationCount; ++f) {
        if (foundation_accepts(board.foundations[f], card)) return f;
    }
    return std::nullopt;
}

std::optional<int> first_other_lane_fitting(const Board& board, int from_lane, int card) {
    for (int l = 0; l < kLaneCount; ++l) {
        const BoardList& lane = board.lanes[l];
        // The empty test must come before back(), which is undefined on an empty lane. It also
        // means an empty lane is never a target here; king_to_empty_lane handles that case.
        if (l != from_lane && !lane.empty() && fits_onto(card, lane.back().id)) return l;
    }
    return std::nullopt;
}

OlderRuleMove lane_to_lane(int from, int to, int card) {
    return {{lane_code(from), lane_code(to), card}, from_lane_text(from) + " to Tableau lane " + std::to_string(to)};
}

std::optional<OlderRuleMove> waste_to_foundation(const Board& board) {
    if (board.waste.empty()) return std::nullopt;
    int card = board.waste.back().id;
    std::optional<int> f = first_fitting_foundation(board, card);
    if (!f) return std::nullopt;
    return OlderRuleMove{{ListCode::waste, foundation_code(*f), card},
                         "Valid move found from Open Deck to Foundation lane " + std::to_string(*f)};
}

std::optional<OlderRuleMove> lane_to_foundation(const Board& board) {
    for (int i = 0; i < kLaneCount; ++i) {
        if (board.lanes[i].empty()) continue;
        int card = board.lanes[i].back().id;
        if (std::optional<int> f = first_fitting_foundation(board, card)) {
            return OlderRuleMove{{lane_code(i), foundation_code(*f), card},
                                 from_lane_text(i) + " to Foundation lane " + std::to_string(*f)};
        }
    }
    return std::nullopt;
}

// Searches from the bottom up, so a lane of two face-down cards under three face-up ones gives 2.
// An empty or wholly face-down lane gives nullopt.
std::optional<std::size_t> lowest_face_up(const BoardList& lane) {
    auto it = std::find_if(lane.begin(), lane.end(), [](const BoardCard& c) { return c.face_up(); });
    if (it == lane.end()) return std::nullopt;
    return static_cast<std::size_t>(it - lane.begin());
}

std::optional<OlderRuleMove> king_to_empty_lane(const Board& board) {
    auto empty = std::find_if(board.lanes.begin(), board.lanes.end(), [](const BoardList& l) { return l.empty(); });
    if (empty == board.lanes.end()) return std::nullopt;
    int target = static_cast<int>(empty - board.lanes.begin());
    for (int i = 0; i < kLaneCount; ++i) {
        const BoardList& lane = board.lanes[i];
        std::optional<std::size_t> lowest = lowest_face_up(lane);
        // An index above 0 means cards lie beneath the king, so moving it away uncovers one. A
        // king already at the bottom is passed over; otherwise it could wander between empty lanes
        // without end.
        if (lowest && *lowest > 0 && get_card_number(lane[*lowest].id) == kKing) {
            return lane_to_lane(i, target, lane[*lowest].id);
        }
    }
    return std::nullopt;
}

// Tests each lane's face-up run by its lowest card only, so a run is never split here. Unlike
// king_to_empty_lane it also takes a run that starts at index 0, which empties the lane.
std::optional<OlderRuleMove> run_to_lane(const Board& board) {
    for (int i = 0; i < kLaneCount; ++i) {
        std::optional<std::size_t> lowest = lowest_face_up(board.lanes[i]);
        if (!lowest) continue;
        int card = board.lanes[i][*lowest].id;
        if (std::optional<int> target = first_other_lane_fitting(board, i, card)) return lane_to_lane(i, *target, card);
    }
    return std::nullopt;
}

std::optional<OlderRuleMove> waste_to_lane(const Board& board) {
    if (board.waste.empty()) return std::nullopt;
    int card = board.waste.back().id;
    for (int l = 0; l < kLaneCount; ++l) {
        if (lane_accepts(board.lanes[l], card)) {
            return OlderRuleMove{{ListCode::waste, lane_code(l), card},
                                 "Valid move found from Open Deck to Tableau lane " + std::to_string(l)};
        }
    }
    return std::nullopt;
}

// A stock click when a card at the bring-up positions of the sequence fits a lane or a foundation.
std::optional<OlderRuleMove> stock_click_for(const Board& board, const std::vector<int>& sequence) {
    // Each position is an index into sequence, so it must stay below sequence.size(). At draw
    // three not every card comes to the top in a pass, hence the dependence on draw_amount.
    for (std::size_t position : stock_bring_up_positions(sequence.size(), board.draw_amount)) {
        int card = sequence[position];
        std::string row = std::to_string(position);
        for (int l = 0; l < kLaneCount; ++l) {
            if (lane_accepts(board.lanes[l], card)) {
                // The result is a click on the stock, not a move of the card, because the card has
                // yet to be turned up. The log line names where it would go; the caller has to ask
                // again after the click.
                return OlderRuleMove{Move::stock_click(), "Valid move found in Open Deck in row " + row +
                                                              " to Tableau lane " + std::to_string(l)};
            }
        }
        if (std::optional<int> f = first_fitting_foundation(board, card)) {
            return OlderRuleMove{Move::stock_click(), "Valid move found from Open Deck in row " + row +
                                                          " to Foundation lane " + std::to_string(*f)};
        }
    }
    return std::nullopt;
}

std::optional<OlderRuleMove> stock_next_pass(const Board& board, bool vegas) {
    if (!is_recycle_allowed(board, vegas) || (board.stock.empty() && board.waste.empty())) return std::nullopt;
    return stock_click_for(board, next_pass_sequence(board));
}

// Looks for the card a foundation needs next, lying face up but covered in a lane, and proposes
// moving the card directly on top of it to another lane.
std::optional<OlderRuleMove> free_next_foundation_card(const Board& board) {
    for (const BoardList& pile : board.foundations) {
        // The + 1 below relies on ids rising by rank within a suit: a pile topped by id 4 needs id
        // 5. A king has no successor, and an empty pile has no top card to count from, so both are
        // skipped.
        if (pile.empty() || get_card_number(pile.back().id) == kKing) continue;
        int needed = pile.back().id + 1;
        for (int i = 0; i < kLaneCount; ++i) {
            const BoardList& lane = board.lanes[i];
            // Stopping one short of the end guarantees that lane[k + 1] exists. Writing it as k +
            // 1 < size also copes with an empty lane, where an unsigned size - 1 would wrap.
            for (std::size_t k = 0; k + 1 < lane.size(); ++k) {
                if (lane[k].id != needed || !lane[k].face_up()) continue;
                int card = lane[k + 1].id;
                if (std::optional<int> target = first_other_lane_fitting(board, i, card)) {
                    return lane_to_lane(i, *target, card);
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<OlderRuleMove> older_rules_move(const Board& board, bool vegas) {
    // The order is the priority, and the first rule with a result ends the search. Foundation
    // moves come first, then moves between lanes, then waste to lane; the stock is consulted only
    // after those, and freeing a foundation card is the last resort.
    std::optional<OlderRuleMove> found = waste_to_foundation(board);
    if (!found) found = lane_to_foundation(board);
    if (!found) found = king_to_empty_lane(board);
    if (!found) found = run_to_lane(board);
    if (!found) found = waste_to_lane(board);
    if (!found) found = stock_click_for(board, board.stock);
    if (!found) found = stock_next_pass(board, vegas);
    if (!found) found = free_next_foundation_card(board);
    return found;
}

// ---- The prototype's own deal ----

using AlgoCards = std::vector<AlgoCard>;

std::string algo_card_text(const AlgoCard& card) {
    return kln_debug_print_board_create_card_string_via_object({card.card_id, card.card_orientation});
}

std::string algo_cards_text(const AlgoCards& cards) {
    std::string text;
    for (const AlgoCard& card : cards) {
        text += " ";
        text += algo_card_text(card);
    }
    return text;
}

nlohmann::json deck_ids(const AlgoCards& deck) {
    nlohmann::json ids = nlohmann::json::array();
    for (const AlgoCard& card : deck) ids.push_back(card.card_id);
    return ids;
}

} // namespace

std::string kln_debug_print_board_get_suit_symbol(Suit suit) {
    // Indexed by the numeric value of Suit, so the order here must match the enum; a value above 3
    // would read past the array.
    constexpr std::array<const char*, 4> kSymbols = {"♦", "♣", "♥", "♠"};
    return kSymbols[static_cast<std::size_t>(suit)];
}

std::string kln_debug_print_board_get_card_character(int number) {
    switch (number) {
    case kAce: return "A";
    case 11: return " J";
    case 12: return "Q";
    case kKing: return "K";
    default: return std::to_string(number);
    }
}

std::string kln_debug_print_board_create_card_string_via_card_id(int card_id) {
    return kln_debug_print_board_get_suit_symbol(get_card_suit(card_id)) +
           kln_debug_print_board_get_card_character(get_card_number(card_id));
}

std::string kln_debug_print_board_create_card_string_via_object(const BoardCard& card) {
    return kln_debug_print_board_create_card_string_via_card_id(card.id) + (card.face_up() ? "" : "•");
}

std::string kln_debug_board_text(const Board& board) {
    std::string text = "\n";
    text += foundations_text(board);
    text.append(12, ' ');
    text += waste_and_stock_text(board);
    text += "\n\n";
    text += lanes_text(board);
    text += "\n";
    return text;
}

void kln_debug_print_board(Runtime& rt, const Board& board) {
    if (rt.os() != OsType::desktop || !rt.log().enabled()) return;
    rt.log(kln_debug_board_text(board));
}

std::vector<std::string> kln_find_move_list(Runtime& rt, const Board& board, bool vegas) {
    std::vector<std::string> moves = kln_find_move_all(board, vegas);
    if (rt.os() == OsType::desktop && rt.log().enabled()) {
        rt.log(moves.empty() ? "- No Possible moves! -" : "- Possible moves -");
        for (std::size_t i = 0; i < moves.size(); ++i) {
            rt.log("Move " + std::to_string(i + 1) + " : " + moves[i]);
        }
    }
    // Stands outside the desktop check, so an empty list is reported on other platforms as well;
    // with the desktop log on, both messages are sent.
    if (moves.empty()) rt.log("No moves to show");
    return moves;
}

AlgoCard kln_create_algo_card(int unique_id, int card_id, Orientation orientation) {
    return AlgoCard{unique_id, card_id, get_card_number(card_id), get_card_suit(card_id), get_card_color(card_id),
                    orientation};
}

void kln_create_solvable_game(Runtime& rt, bool vegas, int draw_amount) {
    rt.log("------------ KLONDIKE SOLVABLE GAME ALGO START ------------");
    rt.log("------------ Create Game ------------");
    AlgoCards deck;
    for (int id = 0; id < kDeckSize; ++id) deck.push_back(kln_create_algo_card(id, id, Orientation::down));
    rt.random().shuffle(deck);

    std::array<AlgoCards, kLaneCount> lanes;
    for (int i = 0; i < kLaneCount; ++i) {
        // Lane i takes i + 1 cards from the end of the deck, so lane 0 gets one and lane 2 gets
        // three, with only the last one turned up. pop_back leaves deck holding just the undealt
        // cards, which the log and the JSON below rely on.
        for (int k = 0; k <= i; ++k) {
            lanes[i].push_back(deck.back());
            deck.pop_back();
        }
        lanes[i].back().card_orientation = Orientation::up;
    }

    if (rt.log().enabled()) {
        rt.log("Game create deck structs");
        for (const AlgoCard& card : deck) rt.log(algo_card_text(card));
        rt.log("Game create tableau structs");
        for (int i = 0; i < kLaneCount; ++i) rt.log("Lane: " + std::to_string(i) + algo_cards_text(lanes[i]));
        // vegas and draw_amount are only written to the log; neither has any influence on the deal
        // above.
        rt.log(std::string("Game Mode: ") + (vegas ? "VEGAS" : "NORMAL"));
        rt.log("Draw Amount: DRAW " + std::to_string(draw_amount));
    }

    // The deck goes through JSON text and back; the search was to start from there.
    nlohmann::json contents =
        nlohmann::json::parse(nlohmann::json{{kDeckMember, deck_ids(deck)}}.dump(), nullptr, false);
    AlgoCards read_back;
    const nlohmann::json no_ids = nlohmann::json::array();
    // parse was told not to throw, so bad text comes back as a discarded value, which is not an
    // object and leads to the empty list.
    const nlohmann::json& ids = contents.is_object() && contents.contains(kDeckMember) ? contents[kDeckMember] : no_ids;
    for (const nlohmann::json& id : ids) {
        // The type is tested before get<int>() is called. Entries that fail are left out, so the
        // count logged below can be lower than the number of undealt cards.
        if (id.is_number_integer() && is_valid_card_id(id.get<int>())) {
            read_back.push_back(kln_create_algo_card(id.get<int>(), id.get<int>(), Orientation::down));
        }
    }
    rt.log("Game deck read back: " + std::to_string(read_back.size()) + " cards");
}

void kln_create_solvable_game_random(Runtime& rt) {
    bool vegas = rt.random().range(0, 1) == 1;
    int draw_amount = rt.random().range(0, 1) == 1 ? 3 : 1;
    kln_create_solvable_game(rt, vegas, draw_amount);
}

std::string kln_solvable_game_find_move(Runtime& rt, const Board& board, bool vegas) {
    std::optional<OlderRuleMove> found = older_rules_move(board, vegas);
    if (!found) {
        rt.log("No moves to show");
        return "";
    }
    rt.log(found->log_line);
    return create_move_string(found->move);
}

} // namespace kl
