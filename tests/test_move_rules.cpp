/*
 * Checks the rules of moving cards at three levels: whether a move is legal, what the board looks
 * like after it is played, and which card can be lifted from a pile. Small tables written as text
 * are turned into boards, so a case reads as a position before and, for played moves, a position
 * after. Legality takes the Vegas flag as an argument beside the board, which carries the draw
 * amount and the pass count. Playing a move takes no such flag and reports by its return value
 * whether it was applied.
 */
#include <gtest/gtest.h>

#include <array>

#include "board_notation.hpp"
#include "core/move_rules.hpp"
#include "hints/move_finder.hpp"

namespace kl {
namespace {

namespace notation = test::notation;

// Lanes 0 and 1, foundation 0, the waste and the stock are enough for every rule.
struct Table {
    const char* lane0 = "";
    const char* lane1 = "";
    // Written card by card, as "AD 2D", and read as a plain pile, so the last card is the top.
    const char* foundation0 = "";
    const char* waste = "";
    // The first card is the next to be drawn.
    const char* stock = "";
    int draw = 1;
    // Times the waste has been turned back into the stock; a recycle raises it by one.
    int pass = 0;
};

Board board_of(const Table& t) {
    Board board;
    board.lanes[0] = notation::pile(t.lane0);
    board.lanes[1] = notation::pile(t.lane1);
    board.foundations[0] = notation::pile(t.foundation0);
    board.waste = notation::pile(t.waste);
    // The stock stores bare card ids, so the orientation that the pile notation yields is dropped.
    for (const BoardCard& c : notation::pile(t.stock)) board.stock.push_back(c.id);
    board.draw_amount = t.draw;
    board.deck_pass_through = t.pass;
    return board;
}

Move card_move(ListCode from, ListCode to, const char* card) { return Move{from, to, notation::card(card)}; }

constexpr ListCode T0 = ListCode::lane_0;
constexpr ListCode T1 = ListCode::lane_1;
constexpr ListCode F0 = ListCode::foundation_0;
constexpr ListCode F1 = ListCode::foundation_1;
constexpr ListCode W = ListCode::waste;

struct LegalityCase {
    const char* name;
    Table table;
    Move move;
    bool vegas;
    bool legal;
};

// The recycle cases trace the Vegas limit: with draw 3 a pass count of 1 still allows a recycle, 2
// refuses it, and 4 must refuse it as well, so testing for equality with the limit would not do. A
// run may be taken from its middle, 8S 7D out of 9H 8S 7D, but a foundation accepts a single card.
const LegalityCase kLegalityCases[] = {
    {"ace_on_empty_foundation", {.lane0 = "AH"}, card_move(T0, F0, "AH"), false, true},
    {"two_on_empty_foundation", {.lane0 = "2H"}, card_move(T0, F0, "2H"), false, false},
    {"next_of_suit_on_foundation", {.lane0 = "2D", .foundation0 = "AD"}, card_move(T0, F0, "2D"), false, true},
    {"other_suit_on_foundation", {.lane0 = "2H", .foundation0 = "AD"}, card_move(T0, F0, "2H"), false, false},
    {"skipping_a_number_on_foundation", {.lane0 = "3D", .foundation0 = "AD"}, card_move(T0, F0, "3D"), false, false},
    {"two_cards_to_a_foundation", {.lane0 = "2D AS", .foundation0 = "AD"}, card_move(T0, F0, "2D"), false, false},
    {"king_on_empty_lane", {.lane0 = "4C* KH"}, card_move(T0, T1, "KH"), false, true},
    {"queen_on_empty_lane", {.lane0 = "4C* QH"}, card_move(T0, T1, "QH"), false, false},
    {"other_colour_one_down", {.lane0 = "7H", .lane1 = "8S"}, card_move(T0, T1, "7H"), false, true},
    {"same_colour_one_down", {.lane0 = "7H", .lane1 = "8D"}, card_move(T0, T1, "7H"), false, false},
    {"other_colour_two_down", {.lane0 = "7H", .lane1 = "9S"}, card_move(T0, T1, "7H"), false, false},
    {"face_up_run_from_its_middle", {.lane0 = "2C* 9H 8S 7D", .lane1 = "9D"}, card_move(T0, T1, "8S"), false, true},
    {"face_down_card", {.lane0 = "8S* 7D", .lane1 = "9D"}, card_move(T0, T1, "8S"), false, false},
    {"waste_card_below_the_top", {.lane1 = "8S", .waste = "7H 2C"}, card_move(W, T1, "7H"), false, false},
    {"waste_top", {.lane1 = "8S", .waste = "2C 7H"}, card_move(W, T1, "7H"), false, true},
    {"foundation_card_below_the_top", {.lane1 = "3S", .foundation0 = "AD 2D"}, card_move(F0, T1, "AD"), false, false},
    {"foundation_top_back_to_a_lane", {.lane1 = "3S", .foundation0 = "AD 2D"}, card_move(F0, T1, "2D"), false, true},
    {"ace_between_foundations", {.foundation0 = "AD"}, card_move(F0, F1, "AD"), false, true},
    {"onto_its_own_lane", {.lane0 = "8S 7H"}, card_move(T0, T0, "7H"), false, false},
    {"onto_the_waste", {.lane0 = "7H"}, card_move(T0, W, "7H"), false, false},
    {"card_not_in_source", {.lane0 = "7H", .lane1 = "8S"}, card_move(T0, T1, "7D"), false, false},
    {"draw_from_stock", {.stock = "5C"}, Move::stock_click(), true, true},
    {"stock_and_waste_empty", {}, Move::stock_click(), false, false},
    {"standard_recycle", {.waste = "5C 6C", .pass = 7}, Move::stock_click(), false, true},
    {"vegas_draw1_never_recycles", {.waste = "5C 6C"}, Move::stock_click(), true, false},
    {"vegas_draw3_second_recycle", {.waste = "5C 6C", .draw = 3, .pass = 1}, Move::stock_click(), true, true},
    {"vegas_draw3_third_recycle", {.waste = "5C 6C", .draw = 3, .pass = 2}, Move::stock_click(), true, false},
    {"vegas_past_the_limit_still_refused", {.waste = "5C", .draw = 3, .pass = 4}, Move::stock_click(), true, false},
};

class Legality : public ::testing::TestWithParam<LegalityCase> {};

TEST_P(Legality, FollowsTheMoveRules) {
    const LegalityCase& c = GetParam();
    EXPECT_EQ(is_legal_move(board_of(c.table), c.move, c.vegas), c.legal);
}

INSTANTIATE_TEST_SUITE_P(Rules, Legality, ::testing::ValuesIn(kLegalityCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both tables are full positions: a field left out means its default, so a draw-three case repeats
// draw = 3 in its after table.
struct PlayCase {
    const char* name;
    Table before;
    Move move;
    Table after;
    // Cases with false repeat the before table as the after table, since a refused move must leave
    // the board as it was.
    bool applied = true;
};

// In the recycle case the waste 5C 6C 7C becomes the stock in the same order, so the 5C is drawn
// first again, and the pass count goes from 1 to 2. In the lane case the 9H takes the 8S lying on
// it along, and the uncovered 4D turns up while the 2C below it stays face down.
const PlayCase kPlayCases[] = {
    {"draw3_with_two_left_draws_two", {.waste = "9D", .stock = "5C 6C", .draw = 3}, Move::stock_click(),
     {.waste = "9D 5C 6C", .draw = 3}},
    {"draw1_takes_the_front_card", {.stock = "5C 6C"}, Move::stock_click(), {.waste = "5C", .stock = "6C"}},
    {"recycle_puts_the_first_drawn_card_first", {.waste = "5C 6C 7C", .pass = 1}, Move::stock_click(),
     {.stock = "5C 6C 7C", .pass = 2}},
    {"lane_move_turns_up_the_uncovered_card", {.lane0 = "2C* 4D* 9H 8S", .lane1 = "9D"}, card_move(T0, T1, "9H"),
     {.lane0 = "2C* 4D", .lane1 = "9D 9H 8S"}},
    {"foundation_move_from_the_waste", {.foundation0 = "AD", .waste = "3C 2D"}, card_move(W, F0, "2D"),
     {.foundation0 = "AD 2D", .waste = "3C"}},
    {"card_not_in_source_moves_nothing", {.lane0 = "7H", .lane1 = "8S"}, card_move(T0, T1, "7D"),
     {.lane0 = "7H", .lane1 = "8S"}, false},
    {"onto_its_own_lane_moves_nothing", {.lane0 = "8S 7H"}, card_move(T0, T0, "8S"), {.lane0 = "8S 7H"}, false},
    {"click_on_empty_stock_and_waste", {.pass = 1}, Move::stock_click(), {.pass = 1}, false},
};

class Play : public ::testing::TestWithParam<PlayCase> {};

TEST_P(Play, AppliesTheMove) {
    const PlayCase& c = GetParam();
    Board board = board_of(c.before);
    EXPECT_EQ(board_play_move(board, c.move), c.applied);
    EXPECT_EQ(board, board_of(c.after));
}

INSTANTIATE_TEST_SUITE_P(Moves, Play, ::testing::ValuesIn(kPlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the overload that takes text. The first string lacks two members, so it must be refused
// with the board left alone; the second is what create_move_string writes, so writer and reader
// are checked together.
TEST(PlayMoveString, AppliesAParsedMoveAndRefusesBadText) {
    Board board = board_of({.lane0 = "7H", .lane1 = "8S"});
    Board unchanged = board;
    EXPECT_FALSE(board_play_move(board, "{\"from_list_code\":\"T0\"}"));
    EXPECT_EQ(board, unchanged);
    EXPECT_TRUE(board_play_move(board, create_move_string(card_move(T0, T1, "7H"))));
    EXPECT_EQ(board, board_of({.lane1 = "8S 7H"}));
}

// The result is the card's index in its pile, counted from 0 at the bottom. In a lane a face-up
// card can be lifted with what lies on it, the 9H at index 1 taking the 8S along, while cards
// below the top of the waste or a foundation stay put.
TEST(PickUp, WhichCardsCanBeLifted) {
    Board board = board_of({.lane0 = "2C* 9H 8S", .foundation0 = "AD 2D", .waste = "3C 4C"});
    EXPECT_EQ(pick_up_index(board, T0, notation::card("9H")), 1u);
    EXPECT_EQ(pick_up_index(board, T0, notation::card("2C")), std::nullopt);
    EXPECT_EQ(pick_up_index(board, W, notation::card("4C")), 1u);
    EXPECT_EQ(pick_up_index(board, W, notation::card("3C")), std::nullopt);
    EXPECT_EQ(pick_up_index(board, F0, notation::card("AD")), std::nullopt);
    EXPECT_EQ(pick_up_index(board, ListCode::stock, notation::card("4C")), std::nullopt);
}

} // namespace
} // namespace kl
