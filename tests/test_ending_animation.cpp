/*
 * Follows a won table through its ending, frame by frame: starting it creates a delayer, the
 * delayer gives way to the waterfall, and the waterfall opens the end-game window after a time or
 * at a press. The tests read the waterfall's card records, the engine's live objects, the
 * runtime's log and the backend's recorded draws. Each frame advances the clock by a fixed step,
 * so time limits become frame counts. Tests that loop over cases call SetUp again to start each
 * one afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/ending_animation.hpp"
#include "board_notation.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

// Steps of exactly 10 ms, so that microsecond limits fall on whole steps.
constexpr std::int64_t kStepUs = 10000;

// A won table at rest with the clock primed; frames are counted one by one.
class KingWaterfall : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        backend().set_step_us(kStepUs);
        engine().run_frame(false);
    }
    // Sets the phase straight to ended instead of calling end_game, so no ending and no window
    // start until the test asks for them.
    Game& win_table(const Board& board = test::won_board()) {
        Game& game = start_game_with(board);
        set_game_phase(rt(), GamePhase::ended);
        return game;
    }
    void steps(int n, bool draw = false) {
        for (int i = 0; i < n; ++i) engine().run_frame(draw);
    }
    kln_anim_king_waterfall* waterfall() { return engine().first<kln_anim_king_waterfall>(); }
    // Starts the ending and steps until the waterfall exists; its own first step is the next frame.
    kln_anim_king_waterfall& start_waterfall() {
        // Has no effect when the ending already runs. The loop gives up after 1000 steps, 10 s of
        // test time, so a waterfall that fails to appear cannot hang the test.
        start_ending_animation(rt());
        for (int i = 0; i < 1000 && !waterfall(); ++i) steps(1);
        return test::must(waterfall());
    }
    // Takes two frames, one down and one up, because a press is the change from up to down: with
    // the pointer left down, the next call would not count as a new press.
    void press() {
        backend().set_pointer(true, 5, 5);
        steps(1);
        backend().set_pointer(false, 5, 5);
        steps(1);
    }
    int windows() { return engine().count<window_end_game>(); }
    int log_count(const std::string& line) {
        const auto& lines = rt().log().lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(KingWaterfall, StartsAfterTheAnimationTimeAndATenth) {
    struct Case {
        double animation_speed_us;
        // Animation time plus 100 ms, in 10 ms steps: 300000 us gives (300000 + 100000) / 10000 =
        // 40, and a zero animation time still leaves the tenth, 10 steps.
        int steps_to_start; // the delayer creates the waterfall in this step
    };
    const Case cases[] = {{100000, 20}, {300000, 40}, {0, 10}};
    for (const Case& c : cases) {
        SetUp();
        win_table();
        set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_ANIMATION_SPEED, c.animation_speed_us);
        start_ending_animation(rt());
        EXPECT_TRUE(is_ending_animation_playing(rt()));
        steps(c.steps_to_start - 1);
        EXPECT_FALSE(waterfall()) << c.animation_speed_us;
        steps(1);
        EXPECT_TRUE(waterfall()) << c.animation_speed_us;
        // The delayer goes in the same step that brings the waterfall, and the ending counts as
        // playing across the handover.
        EXPECT_FALSE(engine().any<kln_ending_animation_delayer>());
        EXPECT_EQ(waterfall()->depth, kWaterfallDepth);
        EXPECT_TRUE(is_ending_animation_playing(rt()));
    }
}

TEST_F(KingWaterfall, StartingTwiceRunsOneEnding) {
    win_table();
    start_ending_animation(rt());
    start_ending_animation(rt());
    EXPECT_EQ(engine().count<kln_ending_animation_delayer>(), 1);
    start_waterfall();
    start_ending_animation(rt()); // the developer key while the waterfall runs
    steps(100);
    EXPECT_EQ(engine().count<kln_anim_king_waterfall>(), 1);
    EXPECT_FALSE(engine().any<kln_ending_animation_delayer>());
    EXPECT_EQ(log_count("Started ending animation"), 1);
}

TEST_F(KingWaterfall, WinningMoveStartsTheEndingOnlyWhenItsSettingIsOn) {
    win_table();
    end_game(rt());
    // With the setting on, the window has to wait for the waterfall; with it off, end_game opens
    // the window itself.
    EXPECT_TRUE(engine().any<kln_ending_animation_delayer>());
    EXPECT_FALSE(does_end_game_window_exist(rt()));

    SetUp();
    win_table();
    set_setting_ending_animation(rt(), false);
    end_game(rt());
    EXPECT_FALSE(is_ending_animation_playing(rt()));
    EXPECT_TRUE(does_end_game_window_exist(rt()));
}

// Each pile's cards leave king first; the piles take turns from foundation 3 down to foundation 0.
TEST_F(KingWaterfall, CardsLeaveKingsFirstAtAQuickeningPace) {
    // The swaps leave every pile with a suit other than the one it had, so the check below fails
    // if the card order comes from a fixed list of suits instead of the piles.
    Board board = test::won_board();
    std::swap(board.foundations[0], board.foundations[3]); // spades, clubs, hearts, diamonds
    std::swap(board.foundations[1], board.foundations[2]);
    std::swap(board.foundations[2], board.foundations[3]); // spades, hearts, diamonds, clubs
    const Game& game = win_table(board);
    const Suit pile_suit[4] = {Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs};
    kln_anim_king_waterfall& fall = start_waterfall();
    for (int i = 0; i < kWaterfallCardCount; ++i) {
        // Card 5, for example, comes from pile 3 - 5 % 4 = 2, which holds diamonds, and is one
        // rank below the king: 5 / 4 = 1.
        const int pile = 3 - i % 4;
        EXPECT_EQ(fall.card(i).card_sprite_index, test::card(kKing - i / 4, pile_suit[pile])) << "card " << i;
        EXPECT_DOUBLE_EQ(fall.card(i).points.front().x, game.foundation_x[pile]) << "card " << i;
        EXPECT_DOUBLE_EQ(fall.card(i).points.front().y, game.deck_y) << "card " << i;
    }

    // Card 0 moves in the first step, card 1 is released in step 62; then one card every (interval)
    // steps, for (count) cards.
    const std::pair<int, int> paces[] = {{62, 4}, {47, 4}, {35, 4}, {26, 4}, {20, 4}, {15, 4}, {14, 27}};
    // The sum starts from 0, not from card 0's step 1, so card 1 falls on step 62 and card 2 on
    // 124. The blocks add 248, 188, 140, 104, 80, 60 and 378 steps, 1198 in all.
    std::vector<int> expected{1};
    int step_of_release = 0;
    for (auto [interval, count] : paces)
        for (int k = 0; k < count; ++k) expected.push_back(step_of_release += interval);
    ASSERT_EQ(expected.size(), 52u);
    EXPECT_EQ(expected.back(), 1198);

    std::vector<int> released;
    for (int step = 1; step <= 1300; ++step) {
        // Until the first release -1 takes the place of the index, so card 0 is noted in step 1
        // even if end_index already reads 0. The loop runs past 1198 to catch a release too many.
        const int before = released.empty() ? -1 : fall.end_index();
        steps(1);
        if (fall.end_index() == before) continue;
        released.push_back(step);
        // A card released in a step also moves in it.
        EXPECT_EQ(fall.card(fall.end_index()).card_total_frames(), 1) << "step " << step;
    }
    EXPECT_EQ(released, expected);
}

TEST_F(KingWaterfall, CardsFallBounceAndRunOffTheSide) {
    struct Case {
        ScreenOrientation orientation;
        bool left_handed;
        double x_speed; // of the first four cards
        double y_acc;
    };
    const Case cases[] = {
        {ScreenOrientation::portrait, false, 8, 4},
        {ScreenOrientation::portrait, true, -8, 4},
        {ScreenOrientation::landscape, false, 10, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        const Game& game = win_table();
        set_screen_orientation(rt(), c.orientation);
        set_setting_value(rt(), SettingKey::SETTING_GLOBAL_LEFTY, c.left_handed);
        kln_anim_king_waterfall& fall = start_waterfall();
        EXPECT_EQ(fall.y_acc(), c.y_acc);
        const double base = std::abs(c.x_speed);
        for (int i = 0; i < kWaterfallCardCount; ++i) {
            const WaterfallCard& card = fall.card(i);
            if (i < 4) {
                EXPECT_EQ(card.x_speed, c.x_speed) << "card " << i;
            }
            // Cards after the first four stay within 2 of the base speed: 6 to 10 in portrait, 8
            // to 12 in landscape.
            EXPECT_GE(std::abs(card.x_speed), base - 2) << "card " << i;
            EXPECT_LE(std::abs(card.x_speed), base + 2) << "card " << i;
            // A faster card bounces lower: speed 6 keeps 0.875 of its landing speed, 8 keeps
            // 0.8375, 10 keeps 0.8 and 12 keeps 0.7625.
            EXPECT_NEAR(card.y_bounce_ratio, 0.8 + (1 - (std::abs(card.x_speed) - 6) / 4) * 0.075, 1e-12);
        }

        steps(2);
        const auto& pts = fall.card(0).points;
        ASSERT_EQ(pts.size(), 3u);
        EXPECT_DOUBLE_EQ(pts[1].x, game.foundation_x[3] + c.x_speed);
        // The downward speed starts at 10 and gains y_acc before the card moves, so portrait falls
        // 14 and then 18, landscape 12 and then 14. The first point is the resting place on the
        // foundation, which makes three points after two steps.
        EXPECT_DOUBLE_EQ(pts[1].y, game.deck_y + 10 + c.y_acc);
        EXPECT_DOUBLE_EQ(pts[2].y, pts[1].y + 10 + 2 * c.y_acc);

        // The first bounce: the card lands on the bottom line and rises with a share of its speed.
        const double bottom = engine().room_height() - 100; // half the stand-in card's height
        while (fall.card(0).points.back().y < bottom && fall.card(0).points.size() < 500) steps(1);
        const auto& fell = fall.card(0).points;
        ASSERT_GE(fell.size(), 3u);
        // The landing step is cut short at the bottom line, so its recorded distance is too small
        // to give the speed. The last full step before it plus one more y_acc does, which needs
        // three points.
        const double landing_speed = fell.end()[-2].y - fell.end()[-3].y + c.y_acc;
        EXPECT_DOUBLE_EQ(fell.back().y, bottom);
        EXPECT_DOUBLE_EQ(fall.card(0).y_speed, -landing_speed * fall.card(0).y_bounce_ratio);
        steps(1);
        EXPECT_LT(fall.card(0).points.back().y, bottom) << "it rises again";
    }
}

TEST_F(KingWaterfall, ACardOffTheSideStopsAndTheStartMovesOn) {
    win_table();
    kln_anim_king_waterfall& fall = start_waterfall();
    steps(1198 + 600);
    EXPECT_EQ(fall.start_index(), kWaterfallCardCount) << "every card has left the screen";
    const double half_room = engine().room_width() / 2;
    for (int i = 0; i < kWaterfallCardCount; ++i) {
        const TrailPoint last = fall.card(i).points.back();
        // Measuring from the middle of the room tests both sides at once: x has to lie between -72
        // and the room width plus 72. The step that would cross that line is not recorded, as
        // adding x_speed once more shows.
        EXPECT_LT(std::abs(last.x - half_room), half_room + 72) << "card " << i << " was recorded on screen only";
        EXPECT_GE(std::abs(last.x + fall.card(i).x_speed - half_room), half_room + 72) << "card " << i;
    }
    const std::size_t frames = fall.card(51).points.size();
    steps(10);
    EXPECT_EQ(fall.card(51).points.size(), frames) << "nothing moves any more";
    EXPECT_TRUE(is_ending_animation_playing(rt())) << "the waterfall never ends by itself";
}

TEST_F(KingWaterfall, WindowOpensOnceFiveSecondsAfterTheWaterfallBegan) {
    win_table();
    kln_anim_king_waterfall& fall = start_waterfall();
    // 5 s of 10-ms steps, while the cards are still leaving (the last goes in step 1198).
    steps(499);
    EXPECT_EQ(windows(), 0);
    steps(1);
    EXPECT_EQ(windows(), 1);
    // By step 500 only cards 0 to 9 are out: card 9 goes in step 471 and card 10 in step 506.
    EXPECT_LT(fall.end_index(), kWaterfallCardCount - 1) << "the waterfall goes on under the window";
    steps(50);
    press();
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(log_count("End-game window opened"), 1);
}

TEST_F(KingWaterfall, APressOpensTheWindowAtOnce) {
    win_table();
    start_waterfall();
    steps(100);
    backend().set_pointer(true, 5, 5);
    steps(1);
    EXPECT_EQ(windows(), 1);
    backend().set_pointer(false, 5, 5);
    steps(1);
    press();
    // Passes both the five-second mark and the last release, so the timer is shown not to open a
    // second window after a press already did.
    steps(1400);
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(log_count("End-game window opened"), 1);
    EXPECT_TRUE(waterfall()) << "it keeps running under the window";
}

TEST_F(KingWaterfall, TrailsGrowOnOneSurfaceAndAreRebuiltWhenLost) {
    win_table();
    kln_anim_king_waterfall& fall = start_waterfall();
    steps(130, true);
    const int surface = fall.surface();
    ASSERT_TRUE(backend().surface_exists(surface));
    auto draws_on = [&](int target) {
        return std::count_if(backend().draws().begin(), backend().draws().end(), [&](const RecordedDraw& d) {
            return d.kind == RecordedDraw::Kind::sprite && d.target == target;
        });
    };
    // Counts the last frame's draws: each card from start_index to end_index adds one picture, and
    // the older ones are already on the surface. After 130 steps cards 0, 1 and 2 are out,
    // released in steps 1, 62 and 124.
    EXPECT_EQ(draws_on(surface), fall.end_index() - fall.start_index() + 1) << "the newest pictures only";
    EXPECT_EQ(fall.end_index(), 2);

    // With the surface gone the trail can come only from the recorded points, so the next drawn
    // frame puts them all on a new one, each card's starting place included.
    engine().gfx().lose_all_surfaces();
    steps(1, true);
    ASSERT_NE(fall.surface(), surface);
    long trail = 0;
    for (int i = 0; i <= fall.end_index(); ++i) trail += static_cast<long>(fall.card(i).points.size());
    EXPECT_EQ(draws_on(fall.surface()), trail) << "every recorded position of every released card";
    steps(1, true);
    EXPECT_EQ(fall.surface(), backend().draws().back().surface);
}

TEST_F(KingWaterfall, LeavingTheRoomMidWaterfallLeavesNothingBehind) {
    launch_game(rt());
    game_load_board(game(), test::won_board());
    end_game(rt());
    kln_anim_king_waterfall& fall = start_waterfall();
    steps(300, true);
    const int surface = fall.surface();
    ASSERT_TRUE(backend().surface_exists(surface));

    go_to_room(rt(), game_room);
    // The room changes at the end of a frame, so one frame has to run before the checks.
    steps(1, true);
    EXPECT_FALSE(is_ending_animation_playing(rt()));
    EXPECT_FALSE(backend().surface_exists(surface));
    steps(1500);
    EXPECT_EQ(windows(), 0) << "the gone waterfall opens no window";

    // Left while its delayer still waits: no waterfall follows.
    start_ending_animation(rt());
    go_to_room(rt(), game_room);
    steps(100);
    EXPECT_FALSE(is_ending_animation_playing(rt()));
}

} // namespace
} // namespace kl
