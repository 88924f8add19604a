/*
 * Plays auto-complete on a headless engine from hand-built tables and checks when it is ready,
 * which cards it moves, how it keeps time and how it stops. A test builds a Board, start() deals
 * it with a given number of moves already made, and auto_complete() then creates an object that
 * works as frames are run. The outcome is read from the history, the points, the game phase and
 * the log. Time passes only through run_frame, so the frame counts in the tests are durations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/auto_complete.hpp"
#include "core/card_input.hpp"
#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "screen/auto_complete_button.hpp"
#include "screen/card_animation.hpp"
#include "board_notation.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using namespace test;

class AutoComplete : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Each frame lasts 10 ms, which the frame counts below rely on: 20 frames are 200 ms.
        // Another step would shift the wiggle and fade checks.
        backend().set_step_us(10000);
        set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_ENDING_ANIMATION, 0);
    }
    // Writes the mode before the deal begins and runs one frame, so a test starts counting its own
    // frames after that one.
    void start(const Board& board, int moves, int mode = mode_standard) {
        set_setting_value(rt(), SettingKey::KLONDIKE_GAME_MODE, mode);
        start_game_with(board);
        begin_deal(rt(), moves);
        engine().run_frame(false);
    }
    // Frames until the auto-complete object is gone; false if it is still there after max frames.
    bool run_to_end(int max = 2000) {
        // The default limit of 2000 frames is 20 seconds of engine time. The check after the loop
        // covers an object that goes away in the very last frame. The result is also true if
        // auto-complete never started, so tests check the outcome as well.
        for (int i = 0; i < max; ++i) {
            if (!is_auto_complete_running(rt())) return true;
            engine().run_frame(false);
        }
        return !is_auto_complete_running(rt());
    }
};

TEST_F(AutoComplete, ReadyOnceFortyMovesWereMadeAndEveryCardLiesFaceUpInTheLanes) {
    struct Case {
        const char* name;
        int moves;
        int stock, waste; // cards left there (taken from the kings)
        bool face_down;   // one face-down card under a lane's run
        bool ready;
    };
    // The first two rows stand on either side of the limit of 40. The others have 400 moves, so
    // that only the misplaced or hidden card can hold readiness back.
    const Case cases[] = {
        {"39 moves", 39, 0, 0, false, false},
        {"40 moves", 40, 0, 0, false, true},
        {"a card in the stock", 400, 1, 0, false, false},
        {"a card in the waste", 400, 0, 1, false, false},
        {"one face-down card", 400, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh start, or the log line of the "40 moves" case could be found by
        // the cases after it. The calls stay paired with the SetUp and TearDown that GoogleTest
        // itself makes around the body.
        TearDown();
        SetUp();
        Board b = near_won({5, 5, 5, 5});
        if (c.stock) {
            // The card is moved, not copied, so the table still holds 52. The stock takes just the
            // id, while the waste below takes the whole card.
            b.stock.push_back(b.lanes[0].front().id);
            b.lanes[0].erase(b.lanes[0].begin());
        }
        if (c.waste) {
            b.waste.push_back(b.lanes[1].front());
            b.lanes[1].erase(b.lanes[1].begin());
        }
        if (c.face_down) b.lanes[2].front().orientation = D;
        start(b, c.moves);
        EXPECT_EQ(check_for_auto_completion(rt()), c.ready);
        EXPECT_EQ(rt().log().contains("Game Ready for Auto Complete"), c.ready);
    }
}

TEST_F(AutoComplete, PlaysEveryRemainingCardToTheFoundationsAndWins) {
    struct Case {
        int mode;
        int points_per_card;
    };
    for (const Case& c : {Case{mode_standard, 10}, Case{mode_vegas, 5}}) {
        TearDown();
        SetUp();
        const std::array<int, 4> tops{10, 12, 9, 13};
        // 52 - 44 = 8 cards are left, worth 80 points in standard mode and 40 in Vegas mode.
        const int left = 52 - (10 + 12 + 9 + 13);
        start(near_won(tops), 40, c.mode);
        const std::int64_t points_before = get_game_points(rt());
        auto_complete(rt());
        // The second call must change nothing while the first is at work, hence the count of one
        // below.
        auto_complete(rt());
        EXPECT_EQ(engine().count<kln_Auto_Complete>(), 1);
        EXPECT_FALSE(is_card_touch_enabled(rt()));
        ASSERT_TRUE(run_to_end());
        EXPECT_TRUE(check_for_game_completion(game()));
        ASSERT_EQ(static_cast<int>(game().history.size()), left);
        // The index of the last move counts from zero, so it is 7 after 8 moves.
        EXPECT_EQ(game().history_last_move, left - 1);
        for (const std::string& entry : game().history) {
            const std::optional<HistoryStep> step = parse_history_step(entry);
            ASSERT_TRUE(step) << entry;
            EXPECT_TRUE(lane_index(step->from) && foundation_index(step->to)) << entry;
            EXPECT_EQ(step->card_count, 1) << entry;
        }
        EXPECT_EQ(get_game_points(rt()) - points_before, c.points_per_card * left) << "the clock never ran: no time bonus";
        EXPECT_EQ(get_game_moves(rt()), 40 + left);
        EXPECT_EQ(get_game_phase(rt()), GamePhase::ended);
        EXPECT_TRUE(rt().log().contains("Destroy Auto Complete object"));
    }
}

TEST_F(AutoComplete, TheLowerLaneGoesFirst) {
    // Both kings can be played at once, so only the order of the lanes decides which goes first.
    Board b = foundations_up_to({12, 12, 13, 13});
    b.lanes[4] = {{card(13, Suit::clubs), U}};
    b.lanes[1] = {{card(13, Suit::diamonds), U}};
    start(b, 40);
    auto_complete(rt());
    engine().run_frame(false);
    ASSERT_EQ(game().history.size(), 1u);
    EXPECT_EQ(game().history[0].substr(0, 3), "T1|");
}

TEST_F(AutoComplete, EachMoveWaitsForTheAnimationsOfTheLastAndSlidesIn70Milliseconds) {
    start(near_won({12, 12, 12, 12}), 40);
    play_card_animation_wiggle(game(), CardList{game().tableau_list[3].back()});
    auto_complete(rt());
    // 19 frames are 190 ms, just before the wiggle ends. The two frames after the check reach 210
    // ms, by which time the first move has to be made.
    for (int i = 0; i < 19; ++i) engine().run_frame(false);
    EXPECT_TRUE(game().history.empty()) << "the wiggle is still playing";
    engine().run_frame(false);
    engine().run_frame(false);
    ASSERT_EQ(game().history.size(), 1u);
    std::vector<std::int64_t> limits;
    engine().for_each<card_animation_basic>([&](card_animation_basic& a) { limits.push_back(a.anim_time_lim()); });
    // With no slides the loop below would pass without having checked anything, so the test is
    // reported as skipped instead.
    if (limits.empty()) GTEST_SKIP() << "the table layout starts no slides yet";
    for (std::int64_t limit : limits) EXPECT_EQ(limit, kAutoCompleteSlideUs);
}

// However auto-complete was started (the button's press, or the developer key that calls it directly),
// the offered button is on its way out by the time the deal is won and gone once its fade ends.
TEST_F(AutoComplete, TheButtonIsGoneOnceTheWinIsSettled) {
    for (bool by_press : {true, false}) {
        TearDown();
        SetUp();
        start(near_won({11, 11, 11, 11}), 40);
        check_for_end_game(rt());
        // 200 ms for the button to fade in; the check of image_alpha confirms that it is fully
        // shown before it is pressed.
        for (int i = 0; i < 20; ++i) engine().run_frame(false);
        const button_auto_complete& b = must(engine().first<button_auto_complete>());
        ASSERT_EQ(b.image_alpha, 1);
        if (by_press) {
            // The press needs a frame of its own. The release is seen by the frame after the if,
            // which both ways of starting share.
            backend().set_pointer(true, b.x, b.y);
            engine().run_frame(false);
            backend().set_pointer(false, b.x, b.y);
        } else {
            auto_complete(rt());
        }
        engine().run_frame(false);
        ASSERT_TRUE(is_auto_complete_running(rt()) || get_game_phase(rt()) == GamePhase::ended) << by_press;
        ASSERT_TRUE(run_to_end());
        ASSERT_EQ(get_game_phase(rt()), GamePhase::ended);
        EXPECT_FALSE(is_auto_complete_button_offered(rt())) << by_press;
        // At the win the button is just no longer offered and may still be fading; another 200 ms
        // have to be enough for it to be gone.
        for (int i = 0; i < 20; ++i) engine().run_frame(false);
        EXPECT_FALSE(engine().any<button_auto_complete>()) << by_press;
    }
}

// Key K while auto-complete runs: the deal is settled, so auto-complete stops without another move.
TEST_F(AutoComplete, StopsWithoutAMoveOnceTheGameHasEnded) {
    start(near_won({10, 10, 10, 10}), 40);
    auto_complete(rt());
    engine().run_frame(false);
    // One of the 12 remaining cards has been played, so 11 moves are still possible when the game
    // is ended. The count has to stay at one.
    ASSERT_EQ(game().history.size(), 1u);
    end_game(rt());
    EXPECT_TRUE(run_to_end(50));
    EXPECT_EQ(game().history.size(), 1u);
    EXPECT_FALSE(does_saved_game_exist(rt())) << "the won deal is not written back";
}

// A table no legal play reaches (a damaged save): the last cards of the lanes fit no foundation.
TEST_F(AutoComplete, StopsWhenNoMoveIsLeftInsteadOfLockingTheGame) {
    Board b = foundations_up_to({11, 11, 11, 11});
    // Each foundation ends at the jack and waits for a queen, but every queen lies under the king
    // of its suit, so no top card fits.
    for (int s = 0; s < 4; ++s)
        b.lanes[s] = {{card(12, static_cast<Suit>(s)), U}, {card(13, static_cast<Suit>(s)), U}};
    start(b, 40);
    auto_complete(rt());
    ASSERT_TRUE(run_to_end(50));
    EXPECT_TRUE(rt().log().contains("no move found"));
    EXPECT_NE(get_game_phase(rt()), GamePhase::ended);
    EXPECT_TRUE(is_card_touch_enabled(rt()));
}

} // namespace
} // namespace kl
