/*
 * Plays the new-game window with simulated taps and keys in 10 ms frames, then checks what was
 * stored, paid and closed. The fixture launches a game and gives it an unfinished deal, so there
 * is something to settle. Tests open the window, tap at coordinates read from the live controls
 * and run enough frames for each animation before looking. Once the window may be gone, they ask
 * the engine and the stored values instead of the window reference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "dialogs/new_game_choice.hpp"
#include "dialogs/window_new_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "settings/statistics.hpp"
#include "ui/window_queries.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

constexpr std::int64_t kStepUs = 10000;

class NewGameWindow : public test::RuntimeTest {
protected:
    NewGameWindow() : RuntimeTest(Start::generated) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        window_language_set_prompt_status(rt(), false); // no language window over the room
        launch_game(rt());
        backend().set_step_us(kStepUs);
        steps(40);
        // A running deal worth 2 x 10 coins when abandoned.
        set_game_points(rt(), 140);
        set_game_phase(rt(), GamePhase::running);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine().run_frame(false);
    }
    // Returns with the slide finished, since 25 frames of 10 ms make 0.25 s. A tap made sooner can
    // meet a control that is still locked.
    window_new_game& open() {
        create_new_game_window(rt());
        steps(25); // past the 0.2-s slide
        return *engine().first<window_new_game>();
    }
    // Press and release each need a frame of their own: setting both before a single step would
    // overwrite the press before it was seen. A click therefore also moves time on by 20 ms.
    void click(double x, double y) {
        backend().set_pointer(true, x, y);
        steps(1);
        backend().set_pointer(false, x, y);
        steps(1);
    }
    void click(const Instance& control) { click(control.x, control.y); }
    void tap_section(int option, int section) {
        auto* s = engine().get(engine().first<window_new_game>()->option[option]);
        click(s->x + s->section_rel_x[section], s->y + s->switch_y_rel);
        steps(15); // past the knob and row animations
    }
    double played(std::string_view section) { return load_stat(rt(), section, StatKey::STAT_GAMES_PLAYED); }
    InstanceId game_id() { return get_game(rt())->id(); }
};

// A stored value has to land on an existing section even when it is out of range. Modes map to the
// section of the same number; draw amounts 1 and 3 map to 0 and 1.
TEST_F(NewGameWindow, InitialSectionsFollowTheStoredOptions) {
    EXPECT_EQ(draw_amount_initial_section(1), 0);
    EXPECT_EQ(draw_amount_initial_section(3), 1);
    EXPECT_EQ(draw_amount_initial_section(2), 1) << "anything but 1 shows Draw 3";
    EXPECT_EQ(game_mode_initial_section(2), 2);
    EXPECT_EQ(game_mode_initial_section(7), 0) << "a mode outside 0..2 shows Normal";
}

// Each choice, then New Deal: the running deal is settled under the old options, then the choice is stored.
TEST_F(NewGameWindow, NewDealSettlesOnceAndStoresTheChoice) {
    struct Case {
        int draw_section, mode_section;
        bool tick;
        int draw, mode;
    };
    // In the first row draw section 1 and mode section 0 must store draw amount 3 and mode 0. The
    // last two rows both choose mode 2, once with the box ticked and once without.
    const Case cases[] = {{1, 0, false, 3, 0}, {0, 1, false, 1, 1}, {1, 2, true, 3, 2}, {0, 2, false, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The previous case stored its own choice and started a new deal, so the starting state is
        // rebuilt here. Abandoning 140 points earns a share of 10, paid double, hence the +20
        // below.
        set_setting_value(rt(), SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, 1);
        set_setting_value(rt(), SettingKey::KLONDIKE_GAME_MODE, 0);
        set_klondike_game_completed(rt(), false);
        set_game_points(rt(), 140);
        const double coins = get_total_coins(rt()), level = get_total_level_points(rt());
        const double before = played(kStatSectionNormalDraw1);
        window_new_game& w = open();
        EXPECT_EQ(w.coin_text, "Current game:  +20");
        tap_section(0, c.draw_section);
        tap_section(1, c.mode_section);
        if (c.tick) click(*engine().get(w.tick_box));
        EXPECT_EQ(get_draw_amount(rt()), 1) << "nothing is written before New Deal";
        const InstanceId old_game = game_id();
        click(*engine().get(w.button[0]));
        steps(2);
        EXPECT_NE(game_id(), old_game) << "a new room entry";
        // This section belongs to draw 1 in normal mode. Storing the choice before settling would
        // count the deal under the new options and leave this figure unchanged.
        EXPECT_EQ(played(kStatSectionNormalDraw1), before + 1) << "settled once, under the old options";
        EXPECT_EQ(get_total_coins(rt()), coins + 20);
        EXPECT_EQ(get_total_level_points(rt()), level + 1);
        EXPECT_EQ(get_draw_amount(rt()), c.draw);
        EXPECT_EQ(get_game_mode_klondike(rt()), c.mode);
        EXPECT_TRUE(engine().any<window_new_game>()) << "the window closes over the new deal";
        steps(20);
        EXPECT_FALSE(engine().any<window_new_game>()) << "and goes when its slide ends";
        EXPECT_FALSE(is_any_window_open(rt()));
        steps(60);
    }
}

// Both switches are moved away from the stored options first, so reading 1 and 0 afterwards proves
// that Replay drops the choice.
TEST_F(NewGameWindow, ReplaySettlesOnceAndKeepsTheStoredOptions) {
    window_new_game& w = open();
    tap_section(0, 1);
    tap_section(1, 1);
    const double before = played(kStatSectionNormalDraw1);
    click(*engine().get(w.button[1]));
    steps(2);
    EXPECT_EQ(played(kStatSectionNormalDraw1), before + 1);
    EXPECT_EQ(get_draw_amount(rt()), 1);
    EXPECT_EQ(get_game_mode_klondike(rt()), 0);
    steps(20);
    EXPECT_FALSE(is_any_window_open(rt()));
}

// The win is settled inside end_game, so the baselines are read after it; New Deal must then add
// no game, coins or level points.
TEST_F(NewGameWindow, AFinishedDealIsNotSettledAgain) {
    end_game(rt());
    const double won_played = played(kStatSectionNormalDraw1);
    const double coins = get_total_coins(rt()), level = get_total_level_points(rt());
    window_new_game& w = open();
    EXPECT_EQ(w.coin_text, "You completed this deal");
    click(*engine().get(w.button[0]));
    steps(2);
    EXPECT_EQ(played(kStatSectionNormalDraw1), won_played);
    EXPECT_EQ(get_total_coins(rt()), coins);
    EXPECT_EQ(get_total_level_points(rt()), level);
}

TEST_F(NewGameWindow, CloseIsLockedDuringTheSlideAndTheBackKeyCloses) {
    // Skips open() in order to tap early: two frames are 20 ms into a 200 ms slide. The 30 frames
    // after the tap leave ample time to close, so a window still present shows the tap was
    // ignored, not postponed.
    create_new_game_window(rt());
    steps(2);
    window_new_game& w = *engine().first<window_new_game>();
    auto* close = engine().get(w.close_button);
    click(*close);
    steps(30);
    EXPECT_TRUE(engine().any<window_new_game>()) << "locked while the window slides in";
    backend().press_key(8);
    steps(1);
    backend().release_key(8);
    steps(30);
    EXPECT_FALSE(engine().any<window_new_game>());
    EXPECT_EQ(get_draw_amount(rt()), 1);
    EXPECT_FALSE(is_any_window_open(rt()));
}

TEST_F(NewGameWindow, VegasPlusRaisesTheRowsAndShowsTheTickBox) {
    window_new_game& w = open();
    // Read before the first tap, because the raises of 20 and 40 and the later return are measured
    // from these resting positions.
    const auto normal = w.option_rel_y;
    auto* tick = engine().get(w.tick_box);
    EXPECT_EQ(tick->image_alpha, 0);
    tap_section(1, 2);
    EXPECT_DOUBLE_EQ(w.option_rel_y[0], normal[0] - 20);
    EXPECT_DOUBLE_EQ(w.option_rel_y[1], normal[1] - 40);
    EXPECT_EQ(tick->image_alpha, 1);
    tap_section(1, 0);
    EXPECT_DOUBLE_EQ(w.option_rel_y[1], normal[1]);
    EXPECT_EQ(tick->image_alpha, 0);
}

// A tap released anywhere over the last section or in the switch's right margin, to its last fraction of
// a pixel, leaves the selection on a section of the switch: New Deal then reads a real option.
TEST_F(NewGameWindow, ATapInTheRightMarginOfASwitchSelectsNoSectionPastTheEnd) {
    window_new_game& w = open();
    for (int option = 0; option < 2; ++option) {
        SCOPED_TRACE(option);
        auto* s = engine().get(w.option[option]);
        const int last = s->total_options - 1;
        const double cx = s->x + s->switch_x_rel;
        const double last_centre = cx + s->section_rel_x[static_cast<std::size_t>(last)];
        const double right_edge = cx + s->switch_width / 2;
        const double y = s->y + s->switch_y_rel;
        click(last_centre, y);
        steps(15); // past the knob and row animations
        ASSERT_EQ(s->enabled_option_index, last);
        // From the middle of the last section to the edge, in eighths of a pixel: no tap changes anything.
        for (double px = std::floor(last_centre); px < right_edge; px += 0.125) {
            // Eighths are exact in binary, so px gathers no rounding error however many taps the
            // loop makes.
            click(px, y);
            ASSERT_EQ(s->enabled_option_index, last) << px;
        }
    }
}

// A row animation whose curve never reaches 1 still ends when its time is up.
TEST_F(NewGameWindow, RowAnimationEndsWhenItsTimeIsUp) {
    // With a curve ending at 0.97, an animation that waits for the value 1 would play on for good,
    // and one that stops at the last curve value would leave the row short. The exact comparison
    // below rules out both.
    engine().curves().set_channel(curve_options_row, "movement",
                                  CurveChannel{CurveChannel::Interp::linear, {{0, 0}, {1, 0.97}}});
    window_new_game& w = open();
    tap_section(1, 2);
    EXPECT_FALSE(is_option_vegas_cum_animation_playing(rt()));
    EXPECT_DOUBLE_EQ(w.option_rel_y[0], w.option_rel_y_vegas[0]);
}

} // namespace
} // namespace kl
