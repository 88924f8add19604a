// Play on the Spider table: the tap and drop tests with the Klondike lane and foundation rules, the stock
// press with its slide and history entry, undo and redo, the back key and the table's developer keys.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/card_input.hpp"
#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/history.hpp"
#include "core/saved_game.hpp"
#include "engine/types.hpp"
#include "spider/spider_keys.hpp"
#include "test_spider_support.hpp"

namespace kl {
namespace {

using namespace test;
using Code = SpiderListCode;

// ---- Tap and drop -------------------------------------------------------------------------------------

// Lane 0 an eight of hearts on a face-down nine; a ten of clubs; a nine of diamonds; an empty lane; a run
// king of hearts, queen of spades; a seven of spades; a jack of hearts; a two of hearts on two face-down
// cards; a nine of clubs; a three of spades. One completed pile whose top is the ace of hearts.
const std::vector<const char*> kLanes = {"9S* 8H", "TC", "9D", "", "5S* KH QS", "7S", "JH", "4C* 4D* 2H", "9C", "3S"};
// The two of hearts on lane 7 is one rank above this ace and of its suit, so it is the lane top
// that the pile takes.
const std::vector<const char*> kPiles = {"AH"};

// The switch in the test turns each value into pointer coordinates. A tap ends where it began, a
// drag ends at a point worked out from the target, and the face-down press is split into press and
// release so that the state between them can be checked.
enum class Gesture {
    tap,
    drag_to_lane,         // the lead card's centre over the target lane
    drag_between,         // over the target lane's left neighbour, leaning towards the target past the gap
    drag_to_pile,         // into the top row over the target pile
    drag_to_top_middle,   // into the top row between the piles and the stock
    press_face_down,      // a press on the face-down part of the lane
};

// The target is read by the two lane drags and the pile drag; the other gestures ignore it. The
// turns_up flag is compared when lands_on is set, because a refused gesture writes no history
// entry to compare it with.
struct PlayCase {
    const char* name;
    Gesture gesture;
    int from_lane;
    int from_index; // -1 the top card
    int target;     // lane or pile of a drag
    std::optional<Code> lands_on; // none: the cards stay in their lane
    bool wiggles;
    bool turns_up; // the source lane's new top card was face down
};

// The expected lanes follow from the layout. The eight of hearts needs a black nine: lane 1 has
// the wrong rank, lane 2 is a red nine, so the nine of clubs on lane 8 is the first to take it.
// The three of spades needs a red four, which no lane shows, and it is no king for the empty lane
// 3, so it wiggles.
const PlayCase kPlayCases[] = {
    {"TapGoesToTheFirstLaneOfTheOtherColourOneHigher", Gesture::tap, 0, -1, 0, Code::lane(8), false, true},
    {"TapSkipsALaneOfTheSameColour", Gesture::tap, 2, -1, 0, Code::lane(1), false, false},
    {"TapTakesARunWhoseLeadKingGoesToTheEmptyLane", Gesture::tap, 4, 1, 0, Code::lane(3), false, true},
    {"TapOfOneCardTriesTheCompletedPilesFirst", Gesture::tap, 7, -1, 0, Code::pile(0), false, true},
    {"TapWithoutATargetWiggles", Gesture::tap, 9, -1, 0, std::nullopt, true, false},
    {"TapTriesTheLanesInIndexOrder", Gesture::tap, 5, -1, 0, Code::lane(0), false, false},
    {"DragOntoALaneThatTakesTheCards", Gesture::drag_to_lane, 0, -1, 8, Code::lane(8), false, true},
    {"DragOntoALaneThatRefusesSlidesBackWithoutAWiggle", Gesture::drag_to_lane, 9, -1, 2, std::nullopt, false, false},
    {"DragPastTheGapTriesTheNeighbourToo", Gesture::drag_between, 0, -1, 8, Code::lane(8), false, true},
    {"DragOfOneCardIntoTheTopRowGoesToThePileUnderIt", Gesture::drag_to_pile, 7, -1, 0, Code::pile(0), false, true},
    {"DragToNowhereSlidesBack", Gesture::drag_to_top_middle, 0, -1, 0, std::nullopt, false, false},
    {"ARunIsNeverDroppedOnAPile", Gesture::drag_to_pile, 4, 1, 0, std::nullopt, false, false},
    {"APressOnAFaceDownCardPicksNothing", Gesture::press_face_down, 7, -1, 0, std::nullopt, false, false},
};

class SpiderPlay : public SpiderTable, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(SpiderPlay, TheCardsGoWhereTheKlondikeRulesTakeThem) {
    const PlayCase c = GetParam();
    start({4});
    set_table(kLanes, kPiles);
    Game_spider& g = spider();
    CardList& source = g.tableau_list[c.from_lane];
    // The source name refers to the live lane, which shrinks when the move is made, so its ids are
    // copied before the gesture.
    const std::vector<int> source_before = ids(source);
    // The lane must not be empty here, or size() - 1 would wrap round. For lane 4 with index 1 the
    // moved ids are those of the king and the queen, without the face-down five below them.
    const std::size_t index = c.from_index < 0 ? source.size() - 1 : static_cast<std::size_t>(c.from_index);
    const std::vector<int> moved(source_before.begin() + static_cast<std::ptrdiff_t>(index), source_before.end());
    const Card& picked = card(source[index]);
    // The pointer takes the card by the strip of its face that shows above the next card.
    const double grip = g.card_h / 2 - 10;
    // Y grows downwards, so this point lies 10 units below the card's upper edge. The drags take
    // the same grip off their end point, which makes the coordinate before it the one meant for
    // the card's centre.
    const double px = picked.x, py = picked.y - grip;
    // This coefficient gives the direction in which the lanes follow one another, so the offset
    // below leans towards the target for either hand.
    const double hand = g.left_hand_coeff;
    switch (c.gesture) {
    case Gesture::tap: tap(px, py); break;
    case Gesture::drag_to_lane: drag(px, py, g.tableau_x[c.target], g.tableau_y + 300 - grip); break;
    case Gesture::drag_between:
        // A third of a step or so from lane 7 leaves lane 8 about 0.7 of a step away. The two of
        // hearts on lane 7 refuses the eight, so the move succeeds if the drop goes on to try the
        // nine of clubs on lane 8.
        drag(px, py, g.tableau_x[c.target - 1] + hand * 0.3 * g.lane_seperation, g.tableau_y + 300 - grip);
        break;
    case Gesture::drag_to_pile: drag(px, py, spd_foundation_fan_x(g, c.target), g.deck_y - grip); break;
    case Gesture::drag_to_top_middle: drag(px, py, g.board_x, g.deck_y - grip); break;
    case Gesture::press_face_down:
        // This is the middle of the strip that the lane's first card shows above the second. Both
        // expectations stand before the release, since a pick would be visible while the pointer
        // is down.
        press(g.tableau_x[c.from_lane], g.tableau_y - g.card_h / 2 + g.closed_card_seperation[c.from_lane] / 2);
        EXPECT_FALSE(g.pressed);
        EXPECT_TRUE(g.touch_list.empty());
        release(g.tableau_x[c.from_lane], g.tableau_y);
        break;
    }
    // The wiggle is asked for before settle, which lets running animations come to their end.
    EXPECT_EQ(wiggling(), c.wiggles);
    settle();
    if (!c.lands_on) {
        EXPECT_EQ(ids(source), source_before);
        EXPECT_TRUE(g.history.empty());
        // A refused gesture is no move, so the game stays in the phase that the deal left it in; a
        // move that lands takes it to running.
        EXPECT_EQ(get_game_phase(rt()), GamePhase::dealt);
    } else {
        const CardList& target = *spd_list_by_code(g, *c.lands_on);
        const std::vector<int> target_ids = ids(target);
        // This guards the iterator arithmetic on the next line, which would step in front of the
        // list's start if the target held fewer cards than were moved.
        ASSERT_GE(target_ids.size(), moved.size());
        // Comparing the tail of the target shows that the run arrived complete and in its old
        // order, whether the target is a lane or a pile.
        EXPECT_EQ(std::vector<int>(target_ids.end() - static_cast<std::ptrdiff_t>(moved.size()), target_ids.end()), moved);
        EXPECT_EQ(source.size(), source_before.size() - moved.size());
        if (!source.empty()) {
            EXPECT_TRUE(card(source.back()).face_up());
        }
        // A run is one entry however many cards it has. The king and queen of lane 4 give a single
        // step with a card_count of 2.
        ASSERT_EQ(g.history.size(), 1u);
        const std::optional<SpiderHistoryStep> step = parse_spider_history_step(g.history[0]);
        ASSERT_TRUE(step);
        EXPECT_EQ(step->from, Code::lane(c.from_lane));
        EXPECT_EQ(step->to, *c.lands_on);
        EXPECT_EQ(step->card_count, static_cast<int>(moved.size()));
        // Lane 0 leaves its face-down nine as the new top, so the entry must say revealed. Lane 2
        // is left empty by its nine of diamonds, so there is nothing to reveal.
        EXPECT_EQ(step->revealed, c.turns_up);
        EXPECT_EQ(get_game_moves(rt()), 1);
        EXPECT_EQ(get_game_points(rt()), 0) << "a Spider move scores nothing";
        EXPECT_EQ(get_game_phase(rt()), GamePhase::running);
        EXPECT_EQ(section(kSpiderSection).at("history"), serialise_history(g.history)) << "saved after the move";
    }
    // Every lane card at rest in its place.
    for (int i = 0; i < kSpiderLaneCount; ++i)
        for (const SpiderPlacement& p : spd_lane_placements(g, i)) {
            EXPECT_DOUBLE_EQ(card(p.card).x, p.x);
            EXPECT_DOUBLE_EQ(card(p.card).y, p.y);
            EXPECT_EQ(card(p.card).depth, p.depth);
            EXPECT_DOUBLE_EQ(card(p.card).card_y_offset, 0) << "dropped";
        }
}

// The case name becomes the test's name, so it has to be unique and made of letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Gestures, SpiderPlay, ::testing::ValuesIn(kPlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpiderTable, OneSuitIsAllBlackSoTheLaneRuleTakesNoRun) {
    start({1});
    // The ranks fit one below the other, so the colour alone can be the reason for the refusal.
    set_table({"KS", "QS", "JS"});
    tap_top(1);
    EXPECT_TRUE(wiggling()) << "a queen of spades does not go onto a king of spades";
    settle();
    EXPECT_EQ(spider().tableau_list[1].size(), 1u);
    EXPECT_TRUE(spider().history.empty());
}

TEST_F(SpiderTable, WithoutTapToMoveAPressAndReleaseInPlaceMovesNothing) {
    // The last value switches tap-to-move off. The eight on lane 0 has a lane that would take it,
    // so a still table without a wiggle shows that no target was looked for.
    start({4, false, ScreenOrientation::portrait, false});
    set_table(kLanes, kPiles);
    tap_top(0);
    EXPECT_FALSE(wiggling());
    settle();
    EXPECT_EQ(spider().tableau_list[0].size(), 2u);
}

TEST_F(SpiderTable, EdgeToEdgeLanesDropOnTheLaneUnderTheCard) {
    start({4});
    set_table(kLanes, kPiles);
    Game_spider& g = spider();
    // Lanes exactly one card width apart: the drop test has no gap to divide by.
    g.lane_seperation = g.card_w;
    // The lane positions must be worked out again before the cards are placed, because the card
    // positions are taken from them.
    spd_set_position_variables(g, g.board_x, g.board_y);
    spd_set_all_card_positions(g);
    const PileRow row = spd_lane_row(g);
    // With touching lanes the border to the next one lies 0.5 of a card width from the centre, so
    // 0.49 is still lane 8 and has no second candidate.
    EXPECT_EQ(drop_candidates(row, g.tableau_x[8] + 0.49 * g.card_w), std::vector<int>{8});
    const Card& top = card(g.tableau_list[0].back());
    drag(top.x, top.y - 90, g.tableau_x[8] + 0.45 * g.card_w, g.tableau_y + 210);
    settle();
    EXPECT_EQ(g.tableau_list[8].size(), 2u);
    // A division by the zero gap would show up here as an infinite or undefined coordinate.
    EXPECT_TRUE(std::isfinite(card(g.tableau_list[8].back()).x));
}

// ---- The stock --------------------------------------------------------------------------------------

TEST_F(SpiderTable, AStockPressDealsOneFaceUpCardOntoEveryLaneThatSlidesThereFromTheStock) {
    start({2});
    Game_spider& g = spider();
    // The stock is dealt from the back of its list. The group is copied, because the press takes
    // it out of the list and its records are needed for comparison afterwards.
    const SpiderStockGroup group = g.deck_list.back();
    std::vector<std::size_t> sizes;
    for (const CardList& lane : g.tableau_list) sizes.push_back(lane.size());
    tap(stock_x(), stock_y());

    ASSERT_EQ(g.deck_list.size(), 4u);
    EXPECT_EQ(g.deck_card_face_list.size(), 4u) << "the dealt group's fan card goes";
    std::vector<int> dealt;
    for (int i = 0; i < kSpiderLaneCount; ++i) {
        ASSERT_EQ(g.tableau_list[i].size(), sizes[i] + 1);
        const Card& top = card(g.tableau_list[i].back());
        EXPECT_TRUE(top.face_up());
        EXPECT_EQ(top.unique_id, group[i].unique_id) << "record i goes onto lane i";
        EXPECT_EQ(top.card_id, group[i].card_id);
        dealt.push_back(top.card_id);
    }
    // The new cards start from the stock, above every resting card, and slide to their lanes.
    const Card& first = card(g.tableau_list[0].back());
    // No settle has run yet, so this sees the slide under way: the card is between its lane and
    // the stock, and its depth is at or in front of click_depth, a smaller depth being nearer to
    // the viewer.
    EXPECT_LE(first.depth, g.click_depth);
    EXPECT_GT(first.x, g.tableau_x[0]);
    EXPECT_LT(first.x, g.deck_x);
    EXPECT_TRUE(spd_is_card_animation_playing(rt()));
    ASSERT_EQ(g.history.size(), 1u);
    // One entry from D to T stands for the whole deal. Its card list is in lane order, which is
    // what lets undo give the right record back to each place, and its flag is false as no lane
    // card was turned.
    EXPECT_EQ(g.history[0], create_history_string("D", "T", create_card_list_string(dealt), false));
    EXPECT_EQ(get_game_moves(rt()), 1);
    EXPECT_EQ(get_game_phase(rt()), GamePhase::running);
    EXPECT_EQ(backend().sound_log().front(), "play " + std::string(sound_asset_name(Sound::card_shuffle)));
    // The section is read while the cards are still sliding, so the save must already hold the new
    // table and does not wait for the animation.
    const auto saved = section(kSpiderSection);
    for (int i = 0; i < kSpiderLaneCount; ++i)
        EXPECT_EQ(parse_pile_text(saved.at("tableau_" + std::to_string(i)))->size(), sizes[i] + 1) << "lane " << i;

    settle();
    for (int i = 0; i < kSpiderLaneCount; ++i) {
        const std::vector<SpiderPlacement> places = spd_lane_placements(g, i);
        const Card& top = card(places.back().card);
        EXPECT_DOUBLE_EQ(top.x, places.back().x);
        EXPECT_DOUBLE_EQ(top.y, places.back().y);
        EXPECT_EQ(top.depth, places.back().depth);
        // A longer lane may close its fan up but not open it beyond the maximum; the small term
        // allows for rounding.
        EXPECT_LT(g.open_card_seperation[i], g.open_card_seperation_max + 1e-9);
    }
}

TEST_F(SpiderTable, TheStockTakesPressesOverItsFanAndNoneWhileCardsMoveOrWhenEmpty) {
    start({2});
    Game_spider& g = spider();
    const double inward = -g.left_hand_coeff;
    // With five groups a press 4.5 steps past half a card still hits the fan. Further down, with
    // four groups left, 4 steps and 2 units is already outside, so the pressed area must shrink as
    // groups are dealt.
    tap(g.deck_x + inward * (g.card_w / 2 + 4.5 * g.deck_seperation), g.deck_y);
    EXPECT_EQ(g.deck_list.size(), 4u) << "over the fan's last card";
    tap(stock_x(), stock_y());
    EXPECT_EQ(g.deck_list.size(), 4u) << "refused while the dealt cards slide";
    settle();
    tap(g.deck_x + inward * (g.card_w / 2 + 4 * g.deck_seperation + 2), g.deck_y);
    EXPECT_EQ(g.deck_list.size(), 4u) << "beyond the fan";
    for (int i = 0; i < 4; ++i) {
        // Each press needs its own settle, or the next would be refused while the cards move.
        tap(stock_x(), stock_y());
        settle();
    }
    EXPECT_TRUE(g.deck_list.empty());
    EXPECT_TRUE(g.deck_card_face_list.empty());
    const std::size_t history = g.history.size();
    tap(stock_x(), stock_y());
    EXPECT_EQ(g.history.size(), history) << "an empty stock does nothing";
    // Of 104 cards 50 are stock, which leaves 54 for ten lanes, at least 5 in each. Five stock
    // deals add 5 more, hence the bound of 10.
    for (const CardList& lane : g.tableau_list) EXPECT_GE(lane.size(), 10u);
}

// ---- Undo and redo ----------------------------------------------------------------------------------

TEST_F(SpiderTable, UndoAndRedoWalkTheStockPressesAndTheMovesBackAndForth) {
    start({4});
    set_table(kLanes, kPiles, 2);
    Game_spider& g = spider();
    const SpiderSavedGame before = capture_spider_game(g);
    tap_top(0); // 8H onto 9C, turning 9S up
    settle();
    tap(stock_x(), stock_y());
    settle();
    const SpiderSavedGame after = capture_spider_game(g);
    ASSERT_EQ(g.history.size(), 2u);

    key('U');
    settle();
    key('U');
    settle();
    SpiderSavedGame undone = capture_spider_game(g);
    // Lanes and stock are compared rather than the whole captured game, because the history
    // entries stay for redo and the counters keep rising.
    EXPECT_EQ(undone.lanes, before.lanes);
    EXPECT_EQ(undone.stock, before.stock);
    EXPECT_EQ(g.deck_card_face_list.size(), 2u);
    // The value -1 means that no entry is left to undo; with two entries it goes from 1 to 0 to
    // -1.
    EXPECT_EQ(g.history_last_move, -1);
    EXPECT_EQ(get_game_undos(rt()), 2);
    // An undo counts as a move too: the lane move, the stock press and two undos make 4.
    EXPECT_EQ(get_game_moves(rt()), 4);

    key('F'); // undo-forever at the start does nothing; redo-forever walks to the end
    key('R');
    // Redo-forever goes on by itself from frame to frame, so the loop gives it time. Ten rounds
    // are ample for two entries, and the flag must have cleared itself by then.
    for (int i = 0; i < 10; ++i) {
        settle();
        frame(false, 0, 0);
    }
    const SpiderSavedGame redone = capture_spider_game(g);
    EXPECT_EQ(redone.lanes, after.lanes);
    EXPECT_EQ(redone.stock, after.stock);
    EXPECT_FALSE(g.redo_forever);
    EXPECT_EQ(section(kSpiderSection).at("history_last_move"), "1");
}

TEST_F(SpiderTable, AHistoryThatDoesNotFitTheTableIsRefusedWhole) {
    start({4});
    set_table(kLanes, kPiles);
    Game_spider& g = spider();
    g.history = {"T4|T3|51a50a49|n"}; // three cards to take back from the empty lane 3
    g.history_last_move = 0;
    // The capture includes the history and its index, so equality afterwards means that not even
    // part of the step was taken back.
    const SpiderSavedGame before = capture_spider_game(g);
    EXPECT_FALSE(spd_undo(rt(), 1));
    EXPECT_EQ(capture_spider_game(g), before);
    EXPECT_TRUE(rt().log().contains("Undo refused"));
}

TEST_F(SpiderTable, TheBackKeyUndoesOrEndsTheAppAsItsSettingSays) {
    start({4});
    set_table(kLanes, kPiles);
    tap_top(0);
    settle();
    key(kKeyBack);
    settle();
    EXPECT_EQ(spider().tableau_list[0].size(), 2u) << "undone";
    EXPECT_EQ(spider().history_last_move, -1);
    // The first back press ran with the setting on and undid the move. With it off the same key
    // asks the engine to quit.
    set_setting_android_back_button(rt(), false);
    key(kKeyBack);
    EXPECT_TRUE(engine().quit_requested());
}

// ---- Developer keys ---------------------------------------------------------------------------------

TEST_F(SpiderTable, KeyNDealsAnewKeyBReplaysTheDealKeyCDoesNothing) {
    start({2});
    Game_spider& g = spider();
    const SpiderSavedGame dealt = capture_spider_game(g);
    // A stock press comes first so that the table and its history differ from the deal; otherwise
    // neither an idle C nor a restoring B could be told from the other.
    tap(stock_x(), stock_y());
    settle();
    const SpiderSavedGame played = capture_spider_game(g);
    key('C');
    EXPECT_EQ(capture_spider_game(g).lanes, played.lanes) << "no draw amount to change";
    EXPECT_EQ(capture_spider_game(g).history, played.history);
    key('B');
    EXPECT_EQ(capture_spider_game(g).lanes, dealt.lanes);
    EXPECT_EQ(capture_spider_game(g).stock, dealt.stock);
    EXPECT_EQ(get_game_phase(rt()), GamePhase::dealt);
    key('N');
    EXPECT_NE(capture_spider_game(g).lanes, dealt.lanes);
    EXPECT_TRUE(g.history.empty());
    EXPECT_EQ(g.number_of_suits, 2);
    // The two sections match because no move has been made since the deal. A deal that failed to
    // renew the replay copy would leave the old cards there.
    EXPECT_EQ(section(kSpiderSection), section(kSpiderReplaySection)) << "the new deal's replay copy";
}

TEST_F(SpiderTable, KeyTShowsTheEarnedCoinsToast) {
    start();
    const double coins = get_total_coins(rt());
    key('T');
    const earned_coins_toast* toast = engine().first<earned_coins_toast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text, "Coins won +500");
    EXPECT_GT(toast->width, 0);
    EXPECT_EQ(get_total_coins(rt()), coins) << "it announces, it credits nothing";
    // The toast pointer must not be used after these frames, since the instance is gone by their
    // end; the engine is asked again instead.
    for (int i = 0; i < 100; ++i) frame(false, 0, 0);
    EXPECT_FALSE(engine().any<earned_coins_toast>()) << "it fades out and goes";
}

TEST_F(SpiderTable, EveryDeveloperKeyLeavesAWorkingTable) {
    start({2});
    // The keys run one after another in the same game, so each meets the table that the last one
    // left. Five frames without a settle let a key arrive while earlier effects may still be
    // running.
    for (int code : {'H', 'K', 'E', '2', '3', '4', '5', '9', '0', 'M', 'Q', 'U', 'I', 'F', 'R'}) {
        key(code);
        for (int i = 0; i < 5; ++i) frame(false, 0, 0);
        ASSERT_NE(get_game_spider(rt()), nullptr) << "key " << static_cast<char>(code);
    }
    EXPECT_EQ(get_game(rt()), nullptr) << "no Klondike table came back";
}

} // namespace
} // namespace kl
