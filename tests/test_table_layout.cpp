/*
 * Runs the real game room on a headless engine and compares the table's geometry and card lists
 * with numbers worked out by hand. The fixture registers sprites of fixed size, launches the game,
 * and then lets a test re-enter the room, resize it or load a made-up board. Tests act on the one
 * live Game object and read its coordinates, its lists of card handles and, for the pile marks,
 * the draws recorded by the backend. Loading a board only fills the lists; placing the cards is a
 * separate step, so position tests go through load() while list tests call game_load_board
 * directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/counters.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "screen/controls_overlay.hpp"
#include "param_name.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

// These must equal the frame size given to the card sprites in SetUp, because the expected
// positions and steps are all derived from them.
constexpr double kCardW = 144, kCardH = 200;
constexpr double kTol = 1e-6;

// The desktop game room (1536 x 1920 portrait, 1920 x 1536 landscape) on stand-in art of the real card
// size, with a 142-px top bar and a 150-px bottom bar.
class TableLayout : public test::RuntimeTest {
protected:
    // The headless start brings no art, which leaves the sprite table free for the fixed sizes
    // added in SetUp.
    TableLayout() : RuntimeTest(Start::headless) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        AssetTable& assets = engine().assets();
        // The last two numbers are the origin, here the middle of the card, so a card's x and y
        // name its centre and its top edge lies kCardH / 2 higher.
        assets.add_sprite({"deck_main", "", 52, 13, 144, 200, 72, 100});
        assets.add_sprite({"cardback_main", "", 1, 1, 144, 200, 72, 100});
        // The index is kept so that a test can pick this sprite out of the recorded draws.
        m_placeholder = assets.add_sprite({"cardplaceholder_main", "", 1, 1, 144, 200, 72, 100});
        assets.add_sprite({"topbar_main", "", 1, 1, 1536, 142, 768, 71});
        assets.add_sprite({"bottombar_main", "", 1, 1, 1536, 150, 768, 75});
        m_marker_x = assets.add_sprite({"vegas_marker_x", "", 1, 1, 100, 100, 50, 50});
        m_marker_o = assets.add_sprite({"vegas_marker_o", "", 1, 1, 100, 100, 50, 50});
        // Launching comes last, so that the table is laid out with the sprites already in place.
        launch_game(rt());
    }

    // The reference lasts only as long as the card does; loading another board replaces the cards,
    // so fetch it again afterwards.
    Card& card(Handle<Card> h) { return test::must(engine().get(h)); }

    // A new entry of the game room as the orientation checker makes it: the overlay is built anew.
    void reenter(ScreenOrientation orientation, bool left_handed) {
        // Hand and orientation are set before the room is entered, so that the new entry is laid
        // out with them. The overlay has to be destroyed explicitly because it survives a room
        // change and would otherwise keep its former layout.
        set_setting_value(rt(), SettingKey::SETTING_GLOBAL_LEFTY, left_handed ? 1 : 0);
        set_screen_orientation(rt(), orientation);
        engine().destroy_all<Controls_Overlay>();
        go_to_room(rt(), game_room);
    }
    // Lays the table out again for a room of another size.
    void resize_room(double width, double height) {
        // The new size has no effect on the table's stored coordinates until init_table_layout
        // works them out again.
        engine().set_room_size(game_room, width, height);
        init_table_layout(game());
    }
    void load(const Board& board) {
        game_load_board(game(), board);
        set_all_card_positions(game());
    }

    int m_placeholder = -1, m_marker_x = -1, m_marker_o = -1;
};

// Builds a pile bottom first with consecutive ids, the face-down cards below the face-up ones:
// cards_of(0, 2, 3) gives ids 0 to 4 with 0 and 1 face down.
BoardList cards_of(int first_id, int down, int up) {
    BoardList list;
    for (int i = 0; i < down + up; ++i) list.push_back({first_id + i, i < down ? Orientation::down : Orientation::up});
    return list;
}

// ---- Pile positions in both orientations and both hands ----

struct PositionCase {
    // Expected centres in room pixels. In portrait lane 0 is 768 - 3 x 179.12 = 230.63, and the
    // deck shares lane 6's x. Right-handed, the waste stands on lane 5. Left-handed, it stands
    // 115.2 to the right of lane 5 (409.76 + 115.2 = 524.96), because the waste fans out to the
    // left in both hands and the stock is then on that side.
    ScreenOrientation orientation;
    bool left_handed;
    double lane0_x, lane6_x, deck_x, open_deck_x, deck_y, tableau_y;
};

class PilePositions : public TableLayout, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PilePositions, PilesStandWhereTheHandAndOrientationPutThem) {
    const PositionCase& c = GetParam();
    reenter(c.orientation, c.left_handed);
    const Game& g = game();
    // Lanes 179.12 apart: the gap stops growing at card_w / 4.1 in both desktop rooms.
    EXPECT_NEAR(g.lane_seperation, kCardW + kCardW / 4.1, kTol);
    EXPECT_NEAR(g.tableau_x[0], c.lane0_x, kTol);
    EXPECT_NEAR(g.tableau_x[6], c.lane6_x, kTol);
    EXPECT_NEAR(g.tableau_x[3], g.board_x, kTol) << "lane 3 is the board's centre";
    EXPECT_NEAR(g.deck_x, c.deck_x, kTol);
    EXPECT_NEAR(g.open_deck_x, c.open_deck_x, kTol);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.foundation_x[i], g.tableau_x[i]) << "foundation " << i;
    // In portrait the top row is a quarter down the room, 1920 / 4 = 480, and in both orientations
    // the lanes start 1.12 card heights below it: 480 + 224 = 704.
    EXPECT_NEAR(g.deck_y, c.deck_y, kTol);
    EXPECT_NEAR(g.tableau_y, c.tableau_y, kTol);
    EXPECT_EQ(g.left_hand_coeff, c.left_handed ? -1 : 1);
    EXPECT_NEAR(get_board_width(g), 6 * g.lane_seperation + kCardW, kTol);
}

// Landscape top row: bar centre 40.2 + 0.6 x 85.2 / 2 + 16 + 100 (the bar height is scaled twice, as the
// layout rule states, which leaves the top row's edge about a pixel inside the bar).
INSTANTIATE_TEST_SUITE_P(
    Cases, PilePositions,
    ::testing::Values(
        PositionCase{ScreenOrientation::portrait, false, 230.6341463415, 1305.3658536585, 1305.3658536585,
                     1126.2439024390, 480, 704},
        PositionCase{ScreenOrientation::portrait, true, 1305.3658536585, 230.6341463415, 230.6341463415,
                     524.9560975610, 480, 704},
        PositionCase{ScreenOrientation::landscape, false, 422.6341463415, 1497.3658536585, 1497.3658536585,
                     1318.2439024390, 181.76, 405.76},
        PositionCase{ScreenOrientation::landscape, true, 1497.3658536585, 422.6341463415, 422.6341463415,
                     716.9560975610, 181.76, 405.76}),
    [](const auto& info) {
        // Test name suffixes may hold only letters, digits and underscores.
        return std::string(info.param.orientation == ScreenOrientation::portrait ? "portrait" : "landscape") +
               (info.param.left_handed ? "_left_handed" : "_right_handed");
    });

// The free width is shared by eight gaps, six between the lanes and one at each edge. A room of
// 1008 leaves none, 1168 leaves 160 / 8 = 20, and 4000 would give 374 but is held at 144 / 4.1 =
// 35.12, with the rest going to the margins.
TEST_F(TableLayout, LaneGapIsZeroInANarrowRoomAndCappedInAWideOne) {
    resize_room(7 * kCardW, 1920);
    EXPECT_DOUBLE_EQ(game().lane_seperation, kCardW) << "cards edge to edge";
    resize_room(7 * kCardW + 8 * 20, 1920);
    EXPECT_DOUBLE_EQ(game().lane_seperation, kCardW + 20);
    resize_room(4000, 1920);
    EXPECT_NEAR(game().lane_seperation, kCardW + kCardW / 4.1, kTol);
    const double left_margin = game().tableau_x[0] - kCardW / 2;
    const double right_margin = 4000 - (game().tableau_x[6] + kCardW / 2);
    EXPECT_NEAR(left_margin, right_margin, kTol) << "the board stays centred";
    EXPECT_NEAR(get_board_width(game()), 4000 - 2 * left_margin, kTol);
}

TEST_F(TableLayout, BoardEndsAtTheBottomBarsTopOrTheRoomsBottom) {
    // Bottom bar of the desktop at 1920 - 150 / 1.25, its top edge 75 above that.
    EXPECT_NEAR(get_board_height(game()), 1725 - (480 - kCardH / 2), kTol);
    // The lane limit is the board height less 1.12 card heights for the top row and a margin of
    // 16: 1345 - 224 - 16 = 1105.
    EXPECT_NEAR(get_max_allowed_lane_height(game()), 1345 - 1.12 * kCardH - 16, kTol);
    // With the bar far below the room, the room's bottom edge becomes the limit: 1920 - 380 =
    // 1540. No new layout is needed, since the bar's position is read on each call.
    test::must(engine().first<Controls_Overlay>()).bottom_bar_y = 5000;
    EXPECT_NEAR(get_board_height(game()), 1920 - (480 - kCardH / 2), kTol);
}

TEST_F(TableLayout, LaneHeightWithoutAGameIsOneHundred) {
    engine().destroy_all<Game>();
    // The overload taking the runtime looks for the game itself, so it needs an answer for when
    // there is none.
    EXPECT_EQ(get_max_allowed_lane_height(rt()), kNoGameLaneHeight);
}

// ---- Lane steps ----

struct StepCase {
    const char* what;
    double room_height;
    int down, up;
    double closed, open;
};

class LaneSteps : public TableLayout, public ::testing::WithParamInterface<StepCase> {};

// A lane needs one step per card below the top one, plus a whole card. With 6 down and 13 up, full
// open steps need 12 x 66.67 + 200 = 1000. A 1680 room allows 1120, leaving 120 / 6 = 20 per
// closed step. An 1100 room allows 685, so the closed step stops at 13.33 and the open one becomes
// (685 - 200 - 80) / 12 = 33.75. A 400 room allows 160, less than a card, and the open step ends
// at 0 rather than below it.
TEST_P(LaneSteps, FaceDownCardsGiveUpTheirRoomFirst) {
    const StepCase& c = GetParam();
    SCOPED_TRACE(c.what);
    resize_room(1536, c.room_height);
    Board board;
    board.lanes[0] = cards_of(0, c.down, c.up);
    load(board);
    calc_lane_card_seperation(game(), 0);
    EXPECT_NEAR(game().closed_card_seperation[0], c.closed, kTol);
    EXPECT_NEAR(game().open_card_seperation[0], c.open, kTol);
}

// Allowed lane height H = 0.75 x room height - 140 (board from a quarter down, less dock and margin).
INSTANTIATE_TEST_SUITE_P(
    Cases, LaneSteps,
    ::testing::Values(StepCase{"room to spare: full steps", 1920, 6, 7, kCardH / 7, kCardH / 3},
                      StepCase{"closed step shrinks, open step kept", 1680, 6, 13, 20, kCardH / 3},
                      StepCase{"closed at its minimum, then open shrinks", 1100, 6, 13, kCardH / 15, 33.75},
                      StepCase{"too small: open cards stack", 400, 6, 13, kCardH / 15, 0},
                      StepCase{"empty lane", 1100, 0, 0, kCardH / 7, kCardH / 3},
                      StepCase{"single face-up card", 1100, 0, 1, kCardH / 7, kCardH / 3}),
    [](const auto& info) { return test::param_name(info.param.what); });

TEST_F(TableLayout, AllFaceDownLaneIsSpacedWithTheOpenStep) {
    Board board;
    board.lanes[2] = cards_of(0, 5, 0);
    load(board);
    const Game& g = game();
    // With no face-up card the search answers 0, the same as for a lane that is open from its
    // first card, and therefore the open step applies from the top of the lane.
    EXPECT_EQ(find_first_open_card_index(g, g.tableau_list[2]), 0);
    for (int j = 0; j < 5; ++j)
        EXPECT_NEAR(card(g.tableau_list[2][j]).y, g.tableau_y + j * g.open_card_seperation[2], kTol) << j;
}

TEST_F(TableLayout, EmptyLaneHeightLeavesRoomForItsFirstCard) {
    load(Board{});
    // The height formula counts one step fewer than there are cards, so an empty lane comes out
    // one open step short of a card, 200 - 66.67 = 133.33. Lane 7 is one past the last lane and
    // yields 0.
    EXPECT_NEAR(get_lane_height(game(), 0), kCardH - kCardH / 3, kTol);
    EXPECT_EQ(get_lane_height(game(), 7), 0);
}

// ---- Resting places and depths ----

TEST_F(TableLayout, EveryCardRestsInItsListsLayoutWithDepthMinusItsIndex) {
    Board board;
    board.lanes[4] = cards_of(0, 2, 3);
    board.foundations[1] = cards_of(13, 0, 3);
    board.stock = {40, 41};
    load(board);
    const Game& g = game();
    for (int j = 0; j < 5; ++j) {
        const Card& c = card(g.tableau_list[4][j]);
        EXPECT_NEAR(c.x, g.tableau_x[4], kTol);
        // The 2 is the index of the first face-up card, where the spacing changes from the closed
        // to the open step.
        EXPECT_NEAR(c.y, get_card_lane_y(g.tableau_y, j, 2, g.closed_card_seperation[4], g.open_card_seperation[4]),
                    kTol);
        // Depth falls with the index, so that a later card is drawn over the ones beneath it.
        EXPECT_EQ(c.depth, -j);
        EXPECT_NEAR(get_card_y(g, c.card_id), c.y, kTol);
    }
    for (int j = 0; j < 3; ++j) {
        const Card& c = card(g.foundation_list[1][j]);
        EXPECT_EQ(c.x, g.foundation_x[1]);
        EXPECT_EQ(c.y, g.deck_y);
        EXPECT_EQ(c.depth, -j);
    }
    EXPECT_EQ(get_card_x(g, 40), 0) << "a stock card is an id only";
    EXPECT_TRUE(card(g.tableau_list[4][0]).draw_shadow) << "the shadows are laid out with the cards";
}

struct WasteCase {
    int cards;
    // Counted in fan steps: of ten cards the lowest eight share the leftmost place, the ninth is
    // one step from the top card, and the tenth is the top card itself.
    std::vector<double> steps_left_of_top; // per waste card, bottom first
};

TEST_F(TableLayout, WasteFanUsesAtMostThreePlacesWithItsTopRightmost) {
    const WasteCase cases[] = {{1, {0}}, {2, {1, 0}}, {10, {2, 2, 2, 2, 2, 2, 2, 2, 1, 0}}};
    // The expected x takes no account of left_hand_coeff: the fan runs to the left in both hands.
    // The game is fetched inside the loops because each re-entry of the room makes a new one.
    for (bool left_handed : {false, true}) {
        reenter(ScreenOrientation::portrait, left_handed);
        for (const WasteCase& c : cases) {
            Board board;
            board.waste = cards_of(0, 0, c.cards);
            load(board);
            const Game& g = game();
            for (int i = 0; i < c.cards; ++i)
                EXPECT_NEAR(card(g.open_deck_list[i]).x, g.open_deck_x - c.steps_left_of_top[i] * g.open_deck_seperation,
                            kTol)
                    << c.cards << " cards, card " << i << (left_handed ? ", left-handed" : "");
        }
    }
}

TEST_F(TableLayout, RepositioningALaneRecomputesItsStepsAndRestsItsCards) {
    Board board;
    board.lanes[1] = cards_of(0, 3, 10);
    load(board);
    Game& g = game();
    EXPECT_EQ(get_current_highest_card_depth(g), -101) << "nothing moving";
    // An 1100 room allows 685 for a lane. Ten open and three closed cards need 9 x 66.67 + 3 x
    // 13.33 + 200 = 840 even with the closed step at its minimum, so both steps have to shrink.
    resize_room(1536, 1100);
    reposition_tableau(g, g.tableau_list[1], true);
    EXPECT_NEAR(g.closed_card_seperation[1], kCardH / 15, kTol);
    // The cards slide to their new places and rest there once the slide is over.
    for (int frame = 0; frame < 30; ++frame) rt().engine().run_frame(false);
    for (int j = 0; j < 13; ++j) {
        const Card& c = card(g.tableau_list[1][j]);
        EXPECT_NEAR(c.y, get_card_lane_y(g.tableau_y, j, 3, g.closed_card_seperation[1], g.open_card_seperation[1]),
                    kTol);
        EXPECT_EQ(c.depth, -j);
    }
}

// The same Game object is kept through the change, and the cards' x is checked without running a
// frame, so the mirroring must happen inside the call and not by a slide.
TEST_F(TableLayout, ChangingHandsMirrorsTheTableAtOnce) {
    Game& g = game();
    const double right_lane0 = g.tableau_x[0];
    set_playing_hand(rt(), true);
    EXPECT_TRUE(is_player_left_handed(rt()));
    EXPECT_NEAR(g.tableau_x[6], right_lane0, kTol);
    EXPECT_GT(g.tableau_x[0], g.tableau_x[1]) << "lane 0 is now rightmost";
    EXPECT_EQ(g.left_hand_coeff, -1) << "refreshed in portrait too";
    for (int i = 0; i < kLaneCount; ++i)
        for (Handle<Card> h : g.tableau_list[i]) EXPECT_NEAR(card(h).x, g.tableau_x[i], kTol);
    set_playing_hand(rt(), false);
    EXPECT_NEAR(g.tableau_x[0], right_lane0, kTol);
}

// ---- The game object's own drawing: empty piles, the stock, the Vegas marker ----

struct MarkerCase {
    int mode, draw_amount, passes;
    bool stock_empty;
    int expected; // 0 none, 1 the X, 2 the O
};

TEST_F(TableLayout, EmptyStockShowsTheVegasMarkerByPassesLeft) {
    // The rows follow one rule for modes 1 and 2: the X shows once passes reach draw_amount - 1.
    // Drawing three therefore shows the O at 0 and 1 passes and the X at 2, while drawing one
    // shows the X from the start. Mode 0 or a stock with cards shows neither.
    const MarkerCase cases[] = {
        {1, 1, 0, true, 1},  {1, 3, 0, true, 2},  {1, 3, 1, true, 2}, {1, 3, 2, true, 1},
        {2, 3, 2, true, 1},  {0, 1, 0, true, 0},  {1, 1, 0, false, 0},
    };
    for (const MarkerCase& c : cases) {
        set_setting_value(rt(), SettingKey::KLONDIKE_GAME_MODE, c.mode);
        Game& g = game();
        g.draw_card_amount = c.draw_amount;
        g.deck_pass_through = c.passes;
        // The rows share one game, whose stock earlier rows have emptied, so the row that wants a
        // stock has to put a card back.
        if (c.stock_empty) g.deck_list.clear();
        else if (g.deck_list.empty()) g.deck_list.push_back(51);
        engine().run_frame();
        int shown = 0;
        for (const RecordedDraw& d : backend().draws()) {
            if (d.sprite == m_marker_x) shown = 1;
            if (d.sprite == m_marker_o) shown = 2;
            if (d.sprite == m_marker_x || d.sprite == m_marker_o) {
                EXPECT_EQ(d.x, g.deck_x);
                EXPECT_DOUBLE_EQ(d.alpha, 0.5);
            }
        }
        EXPECT_EQ(shown, c.expected) << "mode " << c.mode << " draw " << c.draw_amount << " passes " << c.passes;
    }
}

// The table here is freshly dealt, with cards in the stock and every lane, so the twelve marks are
// drawn whether or not a pile is empty.
TEST_F(TableLayout, EmptyPileMarksStandUnderTheStockFoundationsAndLanes) {
    engine().run_frame();
    const Game& g = game();
    int marks = 0;
    for (const RecordedDraw& d : backend().draws()) {
        if (d.sprite != m_placeholder) continue;
        ++marks;
        const bool on_top_row = d.y == g.deck_y;
        EXPECT_TRUE(on_top_row || d.y == g.tableau_y);
    }
    EXPECT_EQ(marks, 1 + 4 + 7);
}

// ---- The game object's lists ----

TEST_F(TableLayout, DestroyingTheGameFreesEveryCardOnceEvenWithCardsInHand) {
    Game& g = game();
    ASSERT_EQ(engine().count<Card>(), 28) << "the dealt lanes; the stock holds ids only";
    // The hand holds the same handles as lane 6, so two cards are listed twice. The instance count
    // must still drop by just the game and its 1 + 2 + ... + 7 = 28 cards.
    g.touch_list = {g.tableau_list[6][5], g.tableau_list[6][6]};
    g.pressed = true;
    const int before = engine().instance_count();
    engine().destroy_all<Game>();
    EXPECT_EQ(engine().count<Card>(), 0);
    EXPECT_EQ(engine().instance_count(), before - 1 - 28);
}

// Entering the room again replaces the game object; 56 cards here would mean that the former
// table's cards had stayed behind.
TEST_F(TableLayout, LeavingTheRoomFreesTheCardsOfThatStayOnly) {
    go_to_room(rt(), game_room);
    EXPECT_EQ(engine().count<Game>(), 1);
    EXPECT_EQ(engine().count<Card>(), 28) << "the resumed table, not the old one as well";
    EXPECT_EQ(engine().count<Controls_Overlay>(), 1) << "the overlay outlives the entry";
    EXPECT_EQ(get_game_phase(rt()), GamePhase::dealt) << "the clock waits for the next move";
}

TEST_F(TableLayout, BoardRoundTripsThroughTheTable) {
    Board board;
    board.stock = {50, 51};
    board.waste = cards_of(40, 0, 3);
    board.foundations[2] = cards_of(26, 0, 2);
    board.lanes[0] = cards_of(0, 4, 2);
    board.draw_amount = 3;
    board.deck_pass_through = 1;
    game_load_board(game(), board);
    EXPECT_EQ(game_to_board(game()), board);
    // The two stock entries add nothing to this count, because a stock card is a bare id without a
    // Card instance.
    EXPECT_EQ(engine().count<Card>(), 3 + 2 + 6) << "the old table's cards are gone";
}

TEST_F(TableLayout, DrawAndTransferKeepTheOrderOfTheCards) {
    Board board;
    board.stock = {7, 8, 9};
    board.lanes[0] = cards_of(0, 0, 3);
    game_load_board(game(), board);
    Game& g = game();
    // Cards are drawn from the front of deck_list, so a board's stock is written with the next
    // card first.
    EXPECT_EQ(draw_from_deck(g), 7);
    EXPECT_EQ(g.deck_list, (std::vector<int>{8, 9}));
    g.deck_list.clear();
    EXPECT_EQ(draw_from_deck(g), -1) << "an empty stock gives no card";
    // The moved handles are copied out before the transfer, since the source lane shrinks during
    // it. The same handles must arrive in the same order, with no new cards made.
    const CardList moved{g.tableau_list[0][1], g.tableau_list[0][2]};
    transfer_cards(g.tableau_list[0], g.tableau_list[3], moved);
    EXPECT_EQ(g.tableau_list[3], moved);
    EXPECT_EQ(g.tableau_list[0].size(), 1u);
}

struct RevealCase {
    const char* what;
    bool lane;        // a lane, else a foundation
    bool last_down;   // the list's last card lies face down
    bool animate;
    bool revealed;
    std::int64_t points; // standard scoring: 5 for a lane card turned up with animation
};

// A reveal needs both a lane and a face-down last card; the return value says whether a card was
// turned. Points come only with the animated form, so turning a card up at once leaves the score
// at 0.
TEST_F(TableLayout, RevealTurnsUpOnlyAFaceDownLastLaneCard) {
    const RevealCase cases[] = {
        {"face-down lane top, animated", true, true, true, true, 5},
        {"face-down lane top, at once", true, true, false, true, 0},
        {"face-up lane top", true, false, true, false, 0},
        {"foundation", false, true, true, false, 0},
    };
    for (const RevealCase& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        (c.lane ? board.lanes[2] : board.foundations[2]) = cards_of(0, c.last_down ? 2 : 1, c.last_down ? 0 : 1);
        game_load_board(game(), board);
        // The score carries over from row to row and is cleared so that each row sees only its own
        // points.
        set_game_points(rt(), 0);
        CardList& list = c.lane ? game().tableau_list[2] : game().foundation_list[2];
        EXPECT_EQ(reveal_last_card_of_lane(game(), list, c.animate), c.revealed);
        // The last card ends face up if it was turned now or already lay that way.
        EXPECT_EQ(card(list.back()).face_up(), c.revealed || !c.last_down);
        EXPECT_EQ(get_game_points(rt()), c.points);
    }
}

} // namespace
} // namespace kl
