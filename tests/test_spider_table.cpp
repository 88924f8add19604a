// The Spider table's deal and layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "test_spider_support.hpp"

namespace kl {
namespace {

using namespace test;

// Slack for positions the layout builds from sums and divisions, which need not match the test's
// own arithmetic bit for bit.
constexpr double kTol = 1e-6;

// ---- The deal ----------------------------------------------------------------------------------------

struct DealCase {
    // The rows cover 104 cards each: 13 ids by 8 copies for one suit, 26 by 4 for two, 52 by 2 for
    // four.
    int suits;
    int lowest_id; // the card ids run from this to 51
    int copies;    // of each of them
};

class SpiderDeal : public SpiderTable, public ::testing::WithParamInterface<DealCase> {};

// start() has already dealt a table, so the seed is set after it and the table is dealt again;
// otherwise the cards would depend on random numbers drawn earlier.
TEST_P(SpiderDeal, SeededDealPutsFiftyFourCardsOnTheLanesAndFiveGroupsOfTenInTheStock) {
    const DealCase c = GetParam();
    start({c.suits});
    rt().random().set_seed(20260101);
    create_new_game_spider(spider(), c.suits);
    const SpiderSavedGame dealt = capture_spider_game(spider());

    // Four lanes of six and six of five: 24 + 30 = 54 cards.
    const std::vector<std::size_t> lane_sizes = {6, 6, 6, 6, 5, 5, 5, 5, 5, 5};
    std::vector<int> unique_ids;
    std::map<int, int> copies;
    for (int i = 0; i < kSpiderLaneCount; ++i) {
        const SpiderPile& lane = dealt.lanes[i];
        ASSERT_EQ(lane.size(), lane_sizes[i]) << "lane " << i;
        for (std::size_t j = 0; j < lane.size(); ++j) {
            // Both sides are truth values, so this fails for a face-up card below the top as well
            // as for a face-down top card.
            EXPECT_EQ(lane[j].orientation == Orientation::up, j + 1 == lane.size()) << "lane " << i << " card " << j;
            EXPECT_EQ(lane[j].card_id, spider_card_id(lane[j].unique_id, c.suits));
            unique_ids.push_back(lane[j].unique_id);
            ++copies[lane[j].card_id];
        }
    }
    EXPECT_EQ(unique_ids.size(), 54u);
    ASSERT_EQ(dealt.stock.size(), 5u);
    for (const SpiderStockGroup& group : dealt.stock) {
        ASSERT_EQ(group.size(), 10u);
        for (const SpiderCardRecord& r : group) {
            EXPECT_EQ(r.card_id, spider_card_id(r.unique_id, c.suits));
            unique_ids.push_back(r.unique_id);
            ++copies[r.card_id];
        }
    }
    // The lanes gave 54 ids and the stock 50. Once sorted, position i must hold i, so a repeated
    // or lost card shows at the first place that differs.
    std::sort(unique_ids.begin(), unique_ids.end());
    for (int i = 0; i < kSpiderCardCount; ++i) ASSERT_EQ(unique_ids[i], i) << "every unique id once";
    // The map is ordered, so its ends are the lowest and highest id dealt. It lists dealt ids
    // only, yet no id can be missing: with one suit, 104 cards at 8 copies make 13 ids, just
    // enough to fill 39 to 51.
    EXPECT_EQ(copies.begin()->first, c.lowest_id);
    EXPECT_EQ(copies.rbegin()->first, 51);
    for (const auto& [id, n] : copies) EXPECT_EQ(n, c.copies) << "card " << id;
    EXPECT_EQ(spider().deck_card_face_list.size(), 5u) << "one fan card per group";
    EXPECT_TRUE(spider().foundation_list.empty());
    EXPECT_TRUE(dealt.history.empty());
    EXPECT_EQ(dealt.counters, GameCounterValues{});

    // The seed decides the deal: the same seed deals the same table, another one another table.
    rt().random().set_seed(20260101);
    // Seeding again before the deal is what makes it repeat, as the first deal has used up
    // numbers. The whole capture is compared here, unique ids, stock and counters included.
    create_new_game_spider(spider(), c.suits);
    EXPECT_EQ(capture_spider_game(spider()), dealt);
    rt().random().set_seed(7);
    create_new_game_spider(spider(), c.suits);
    EXPECT_NE(capture_spider_game(spider()).lanes, dealt.lanes);
}

INSTANTIATE_TEST_SUITE_P(Suits, SpiderDeal,
                         ::testing::Values(DealCase{1, 39, 8}, DealCase{2, 26, 4}, DealCase{4, 0, 2}),
                         [](const auto& info) { return std::to_string(info.param.suits) + "_suits"; });

// The expected values follow 51 - (unique id mod 13 * suits). With two suits, 13 gives 51 - 13 =
// 38; with one suit, 13 wraps to 0 and gives 51 again; with four, 103 mod 52 is 51, which gives 0.
// No table is started, since the function needs none.
TEST_F(SpiderTable, CardIdsRunDownFromTheKingOfSpadesSuitBySuit) {
    EXPECT_EQ(spider_card_id(0, 1), 51);
    EXPECT_EQ(spider_card_id(12, 1), 39);
    EXPECT_EQ(spider_card_id(13, 1), 51);
    EXPECT_EQ(spider_card_id(13, 2), 38) << "the king of hearts";
    EXPECT_EQ(spider_card_id(51, 4), 0);
    EXPECT_EQ(spider_card_id(103, 4), 0);
    EXPECT_EQ(spider_card_id(39, 3), 51) << "three suits start over after 39 records";
}

TEST_F(SpiderTable, ANewTableIsDealtLaidOutAndAtRest) {
    start({4});
    const Game_spider& g = spider();
    EXPECT_EQ(get_game(rt()), nullptr) << "the Klondike table has gone";
    EXPECT_EQ(get_game_phase(rt()), GamePhase::dealt);
    for (int i = 0; i < kSpiderLaneCount; ++i) {
        // The placements are worked out afresh from the table, and the cards must already stand
        // exactly there.
        const std::vector<SpiderPlacement> places = spd_lane_placements(g, i);
        for (const SpiderPlacement& p : places) {
            const Card& c = card(p.card);
            EXPECT_DOUBLE_EQ(c.x, p.x);
            EXPECT_DOUBLE_EQ(c.y, p.y);
            EXPECT_EQ(c.depth, p.depth);
        }
    }
    // The 50 cards waiting in the stock are not Card instances; the stock adds only its five fan
    // cards, one per group.
    EXPECT_EQ(engine().count<Card>(), 54 + 5);
}

// ---- The layout in both orientations and hands ----------------------------------------------------

struct LayoutCase {
    // lane_step is card width plus gap. In landscape the room would leave (1920 - 10 - 1440) / 9 =
    // 52.2 px, so the cap of 144 / 4 = 36 applies and the step is 180.
    ScreenOrientation orientation;
    bool left_handed;
    double room_w;
    double lane_step;
};

class SpiderLayout : public SpiderTable, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SpiderLayout, TenLanesOneStepApartInsideTheRoomWithTheFansApart) {
    const LayoutCase c = GetParam();
    start({2, c.left_handed, c.orientation});
    // The fullest top row: eight piles and five stock groups. One card per pile is enough, because
    // the fan shows one face per pile.
    set_table({"KS", "QH", "JS", "TH", "9S", "8H", "7S", "6H", "5S", "4H"}, {"AS", "AH", "AS", "AH", "AS", "AH", "AS", "AH"},
              5);
    const Game_spider& g = spider();
    const double hand = c.left_handed ? -1 : 1;
    ASSERT_DOUBLE_EQ(engine().room_width(), c.room_w);
    EXPECT_NEAR(g.lane_seperation, c.lane_step, 1e-3);
    EXPECT_DOUBLE_EQ(g.cards_scale, 1);
    // Lane 0 is the rightmost lane for a left-handed table, so the outer edges are searched for
    // and not read from lanes 0 and 9.
    double left = g.tableau_x[0], right = g.tableau_x[0];
    for (int i = 0; i < kSpiderLaneCount; ++i) {
        EXPECT_NEAR(g.tableau_x[i], g.tableau_x[0] + hand * i * g.lane_seperation, kTol) << "lane " << i;
        left = std::min(left, g.tableau_x[i]);
        right = std::max(right, g.tableau_x[i]);
    }
    // Lane positions are card centres, hence the half card. In portrait, lane 0 of a right-handed
    // table is at 768 - 4.5 * 153.56 = 77, and its card's edge at 77 - 72 = 5.
    EXPECT_GE(left - g.card_w / 2, kSpiderRoomMargin - kTol);
    EXPECT_LE(right + g.card_w / 2, c.room_w - kSpiderRoomMargin + kTol);
    EXPECT_NEAR((left + right) / 2, c.room_w / 2, kTol) << "centred";
    EXPECT_EQ(g.deck_x, g.tableau_x[9]);
    EXPECT_EQ(g.foundation_x, g.tableau_x[0]);
    EXPECT_EQ(g.left_hand_coeff, hand);

