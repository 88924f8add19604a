/*
 * Tests the results windows that end a deal, and the timed reveal of scores, trophies and coins
 * inside them. EndWindows launches a game on a scripted backend that moves a fixed 10 ms per step,
 * so a test reaches a moment by counting steps. Reveal drives an EndGameReveal by hand against the
 * engine's curves and random source, with no window open, to check the timeline. The window tests
 * store results or win a deal, let the reveal run, then leave by button or key and check that
 * nothing stays behind to block the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "dialogs/window_challenge_completed.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/deal_animation.hpp"
#include "settings/statistics.hpp"
#include "ui/window_queries.hpp"
#include "board_notation.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

// Steps of exactly 10 ms, so the reveal's limits fall on whole steps.
constexpr std::int64_t kStepUs = 10000;

class EndWindows : public test::RuntimeTest {
protected:
    // The prompt is turned off before launch_game, since a language window opened at launch would
    // make the is_any_window_open checks fail. The 30 steps then give the launch 300 ms to settle.
    EndWindows() : RuntimeTest(Start::generated) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        window_language_set_prompt_status(rt(), false); // no language window over the room
        launch_game(rt());
        backend().set_step_us(kStepUs);
        steps(30);
    }
    // Frames are run undrawn by default. A test that reads the backend's recorded draws has to ask
    // for a drawn step first.
    void steps(int n, bool draw = false) {
        for (int i = 0; i < n; ++i) engine().run_frame(draw);
    }
    // The sample results of the developer keys, with the record flags given.
    void store_results(std::int64_t points, double seconds, std::int64_t moves, std::int64_t coins,
                       std::array<bool, 3> records = {true, true, true}) {
        set_temp_value_points(rt(), points);
        set_temp_value_time(rt(), static_cast<std::int64_t>(seconds_to_microseconds(seconds)));
        set_temp_value_moves(rt(), moves);
        set_temp_value_coin_earnings(rt(), coins);
        set_temp_best_score_achieved(rt(), records[0]);
        set_temp_best_time_achieved(rt(), records[1]);
        set_temp_best_moves_achieved(rt(), records[2]);
    }
    // Returns the first end-game window found, so it expects no other to be open. The reference is
    // good only until the window closes; look it up again after a step that may have closed it.
    window_end_game& open_end_window() {
        create_end_game_window(rt());
        return *engine().first<window_end_game>();
    }
    // Steps until the window's own time has reached t microseconds.
    void run_to(double t_us) {
        const int n = static_cast<int>(std::lround(t_us / kStepUs));
        steps(n);
    }
    // Press and release are set in separate steps, so the game sees each change in a frame of its
    // own. A click therefore also moves the clock on by 20 ms.
    void click(double x, double y) {
        backend().set_pointer(true, x, y);
        steps(1);
        backend().set_pointer(false, x, y);
        steps(1);
    }
};


// The reveal on its own, with linear row values so the counts are exact.
class Reveal : public EndWindows {
protected:
    // Rows are score, time in microseconds and moves. The middle row has no record, so one sample
    // covers rows with a trophy and a row without. Doubling stays at its default, which gives the
    // second coin wave: 192 ends as 384.
    RevealSetup sample(std::int64_t coins = 192) {
        RevealSetup s;
        s.values = {1015, 234650000, 139};
        s.records = {true, false, true};
        s.coin_earnings = coins;
        s.coin_frames = 12;
        s.trophy_frames = 12;
        return s;
    }
    // Replaces the row-value curve in the engine's own set, which each step reads. Call it before
    // the first step, or the early counts follow the original curve.
    void linear_values() {
        engine().curves().set_channel(curve_row_value, "value", CurveChannel{CurveChannel::Interp::linear, {{0, 0}, {1, 1}}});
    }
    // Advances the reveal to t microseconds from its start, in 10-ms steps.
    void advance(EndGameReveal& r, double& now, double t) {
        for (; now + kStepUs <= t + 1; now += kStepUs) r.step(kStepUs, engine().curves(), rt().random());
    }
};

TEST_F(Reveal, ElementsRowsTrophiesAndCoinsFollowTheTimeline) {
    linear_values();
    EndGameReveal r(sample());
    double now = 0;
    // Each start falls on the first step at or after its time; a part moves in the step it starts, so
    // the times below hold within one step.
    advance(r, now, 620000);
    EXPECT_TRUE(r.elements_rising()) << "Replay Deal arrives last, at 0.64 s";
    advance(r, now, 650000);
    EXPECT_FALSE(r.elements_rising());
    for (int i = 0; i < kRevealElements; ++i) EXPECT_NEAR(r.element_offset(i), 0, 1e-9) << i;
    advance(r, now, 760000);
    EXPECT_EQ(r.row(0).value_alpha, 0) << "the score starts counting at 0.77 s";
    // The step that ends at 0.77 s already counts, so by 1.06 s the row has run 30 steps, or 300
    // ms. That is 0.4 of its 750 ms, and 0.4 x 1015 = 406. The exact figure holds only with the
    // linear curve.
    advance(r, now, 770000 + 290000);
    EXPECT_EQ(r.row(0).value, 406) << "0.4 of the way";
    advance(r, now, 1520000);
    EXPECT_EQ(r.row(0).value, 1015);
    advance(r, now, 1760000);
    // 234650000 microseconds are 234.65 s, which is 3 minutes and 54.65 s.
    EXPECT_EQ(r.row(1).value_text, "03:54.65");
    EXPECT_EQ(r.row(2).value_text, "139");
    advance(r, now, 1960000);
    EXPECT_EQ(r.row(0).trophy_alpha, 0);
    advance(r, now, 2500000);
    EXPECT_GT(r.row(0).trophy_alpha, 0) << "a record row shows its trophy from 1.97 s";
    EXPECT_GT(r.row(2).trophy_alpha, 0) << "and from 2.41 s on the third row";
    EXPECT_EQ(r.row(1).trophy_alpha, 0) << "no record, no trophy";
    advance(r, now, 3000000);
    EXPECT_GT(r.row(2).badge_scale, 0);
    EXPECT_EQ(r.row(1).badge_alpha, 0);
    advance(r, now, 3110000);
    EXPECT_EQ(r.coin(0).time, 0) << "the first coin leaves at 3.12 s";
    EXPECT_EQ(r.earned_coins_text(), "+0");
    advance(r, now, 3130000);
    EXPECT_GT(r.coin(0).time, 0);
    advance(r, now, 4710000);
    EXPECT_EQ(r.earned_coins_value(), 192);
    EXPECT_EQ(r.coin_stage(), 1) << "the doubling wave begins at 4.72 s";
    advance(r, now, 6310000);
    EXPECT_EQ(r.earned_coins_value(), 384) << "twice the earnings, as the win credited";
    EXPECT_EQ(r.coin_stage(), 2);
    advance(r, now, 9000000);
    EXPECT_EQ(r.earned_coins_text(), "+384");
}

TEST_F(Reveal, CountingFiguresAndTheirTexts) {
    linear_values();
    RevealSetup s = sample(0);
    // Covers the edge cases of the texts: a score below zero, a time with a leading zero in its
    // seconds (75.03 s is 01:15.03), and no coins at all, which still shows a plus.
    s.values = {-75, 75030000, 3};
    s.right_to_left = true;
    EndGameReveal r(s);
    double now = 0;
    advance(r, now, 1200000);
    EXPECT_LT(r.row(0).value, 0);
    EXPECT_GT(r.row(0).value, -75) << "a negative score counts down from 0";
    advance(r, now, 8000000);
    EXPECT_EQ(r.row(0).value_text, "-75");
    EXPECT_EQ(r.row(1).value_text, "01:15.03");
    EXPECT_EQ(r.earned_coins_text(), "0+") << "right to left, the plus follows the number";
    // Halves round away from zero on both sides, so negative scores count in mirror image to
    // positive ones.
    EXPECT_EQ(round_nearest(2.5), 3);
    EXPECT_EQ(round_nearest(-2.5), -3);
}

TEST_F(Reveal, OneWaveOnlyStopsAtTheEarnings) {
    RevealSetup s = sample(192);
    s.doubling = false;
    EndGameReveal r(s);
    double now = 0;
    advance(r, now, 9000000);
    // Without doubling the stage stays 0 even after the coins have landed, so stage 0 alone does
    // not mean that the wave is still running.
    EXPECT_EQ(r.coin_stage(), 0);
    EXPECT_EQ(r.earned_coins_text(), "+192");
}

// The end-game window after a real win: records from the flags, coins as credited, buttons that only leave.
TEST_F(EndWindows, AfterAWinTheWindowShowsWhatWasCreditedAndTheNextDealIsPlayable) {
    set_setting_ending_animation(rt(), false);
    set_game_points(rt(), 300);
    set_game_moves(rt(), 80);
    set_game_time(rt(), 90000000);
    // Read before end_game, which credits the coins, so that the difference is what this win paid.
    // The games-played figure is read after end_game instead, so that a later change could come
    // only from leaving the window.
    const double coins_before = get_total_coins(rt());
    game_load_board(game(), test::won_board());
    end_game(rt());
    const double paid = get_total_coins(rt()) - coins_before;
    const double played = load_stat(rt(), kStatSectionNormalDraw1, StatKey::STAT_GAMES_PLAYED);
    steps(12);
    window_end_game* w = engine().first<window_end_game>();
    ASSERT_NE(w, nullptr) << "the delayer opened the window";
    EXPECT_TRUE(is_any_window_open(rt()));
    // 800 steps are 8 s, past the end of the second coin wave at 6.31 s, so the text has reached
    // its final sum.
    steps(800, false);
    EXPECT_EQ(w->reveal().earned_coins_text(), "+" + std::to_string(static_cast<long long>(paid)));
    steps(1, true);
    int badges = 0;
    // Each match adds 1. With three records the window draws the word six times, once as text and
    // once as shadow per row.
    for (const auto& d : backend().draws()) badges += d.kind == RecordedDraw::Kind::text && d.text == "HIGHSCORE";
    const auto& rec = w->reveal().setup().records;
    EXPECT_EQ(badges, 2 * (rec[0] + rec[1] + rec[2])) << "text and shadow per record row";
    backend().press_key(8);
    steps(1);
    backend().release_key(8);
    steps(30);
    EXPECT_TRUE(engine().any<window_end_game>()) << "the back key does not close it";
    // The id is kept because a new deal makes a new game object, and comparing ids needs no
    // pointer to the old one.
    const InstanceId old_game = game().id();
    click(engine().get(w->buttons()[0])->x, engine().get(w->buttons()[0])->y);
    steps(2);
    EXPECT_NE(game().id(), old_game);
    EXPECT_EQ(load_stat(rt(), kStatSectionNormalDraw1, StatKey::STAT_GAMES_PLAYED), played) << "no lose_game";
    EXPECT_FALSE(does_end_game_window_exist(rt()));
    EXPECT_FALSE(is_any_window_open(rt()));
}

// A new deal asked for while the win waits for its window (delayer or ending) leaves nothing behind.
TEST_F(EndWindows, ANewDealBeforeTheWindowOpensLeavesNothingBlocking) {
    for (bool ending : {false, true}) {
        SCOPED_TRACE(ending);
        set_setting_ending_animation(rt(), ending);
        game_load_board(game(), test::won_board());
        end_game(rt());
        // Both waits must end before the window opens. Without the ending animation it is up
        // within 12 steps of the win, as the test above relies on, so only 3 are run here.
        steps(ending ? 30 : 3);
        EXPECT_FALSE(engine().any<window_end_game>());
        backend().press_key('N');
        steps(1);
        backend().release_key('N');
        // 7 s leave time for a delayer or ending that outlived the deal to open its window late,
        // which the checks below would catch.
        steps(700);
        EXPECT_FALSE(does_end_game_window_exist(rt()));
        EXPECT_FALSE(is_any_window_open(rt()));
        steps(60);
    }
}

// Each button leads to its own deal: New Deal to a new deal, Replay Deal to the same deal from its start.
TEST_F(EndWindows, NewDealDealsAnewAndReplayDealReplaysTheDealFromItsStart) {
    struct Case {
        const char* name;
        int button;
        bool same_deal;
    } const cases[] = {{"new_deal", 0, false}, {"replay_deal", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The board is compared only once the deal has settled. The limit of 600 steps, or 6 s,
        // keeps a deal that never finishes from hanging the test. In the second case this start is
        // the deal that New Deal made in the first.
        for (int i = 0; i < 600 && is_card_deal_animation_playing(rt()); ++i) steps(1);
        const Board start = game_to_board(game());
        click(game().deck_x, game().deck_y); // the table moves on from its start
        steps(30);
        // Without a changed table, the later match with the start would prove nothing about Replay
        // Deal.
        ASSERT_NE(game_to_board(game()), start);
        store_results(1015, 234.65, 139, 192);
        window_end_game& w = open_end_window();
        // The buttons rise into place and Replay Deal arrives last, at 0.64 s. After 1 s they are
        // at rest, so the position read below is still right when the click lands.
        steps(100);
        auto* b = engine().get(w.buttons()[static_cast<std::size_t>(c.button)]);
        ASSERT_NE(b, nullptr);
        click(b->x, b->y);
        steps(2);
        for (int i = 0; i < 600 && is_card_deal_animation_playing(rt()); ++i) steps(1);
        steps(30);
        if (c.same_deal) EXPECT_EQ(game_to_board(game()), start) << "the same deal, from its start";
        else EXPECT_NE(game_to_board(game()), start) << "another deal";
    }
}

struct LeavePath {
    const char* name;
    int key; // developer key pressed with the window open, 0: the Replay Deal button
};

class LeavingTheEndWindow : public EndWindows, public ::testing::WithParamInterface<LeavePath> {};

// Whichever way the window is left, its sequence layers and title must go with it, not just the
// window object. Three steps are allowed for that.
TEST_P(LeavingTheEndWindow, LeavesNothingBlockingInput) {
    store_results(1015, 234.65, 139, 192);
    open_end_window();
    steps(100);
    if (GetParam().key) {
        backend().press_key(GetParam().key);
        steps(1);
        backend().release_key(GetParam().key);
    } else {
        auto* b = engine().get(engine().first<window_end_game>()->buttons()[1]);
        click(b->x, b->y);
    }
    steps(3);
    EXPECT_FALSE(does_end_game_window_exist(rt()));
    EXPECT_FALSE(is_any_window_open(rt()));
    EXPECT_FALSE(engine().any<SequenceLayer>());
    EXPECT_FALSE(engine().any<title_end_game>());
}

INSTANTIATE_TEST_SUITE_P(Paths, LeavingTheEndWindow,
                         ::testing::Values(LeavePath{"replay_button", 0}, LeavePath{"new_deal_key", 'N'},
                                           LeavePath{"replay_key", 'B'}, LeavePath{"orientation_key", '8'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndWindows, ChallengeWindowShowsTheSampleAndItsButtonsNeverSettle) {
    backend().press_key('W');
    steps(1);
    backend().release_key('W');
    auto* w = engine().first<window_challenge_completed>();
    ASSERT_NE(w, nullptr);
    // Both figures are read with the window already open, so the checks below cover its whole run
    // of 10 s and the way out through its button.
    const double coins = get_total_coins(rt());
    const double played = load_stat(rt(), kStatSectionNormalDraw1, StatKey::STAT_GAMES_PLAYED);
    steps(1000);
    EXPECT_EQ(w->reveal().row(0).value_text, "1015");
    EXPECT_EQ(w->reveal().row(1).value_text, "03:54.65");
    EXPECT_EQ(w->reveal().row(2).value_text, "139");
    // The sample runs a single wave here: 192 is not doubled as it is after a win.
    EXPECT_EQ(w->reveal().earned_coins_text(), "+192");
    for (int i = 0; i < 3; ++i) EXPECT_GT(w->reveal().row(i).badge_alpha, 0) << i;
    EXPECT_EQ(w->prizes().stage(), PrizeStage::done);
    EXPECT_EQ(get_total_coins(rt()), coins) << "the prizes are shown, never credited";
    backend().press_key(8);
    steps(1);
    backend().release_key(8);
    steps(5);
    // A fatal check, because w is used again below and would dangle if the back key had closed the
    // window.
    ASSERT_TRUE(engine().any<window_challenge_completed>());
    auto* b = engine().get(w->buttons()[0]);
    click(b->x, b->y);
    steps(2);
    EXPECT_EQ(load_stat(rt(), kStatSectionNormalDraw1, StatKey::STAT_GAMES_PLAYED), played);
    EXPECT_FALSE(is_any_window_open(rt()));
    EXPECT_FALSE(engine().any<challengecompleted_anim_black_bg>());
}

} // namespace
} // namespace kl
