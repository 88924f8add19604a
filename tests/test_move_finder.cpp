/*
 * Builds card tables from short text and checks which move the hint code names for them, and by
 * which rule. One table of positions drives the main finder: a position's text becomes a Board,
 * the finder's answer is compared with a move parsed from text and with a rule, and the string
 * form of the answer must agree. The remaining tests cover the list of moves, the JSON text of
 * moves and cards, the stock arithmetic behind the draw-three cases, the printed board, and an
 * older finder whose answer is also checked through its log.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "board_notation.hpp"
#include "core/board.hpp"
#include "engine/runtime.hpp"
#include "hints/move_finder.hpp"
#include "hints/solver_prototypes.hpp"

namespace kl {
namespace {

namespace notation = test::notation;

using R = FinderRule;

// Seven lanes that offer no move among themselves: the one red top, 4D, would need a black five,
// and no black top finds a red card one higher. An 8H does fit, on the 9S of lane 0 or the 9C of
// lane 1, so the stock cases use it as the one useful card among fillers such as 2C and 4S.
// Changing a top card can give a filler a place and break those cases.
constexpr std::array<const char*, kLaneCount> kQuietLanes = {
    "3C* 9S", "5D* 9C", "4H* QS", "6H* 6S", "7D* 4D", "2H* TC", "5S* JC",
};

// A position with its expected answer. Lanes and the waste are written bottom card first, the last
// card being the top one, and a star marks a card lying face down: "3C* 9S" is a face-down 3C
// under a face-up 9S.
struct FinderCase {
    const char* name;
    // Lanes left out of the initializer are null pointers, which stand for empty lanes just as a
    // written nullptr does.
    std::array<const char*, kLaneCount> lanes;
    // Suit and number of cards home, in foundation order: "C:4 S:6 H:5" puts clubs on F0, spades
    // on F1 and hearts on F2, so a 6H goes home to F2.
    const char* foundations = "";
    const char* waste = "";
    const char* stock = "";
    // With 3, the useful 8H must sit where a draw ends. In a stock of seven the draws end at
    // positions 2, 5 and 6, so an 8H at 4 yields no hint. Two waste cards recycled in front move
    // an 8H from position 3 to position 5 of nine, where the next pass shows it.
    int draw = 1;
    // Handed to the finder as an argument, since board_of puts no trace of it in the Board.
    bool vegas = false;
    // Recycles already used. The Vegas cases with draw 3 still allow one at 1 and refuse it at 2;
    // with draw 1 it is refused at 0 already.
    int pass = 0;
    const char* expected = ""; // "T0 F0 26", "D O" for a stock click, "" for no move
    // Stays no_move together with an empty expected, so a position without a hint leaves both out.
    FinderRule rule = R::no_move;
};

Board board_of(const FinderCase& c) {
    Board board;
    for (int i = 0; i < kLaneCount; ++i) board.lanes[i] = notation::pile(c.lanes[i]);
    board.foundations = notation::foundations(c.foundations);
    board.waste = notation::pile(c.waste);
    board.stock = notation::stock(c.stock);
    board.draw_amount = c.draw;
    board.deck_pass_through = c.pass;
    return board;
}

// Reads "from to card" with a stream, where a failed read has a meaning: an empty text fails at
// the first word and gives no move, and "D O" runs out before the card and leaves the id unset, as
// a stock click has none. The list codes are dereferenced unchecked, so a case must use codes that
// parse_list_code accepts.
std::optional<Move> expected_move(const char* text) {
    std::istringstream in(text);
    std::string from, to, card;
    if (!(in >> from >> to)) return std::nullopt;
    Move move{*parse_list_code(from), *parse_list_code(to), std::nullopt};
    if (in >> card) move.card_id = std::stoi(card);
    return move;
}

// Card ids run by suit in the order diamonds, clubs, hearts, spades, thirteen to a suit from ace
// to king: 3D is 2, 4C is 13 + 3 = 16, 7H is 26 + 6 = 32 and KS is 39 + 12 = 51. In the lowering
// cases a card first steps back from a foundation: 6D, id 5, goes onto the 7C so that the 5S can
// follow it and uncover the card beneath.
const FinderCase kFinderCases[] = {
    {.name = "fresh_deal_ace_alone_goes_home",
     .lanes = {"AH", "5D* 9C", "3C* 4H* QS", "KD* 2C* 6H* 6S", "7D* 8C* 9D* JS* 4D", "2H* TC", "5S* JC"},
     .stock = "3D 8H 2S",
     .expected = "T0 F0 26",
     .rule = R::lane_to_foundation_safe_clearing},
    {.name = "waste_before_lane_when_both_safe",
     .lanes = {"AD"},
     .waste = "AH",
     .expected = "O F0 26",
     .rule = R::waste_to_foundation_safe},
    {.name = "unsafe_waste_three_goes_home_late",
     .lanes = {"KC", "KH"},
     .foundations = "D:2 S:5",
     .waste = "3D",
     .expected = "O F0 2",
     .rule = R::waste_to_foundation},
    {.name = "red_six_safe_over_clubs_four",
     .lanes = {"KD"},
     .foundations = "C:4 S:6 H:5",
     .waste = "6H",
     .expected = "O F2 31",
     .rule = R::waste_to_foundation_safe},
    {.name = "red_seven_unsafe_over_clubs_four",
     .lanes = {"KH"},
     .foundations = "C:4 S:6 D:6",
     .waste = "7D",
     .expected = "O F2 6",
     .rule = R::waste_to_foundation},
    {.name = "uncovering_card_home_even_unsafe",
     .lanes = {"2C* 6D", "KH"},
     .foundations = "D:5",
     .expected = "T0 F0 5",
     .rule = R::lane_to_foundation_uncovering},
    {.name = "lane_emptied_for_ready_king",
     .lanes = {"2D* 4H", "3C* 8S", "4D* JH", "5C* KC", "6D* QD", "7H", "9D* 2S"},
     .expected = "T5 T1 32",
     .rule = R::empty_lane_for_king},
    {.name = "no_ready_king_same_move_by_any_run",
     .lanes = {"2D* 4H", "3C* 8S", "4D* JH", "5C* 9S", "6D* QD", "7H", "9D* 2S"},
     .expected = "T5 T1 32",
     .rule = R::any_run_to_lane},
    {.name = "whole_lane_onto_lane_before_lone_card_home",
     .lanes = {"5D", "3C* 8D", "4C* 2S", "6C* QC", "9H", "3S* TS", "2H* KC"},
     .foundations = "D:4",
     .expected = "T4 T5 34",
     .rule = R::empty_lane_for_king},
    {.name = "waste_king_makes_king_ready",
     .lanes = {"7H", "3C* 8S", "4D* 2S", "5C* JH", "6D* 9C", "8H* QC", "9S* 4C"},
     .waste = "KS",
     .expected = "T0 T1 32",
     .rule = R::empty_lane_for_king},
    {.name = "with_an_empty_lane_the_king_moves_in",
     .lanes = {"2D* 4H", "3C* 8S", "4D* JH", "5C* KC", "6D* QD", nullptr, "9D* 2S"},
     .expected = "T3 T5 25",
     .rule = R::king_to_empty_lane},
    {.name = "lane_king_to_first_empty_lane",
     .lanes = {"3C* KS", nullptr, "5D* 9C", "QD", "6H* 6S", "7D* 8D", "2H* TC"},
     .expected = "T0 T1 51",
     .rule = R::king_to_empty_lane},
    {.name = "waste_king_to_empty_lane",
     .lanes = {"3C* 9S", nullptr, "5D* 9C", "QD", "6H* 6S", "7D* 8D", "2H* TC"},
     .waste = "KH",
     .expected = "O T1 38",
     .rule = R::king_to_empty_lane},
    {.name = "uncovering_run_before_waste_to_lane",
     .lanes = {"2C* 6D", "7S", "3H* 7C", "KH"},
     .waste = "6H",
     .expected = "T0 T1 5",
     .rule = R::uncovering_run_to_lane},
    {.name = "any_run_when_nothing_else",
     .lanes = {"7H", "3C* 8S"},
     .expected = "T0 T1 32",
     .rule = R::any_run_to_lane},
    {.name = "safe_lane_top_that_neither_clears_nor_uncovers",
     .lanes = {"KC* 3S 2D", "2H* QS", "4S* TC"},
     .foundations = "D:1",
     .expected = "T0 F0 1",
     .rule = R::lane_to_foundation_safe},
    {.name = "unsafe_lane_top_that_neither_clears_nor_uncovers",
     .lanes = {"KC* 6C 5D", "2H* QS", "3S* TC"},
     .foundations = "D:4",
     .expected = "T0 F0 4",
     .rule = R::lane_to_foundation},
    {.name = "free_the_next_diamond",
     .lanes = {"9C* 6C 5D 4C", "6H* 5H", "KH"},
     .foundations = "D:4",
     .expected = "T0 T1 16",
     .rule = R::free_next_foundation_card},
    // Stock rules on a base with no other move.
    {.name = "draw3_last_stock_card_comes_up",
     .lanes = kQuietLanes,
     .stock = "2C 4S 5C 7C 7S 8C 8H",
     .draw = 3,
     .expected = "D O",
     .rule = R::stock_for_table},
    {.name = "draw3_card_at_position_five_never_comes_up",
     .lanes = kQuietLanes,
     .stock = "2C 4S 5C 7C 8H 8C 7S",
     .draw = 3},
    {.name = "draw3_next_pass_brings_it_up",
     .lanes = kQuietLanes,
     .waste = "2D 3D",
     .stock = "2C 4S 5C 8H 7C 8C 7S",
     .draw = 3,
     .expected = "D O",
     .rule = R::stock_for_table},
    {.name = "draw3_vegas_third_pass_refused",
     .lanes = kQuietLanes,
     .waste = "2D 3D",
     .stock = "2C 4S 5C 8H 7C 8C 7S",
     .draw = 3,
     .vegas = true,
     .pass = 2},
    {.name = "draw3_first_card_not_brought_up",
     .lanes = kQuietLanes,
     .stock = "8H 2C 4S 5C",
     .draw = 3},
    {.name = "draw1_every_card_comes_up",
     .lanes = kQuietLanes,
     .stock = "8H 2C 4S 5C",
     .expected = "D O",
     .rule = R::stock_for_table},
    {.name = "draw1_vegas_never_recycles",
     .lanes = kQuietLanes,
     .waste = "8H 2C",
     .vegas = true},
    {.name = "draw1_standard_recycles_for_a_buried_card",
     .lanes = kQuietLanes,
     .waste = "8H 2C",
     .expected = "D O",
     .rule = R::stock_for_table},
    {.name = "draw3_vegas_second_recycle_allowed",
     .lanes = kQuietLanes,
     .waste = "2C 2S 8H 7S",
     .draw = 3,
     .vegas = true,
     .pass = 1,
     .expected = "D O",
     .rule = R::stock_for_table},
    {.name = "draw3_vegas_third_recycle_refused",
     .lanes = kQuietLanes,
     .waste = "2C 2S 8H 7S",
     .draw = 3,
     .vegas = true,
     .pass = 2},
    {.name = "stock_with_nothing_useful", .lanes = kQuietLanes, .stock = "2C 4S"},
    {.name = "quiet_base_has_no_move", .lanes = kQuietLanes},
    {.name = "all_cards_home", .lanes = {}, .foundations = "D:13 C:13 H:13 S:13"},
    // Foundation-lowering lookahead.
    {.name = "lowering_gives_a_place_to_an_uncovering_card",
     .lanes = {"9H* 7C", "TH* 5S", "KD"},
     .foundations = "D:6 C:3 H:3 S:3",
     .expected = "F0 T0 5",
     .rule = R::foundation_lowering},
    {.name = "lowering_for_a_card_the_stock_brings_up",
     .lanes = {"9H* 7C", "KD"},
     .foundations = "D:6 C:3 H:3 S:3",
     .stock = "QH 5S",
     .expected = "D O",
     .rule = R::stock_for_lookahead},
    {.name = "equal_one_step_chains_lower_start_wins",
     .lanes = {"9D* 7C", "TD* 7S", "JD* 5S"},
     .foundations = "D:6 H:6 C:3 S:3",
     .expected = "F0 T0 5",
     .rule = R::foundation_lowering},
    {.name = "one_step_chain_beats_earlier_two_step_chain",
     .lanes = {"9H* 8C", "TD* 7S", "JD* 5C"},
     .foundations = "D:7 H:6 C:3 S:4",
     .expected = "F1 T1 31",
     .rule = R::foundation_lowering},
    {.name = "an_empty_foundation_still_allows_lowering_a_three",
     .lanes = {"9H* 4C", "TH* 2S"},
     .foundations = "D:3",
     .expected = "F0 T0 2",
     .rule = R::foundation_lowering},
};

class FinderTable : public ::testing::TestWithParam<FinderCase> {};

// Runs one position through both entry points of the finder. Neighbouring positions often differ
// in one detail to pin the border of a rule: with clubs at four and spades at six, a red six goes
// home as safe and a red seven goes home by the plain rule.
TEST_P(FinderTable, NamesTheExpectedMoveByTheExpectedRule) {
    const FinderCase& c = GetParam();
    Board board = board_of(c);
    FoundMove found = kln_find_move_with_rule(board, c.vegas);
    EXPECT_EQ(found.move, expected_move(c.expected));
    // The rule is checked as well because two rules can name one move: T5 T1 32 comes from
    // empty_lane_for_king while a KC waits for the lane, and from any_run_to_lane once a 9S stands
    // in that king's place.
    EXPECT_EQ(found.rule, c.rule);
    std::string text = kln_find_move(board, c.vegas);
    // The text must be built from the same move, and a position without a move gives an empty
    // string rather than JSON.
    EXPECT_EQ(text, found.move ? create_move_string(*found.move) : "");
    EXPECT_EQ(kln_find_move(board, c.vegas), text); // the same table always gives the same text
}

// The case's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Positions, FinderTable, ::testing::ValuesIn(kFinderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// List mode gathers alternatives instead of choosing one. The 6D, id 5, and the waste's 6H, id 31,
// both fit on the 7S and the 7C, which gives four moves. The KH, already alone in its lane, is not
// offered the empty lanes 4 to 6. The stock click is possible because the standard game can
// recycle the one waste card.
TEST(FinderListMode, EveryTargetLaneOnceAndOneStockClick) {
    FinderCase c{.name = "list", .lanes = {"2C* 6D", "7S", "3H* 7C", "KH"}, .waste = "6H"};
    std::vector<std::string> expected;
    // Order counts in the comparison: lane moves, then waste moves, then the stock, with targets
    // from the lowest lane up.
    for (const char* move : {"T0 T1 5", "T0 T2 5", "O T1 31", "O T2 31", "D O"}) {
        expected.push_back(create_move_string(*expected_move(move)));
    }
    Runtime rt(RuntimeConfig{});
    EXPECT_EQ(kln_find_move_list(rt, board_of(c), false), expected);
    EXPECT_TRUE(rt.log().contains("- Possible moves -"));
    // Log entries are numbered from 1, so the stock click, last of five, is Move 5.
    EXPECT_TRUE(rt.log().contains("Move 5 : " + expected.back()));
}

// With stock and waste both empty, the quiet lanes leave not even a stock click. The log must hold
// the plain message on a phone system too, and not the other wording.
TEST(FinderListMode, EmptyListIsLoggedOnEveryPlatform) {
    FinderCase c{.name = "quiet", .lanes = kQuietLanes};
    Runtime rt(RuntimeConfig{.save_dir = "", .os = OsType::android});
    EXPECT_TRUE(kln_find_move_list(rt, board_of(c), false).empty());
    EXPECT_TRUE(rt.log().contains("No moves to show"));
    EXPECT_FALSE(rt.log().contains("- No Possible moves! -"));
}

TEST(MoveString, RoundTripsAndIsJsonWithThreeTextMembers) {
    Move card_move{ListCode::lane_3, ListCode::foundation_1, 26};
    std::string text = create_move_string(card_move);
    EXPECT_EQ(parse_move_string(text), card_move);
    // The id is written as quoted text, not as a JSON number; the parser refuses the number form
    // in the next test.
    EXPECT_NE(text.find("\"card_id_code\": \"26\""), std::string::npos);
    // A stock click has no card id and still has to come back equal.
    EXPECT_EQ(parse_move_string(create_move_string(Move::stock_click())), Move::stock_click());
    // Member order and whitespace carry no meaning.
    EXPECT_EQ(parse_move_string(R"({"to_list_code":"F1","card_id_code":"26","from_list_code":"T3"})"), card_move);
}

TEST(MoveString, RefusesBadText) {
    // Beyond text that is not a JSON object, the entries cover a missing member, an id written as
    // a number, lane 7 and foundation 4, both one past the last, ids outside 0 to 51, an empty id
    // for a card move, and the stock as a target. The last two mix the forms: a stock click that
    // carries a card, and a move from the stock straight to a lane.
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"from_list_code":"T0","to_list_code":"F0"})",
        R"({"from_list_code":"T0","to_list_code":"F0","card_id_code":26})",
        R"({"from_list_code":"T7","to_list_code":"F0","card_id_code":"26"})",
        R"({"from_list_code":"T0","to_list_code":"F4","card_id_code":"26"})",
        R"({"from_list_code":"T0","to_list_code":"F0","card_id_code":"52"})",
        R"({"from_list_code":"T0","to_list_code":"F0","card_id_code":"-1"})",
        R"({"from_list_code":"T0","to_list_code":"F0","card_id_code":""})",
        R"({"from_list_code":"T0","to_list_code":"D","card_id_code":"3"})",
        R"({"from_list_code":"D","to_list_code":"O","card_id_code":"3"})",
        R"({"from_list_code":"D","to_list_code":"T0","card_id_code":""})",
    };
    // The text is streamed into the message so that a failure shows which entry was accepted.
    for (const char* text : bad) EXPECT_EQ(parse_move_string(text), std::nullopt) << text;
}

// Id 38 is the KH, 26 + 12. Separate readers pull the id and the orientation out of one record.
TEST(CardRecord, RoundTripsAndRefusesBadText) {
    BoardCard card{38, Orientation::down};
    std::string record = kln_find_move_create_card_json_string(card);
    EXPECT_EQ(kln_find_move_get_card_json_card_id(record), 38);
    EXPECT_EQ(kln_find_move_get_card_json_card_orientation(record), Orientation::down);
    // The third entry has a good id beside an unknown orientation, yet the id reader must give
    // nothing either: a bad part spoils the whole record for both readers.
    for (const char* bad : {"", "{}", R"({"card_id":"38","card_orientation":"x"})", R"({"card_id":60})"}) {
        EXPECT_EQ(kln_find_move_get_card_json_card_id(bad), std::nullopt) << bad;
        EXPECT_EQ(kln_find_move_get_card_json_card_orientation(bad), std::nullopt) << bad;
    }
}

// Positions count from 0 at the stock's front. A draw shows its last card, so seven cards drawn by
// three go as 3, 3 and 1 and show positions 2, 5 and 6.
TEST(StockPositions, EveryDrawAmountthCardAndTheLast) {
    using P = std::vector<std::size_t>;
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(stock_bring_up_positions(7, 3), (P{2, 5, 6}));
    // Here the last card also ends a full draw and must be listed once, not twice.
    EXPECT_EQ(stock_bring_up_positions(6, 3), (P{2, 5}));
    EXPECT_EQ(stock_bring_up_positions(2, 3), (P{1}));
    EXPECT_EQ(stock_bring_up_positions(3, 1), (P{0, 1, 2}));
    // An empty stock has no last card; count minus one would wrap around in the unsigned type, so
    // this case needs its own answer.
    EXPECT_EQ(stock_bring_up_positions(0, 3), P{});
}


// Compares the whole printed board, spacing included. The position is picked for its edge cases:
// an empty foundation ahead of the filled ones, a jack beside a number card, a face-down card, and
// a waste of five cards of which the last three are printed.
TEST(BoardDump, TextOfEachPart) {
    // The leading underscore keeps F0 empty, so the spades land on F1, where eleven cards make the
    // jack the top.
    FinderCase c{.name = "dump", .lanes = {"5C* JS"}, .foundations = "_ S:11 H:3", .waste = "2C 3C 4C 5C 6C"};
    std::string gap = "   \t";
    std::string empty_column = "___" + gap;
    std::string foundations = empty_column + "♠ J" + gap + "♥3  " + gap + empty_column;
    std::string waste = "♣4 .♣5 .♣6  | ▯";
    std::string others;
    // Starts at 1 because lane 0 holds the cards; the same six empty columns close both printed
    // rows.
    for (int i = 1; i < kLaneCount; ++i) others += empty_column;
    std::string lanes = "♣5• " + gap + others + "\n" + "♠ J" + gap + others + "\n";
    std::string expected = "\n" + foundations + std::string(12, ' ') + waste + "\n\n" + lanes + "\n";
    Board board = board_of(c);
    EXPECT_EQ(kln_debug_board_text(board), expected);

    Runtime desktop(RuntimeConfig{});
    kln_debug_print_board(desktop, board);
    // Desktop gets the text as one log entry with the line breaks inside it, not as one entry per
    // row.
    EXPECT_EQ(desktop.log().lines(), std::vector<std::string>{expected});
    // On a phone system the same call must leave the log empty.
    Runtime phone(RuntimeConfig{.save_dir = "", .os = OsType::ios});
    kln_debug_print_board(phone, board);
    EXPECT_TRUE(phone.log().lines().empty());
}

// A case for the older finder. The position borrows FinderCase for its cards and its Vegas flag,
// while the test's name and the expected move come from the outer members.
struct OlderRuleCase {
    const char* name;
    FinderCase position;
    const char* expected;
    // The complete log after the search, so one stray line fails the case.
    const char* log_line;
};

// Rows in the messages count from 0: in the stock 2C 8H the useful card is in row 1, and in the
// waste 8H 2C, reached by the next pass, it is in row 0. In lane_to_foundation the 8D would also
// fit on the 9S, so the case fixes that the AS, id 39, goes home first.
const OlderRuleCase kOlderRuleCases[] = {
    {"waste_to_foundation", {.name = "", .lanes = kQuietLanes, .waste = "AH"}, "O F0 26",
     "Valid move found from Open Deck to Foundation lane 0"},
    {"lane_to_foundation", {.name = "", .lanes = {"KD* 9S", "4C* 8D", "AS"}}, "T2 F0 39",
     "Valid move found from Tableau lane 2 to Foundation lane 0"},
    {"king_to_empty_lane", {.name = "", .lanes = {"3C* KS", nullptr, "5D* 9C"}}, "T0 T1 51",
     "Valid move found from Tableau lane 0 to Tableau lane 1"},
    {"stock_card_for_a_lane", {.name = "", .lanes = kQuietLanes, .stock = "2C 8H"}, "D O",
     "Valid move found in Open Deck in row 1 to Tableau lane 0"},
    {"stock_card_for_a_foundation", {.name = "", .lanes = kQuietLanes, .stock = "2C AH"}, "D O",
     "Valid move found from Open Deck in row 1 to Foundation lane 0"},
    {"next_pass_card", {.name = "", .lanes = kQuietLanes, .waste = "8H 2C"}, "D O",
     "Valid move found in Open Deck in row 0 to Tableau lane 0"},
    {"vegas_draw1_no_next_pass", {.name = "", .lanes = kQuietLanes, .waste = "8H 2C", .vegas = true}, "",
     "No moves to show"},
};

class OlderRules : public ::testing::TestWithParam<OlderRuleCase> {};

TEST_P(OlderRules, NameTheMoveAndLogIt) {
    const OlderRuleCase& c = GetParam();
    Runtime rt(RuntimeConfig{});
    std::string move = kln_solvable_game_find_move(rt, board_of(c.position), c.position.vegas);
    std::optional<Move> expected = expected_move(c.expected);
    EXPECT_EQ(move, expected ? create_move_string(*expected) : "");
    EXPECT_EQ(rt.log().lines(), std::vector<std::string>{c.log_line});
}

INSTANTIATE_TEST_SUITE_P(Positions, OlderRules, ::testing::ValuesIn(kOlderRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The deck read back holds 24 cards because the seven lanes take 1 + 2 + 3 + 4 + 5 + 6 + 7 = 28 of
// the 52, and the last lane is logged as 6, counted from 0. The absent end line is part of what is
// expected here.
TEST(SolvablePrototype, DealsLogsAndStopsBeforeAnySearch) {
    Runtime rt(RuntimeConfig{});
    kln_create_solvable_game(rt, true, 3);
    EXPECT_TRUE(rt.log().contains("Game Mode: VEGAS"));
    EXPECT_TRUE(rt.log().contains("Draw Amount: DRAW 3"));
    EXPECT_TRUE(rt.log().contains("Lane: 6"));
    EXPECT_TRUE(rt.log().contains("Game deck read back: 24 cards"));
    EXPECT_FALSE(rt.log().contains("ALGO END"));
}

} // namespace
} // namespace kl