    // The top row below the top bar (a quarter down the portrait room), the lanes 1.12 cards below it.
    const Controls_Overlay& bar = must(engine().first<Controls_Overlay>());
    // The bar's y is its centre, so half its scaled height leads to its lower edge; then come a
    // gap of 16 and half a card, since deck_y is a centre too.
    const double below_bar = bar.top_bar_y + bar.top_bar_sprite_y_scale * bar.top_bar_height / 2 + 16 + g.card_h / 2;
    EXPECT_DOUBLE_EQ(g.deck_y, c.orientation == ScreenOrientation::portrait ? std::max(1920.0 / 4, below_bar) : below_bar);
    EXPECT_DOUBLE_EQ(g.tableau_y, g.deck_y + 1.12 * g.card_h);

    // Stock fan (five groups) and completed-pile fan (eight piles) open towards the middle and never meet.
    auto inward = [&](Handle<Card> h) { return hand * (card(h).x - g.tableau_x[0]); };
    double piles_end = -1e9, stock_start = 1e9;
    for (Handle<Card> h : g.foundation_card_face_list) piles_end = std::max(piles_end, inward(h) + g.card_w / 2);
    for (Handle<Card> h : g.deck_card_face_list) stock_start = std::min(stock_start, inward(h) - g.card_w / 2);
    ASSERT_EQ(g.foundation_card_face_list.size(), 8u);
    ASSERT_EQ(g.deck_card_face_list.size(), 5u);
    EXPECT_LT(piles_end, stock_start);
    EXPECT_DOUBLE_EQ(inward(g.deck_card_face_list[0]), inward(g.tableau_list[9][0])) << "the stock over the last lane";
    EXPECT_DOUBLE_EQ(inward(g.foundation_card_face_list[0]), 0) << "the piles over the first lane";
    for (const CardList& pile : g.foundation_list) EXPECT_FALSE(card(pile.front()).visible) << "off the table";
}

INSTANTIATE_TEST_SUITE_P(
    OrientationsAndHands, SpiderLayout,
    ::testing::Values(
        // Portrait: the gap is what the room leaves, (1536 - 10 - 1440) / 9; landscape: capped at a quarter card.
        LayoutCase{ScreenOrientation::portrait, false, 1536, 144 + 86.0 / 9},
        LayoutCase{ScreenOrientation::portrait, true, 1536, 144 + 86.0 / 9},
        LayoutCase{ScreenOrientation::landscape, false, 1920, 180},
        LayoutCase{ScreenOrientation::landscape, true, 1920, 180}),
    [](const auto& info) {
        return std::string(info.param.orientation == ScreenOrientation::portrait ? "portrait" : "landscape") +
               (info.param.left_handed ? "_left" : "_right");
    });

TEST_F(SpiderTable, ANarrowRoomScalesTheCardsSoTheTenLanesFit) {
    start();
    engine().set_room_size(game_room, 720, 1560);
    engine().room_goto(game_room);
    start_spider_game(rt(), 2);
    const Game_spider& g = spider();
    ASSERT_DOUBLE_EQ(engine().room_width(), 720);
    EXPECT_LT(g.cards_scale, 1);
    EXPECT_NEAR(g.card_w, (720 - 10 - 9 * 144.0 / 30) / 10, kTol);
    EXPECT_DOUBLE_EQ(card(g.tableau_list[0].back()).drawn_width(), g.card_w) << "cards drawn at the table's scale";
    EXPECT_DOUBLE_EQ(card(g.deck_card_face_list[0]).drawn_height(), g.card_h);
    EXPECT_GE(g.tableau_x[0] - g.card_w / 2, kSpiderRoomMargin - kTol);
    EXPECT_LE(g.tableau_x[9] + g.card_w / 2, 720 - kSpiderRoomMargin + kTol);
}

TEST_F(SpiderTable, ALongLaneShrinksItsStepsToEndAboveTheBottomBar) {
    start();
    // Twenty-five cards, the first five face down, and a single lane given, so lane 1 stays empty
    // for the last check.
    set_table({"KS* QS* JS* TS* 9S* KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AH KS QS JS TS 9S 8S 7S"});
    const Game_spider& g = spider();
    const Card& last = card(g.tableau_list[0].back());
    const Controls_Overlay& bar = must(engine().first<Controls_Overlay>());
    EXPECT_LE(last.y + g.card_h / 2, bar.bottom_bar_y - bar.bottom_bar_height / 2 - g.board_margin + kTol);
    EXPECT_LT(g.open_card_seperation[0], g.open_card_seperation_max);
    EXPECT_DOUBLE_EQ(g.closed_card_seperation[0], g.closed_card_seperation_min) << "face-down steps give way first";
    EXPECT_DOUBLE_EQ(g.open_card_seperation[1], g.open_card_seperation_max) << "an empty lane keeps the largest steps";
}

TEST_F(SpiderTable, TheTableDrawsItsOwnPlacesAndTheStockBackWhileTheStockHoldsGroups) {
    start();
    const Game_spider& g = spider();
    const int placeholder = g.card_placeholder_sprite, back = g.cardback_sprite;
    // Matches y exactly, which tells the top row from the lanes' row. The draws counted are those
    // of the latest frame: the second frame below again expects two places, not four.
    auto count = [&](int sprite, double y) {
        int n = 0;
        for (const RecordedDraw& d : backend().draws())
            if (d.sprite == sprite && d.y == y && d.kind == RecordedDraw::Kind::sprite) ++n;
        return n;
    };
    engine().run_frame();
    EXPECT_EQ(count(placeholder, g.deck_y), 2) << "the stock and the completed piles";
    EXPECT_EQ(count(placeholder, g.tableau_y), 10);
    EXPECT_GE(count(back, g.deck_y), 1);
    // No stock groups are asked for, so the stock is empty. set_table refills the same table
    // object, which keeps g valid.
    set_table({"KS"});
    engine().run_frame();
    EXPECT_EQ(count(back, g.deck_y), 0) << "an empty stock shows its place only";
    EXPECT_EQ(count(placeholder, g.deck_y), 2);
}

TEST_F(SpiderTable, ChangingHandsMirrorsTheTableAtOnce) {
    start();
    // Kept as a value, since the field itself changes. In this room, lane 0 moves from 77 to 1536
    // - 77 = 1459.
    const double lane0 = spider().tableau_x[0];
    set_playing_hand(rt(), true);
    frame(false, 0, 0);
    EXPECT_DOUBLE_EQ(spider().tableau_x[0], 1536 - lane0);
    EXPECT_EQ(spider().left_hand_coeff, -1);
    EXPECT_DOUBLE_EQ(card(spider().tableau_list[0].back()).x, spider().tableau_x[0]);
}

} // namespace
} // namespace kl
