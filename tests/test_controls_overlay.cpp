/*
 * Drives the game on a headless backend, one fixed step at a time with a scripted pointer, and
 * checks the control bars, the figures, buttons and panels on them, and the rebuild after a device
 * turn. A shared fixture registers art and curves, launches the game and waits out the deal, so a
 * test body starts on a still table in portrait. Tests then call game functions or press points on
 * the screen, advance a counted number of steps, and read the live objects' public state. Step
 * counts stand for durations, so most expectations depend on the step length and on the linear
 * curves set in the fixture. Objects belong to the engine and are replaced when the room is
 * rebuilt, so references to them must be fetched again after that.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "screen/auto_complete_button.hpp"
#include "screen/bottom_bar.hpp"
#include "screen/button_main_hint.hpp"
#include "screen/card_animation.hpp"
#include "screen/control_actions.hpp"
#include "services/game_services.hpp"
#include "screen/info_panel.hpp"
#include "core/auto_complete.hpp"
#include "dialogs/window_end_game.hpp"
#include "dialogs/window_new_game.hpp"
#include "platform/device.hpp"
#include "core/card_input.hpp"
#include "ui/global_window.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"
#include "dialogs/rate_prompt.hpp"
#include "screen/controls_overlay.hpp"
#include "themes/window_shop.hpp"
#include "themes/window_themes.hpp"
#include "screen/deal_animation.hpp"
#include "screen/orientation_checker.hpp"
#include "screen/overlay_titles.hpp"
#include "settings/settings_window.hpp"
#include "settings/stats_window.hpp"
#include "texts/language.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using namespace test;

// Absorbs floating-point rounding only: positions compared with it are expected to be exact, so a
// difference of even a thousandth of a pixel fails.
constexpr double kTol = 1e-9;

// The desktop game room on stand-in art of the real sizes: a 142-px top bar, a 150-px bottom bar, 90-px
// icons (the coin with 8 shine frames); 10-ms frames and linear curves.
class OverlayTest : public RuntimeTest {
protected:
    // Start::nothing leaves the launch to SetUp, which needs m_os first. A derived fixture picks
    // another platform by passing it here.
    explicit OverlayTest(OsType os = OsType::desktop) : RuntimeTest(Start::nothing), m_os(os) {}
    // Art and curves are registered before launch_game, because the room built there lays itself
    // out from sprite sizes and plays its deal on these curves. The drag test also calls this
    // directly, once for each case.
    void SetUp() override {
        RuntimeTest::SetUp();
        launch_headless(m_os);
        AssetTable& assets = engine().assets();
        // The last four numbers are width, height and origin. Each origin is half the size (72,
        // 100 for 144 x 200), so an instance's x and y are the middle of its picture, and a press
        // at those coordinates lands on its centre.
        assets.add_sprite({"deck_main", "", 52, 13, 144, 200, 72, 100});
        assets.add_sprite({"cardback_main", "", 1, 1, 144, 200, 72, 100});
        assets.add_sprite({"cardplaceholder_main", "", 1, 1, 144, 200, 72, 100});
        assets.add_sprite({"topbar_main", "", 1, 1, 1536, 142, 768, 71});
        assets.add_sprite({"bottombar_main", "", 1, 1, 1536, 150, 768, 75});
        for (const char* icon : {"icon_info_score", "icon_info_time", "icon_info_moves"})
            assets.add_sprite({icon, "", 1, 1, 90, 90, 45, 45});
        assets.add_sprite({"icon_info_coin", "", 8, 8, 90, 90, 45, 45});
        for (const char* button : {"button_main_settings", "button_main_themes", "button_main_newgame",
                                   "button_main_hint", "button_main_undo"})
            assets.add_sprite({button, "", 1, 1, 120, 110, 60, 55});
        // 10000 microseconds a step: 100 steps are one second, and a duration of 0.25 s takes 25
        // steps. Changing this shifts the step counts used throughout the tests.
        backend().set_step_us(10000);
        // The three curves get the same four rising channels here. The calls below add the
        // channels that fall or end elsewhere, such as a scale that shrinks from 1 to 0.
        for (int curve : {30, 50, 52})
            for (const char* ch : {"movement", "posx", "posy", "next_alpha"}) linear(curve, ch, 0, 1);
        linear(30, "scale", 1, 0);
        linear(30, "alpha", 1, 0);
        linear(52, "scale", 0, 1);
        linear(52, "current_alpha", 1, 0);
        linear(41, "alpha_show", 0, 1);
        linear(41, "alpha_hide", 1, 0);
        linear(59, "scale", 1, 2);
        linear(32, "alpha", 0, 1);
        linear(32, "scale", 0, 1);
        linear(32, "pos", 0, 1);
        skip_language_prompt();
        launch_game(rt());
        settle_deal();
    }

    // Two keys, at 0 and 1, make the value at time t equal to from + (to - from) * t. Half the
    // duration therefore gives the exact midpoint, which the bar's slide test relies on. Setting a
    // channel again replaces it, as the coin curve test does.
    void linear(int curve, const char* channel, double from, double to) {
        engine().curves().set_channel(curve, channel, CurveChannel{CurveChannel::Interp::linear, {{0, from}, {1, to}}});
    }
    // The cap of 2000 steps, 20 s of game time, keeps a deal that never ends from hanging the run.
    // 20 more steps pass after the deal reports its end.
    void settle_deal() {
        for (int i = 0; i < 2000 && is_card_deal_animation_playing(rt()); ++i) frame(false, 0, 0);
        run(20);
    }
    // Hand and orientation are set before the rebuild, since the new overlay takes its layout from
    // them while it is built. A reference obtained from overlay() before this call must not be
    // used after it.
    void reenter(ScreenOrientation orientation, bool left_handed) {
        set_setting_value(rt(), SettingKey::SETTING_GLOBAL_LEFTY, left_handed ? 1 : 0);
        set_screen_orientation(rt(), orientation);
        rebuild_room_for_orientation(rt());
        run(1);
    }
    // The pointer is set before the step runs, so that same step sees the press or release.
    // Passing down in consecutive calls is a held finger; a change from up to down is a new press.
    void frame(bool down, double x, double y) {
        backend().set_pointer(down, x, y);
        engine().run_frame(false);
    }
    // These steps have the finger up at (0, 0), so calling this in the middle of a press releases
    // it. A held press has to be stepped with frame(true, ...) instead.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) frame(false, 0, 0);
    }
    // Looks the overlay up on each call instead of caching it, so it yields the current one after
    // a rebuild.
    Controls_Overlay& overlay() { return test::must(engine().first<Controls_Overlay>()); }
    // Takes two steps, one down and one up at the same point. Tests that count steps exactly must
    // include both.
    void tap(double x, double y) {
        frame(true, x, y);
        frame(false, x, y);
    }
    // Gives up after 200 steps, or 2 s, so a card that never lands cannot hang the test.
    void settle_cards() {
        for (int i = 0; i < 200 && is_card_animation_playing(rt()); ++i) frame(false, 0, 0);
    }
    // Waits for the card to land, so that repeated calls each make a separate move in the history.
    void press_stock() {
        tap(game().deck_x, game().deck_y);
        settle_cards();
    }
    OsType m_os;
    // The slot must hold a living button, as the lookup is dereferenced directly. The layout test
    // checks for that first.
    double button_x(int slot) { return engine().get_instance(overlay().control_button[slot])->x; }
};

// ---- Layout ----------------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    ScreenOrientation orientation;
    bool left_handed;
    double top_bar_y, middle_y;
    // Indexed by figure: 0 is the score, 2 the moves and 3 the coins. Portrait stacks two figures
    // at each edge, on rows 38 and 98; landscape spreads the four along one row at 41.4.
    std::array<double, 4> icon_x, icon_y, text_x;
    // The bar's centre when shown and when slid away. In portrait these are 1800 and 2015, a
    // travel of 215 px; in landscape the travel is 132.5 px.
    double cp_y_normal, cp_y_hidden;
    // Indexed by button slot, not by place from the left. In portrait the slots are 303.2 px apart
    // around 768; for the left hand slot i takes the place of slot 4 - i, so slot 0 goes from
    // 161.6 to 1374.4.
    std::array<double, 5> button_x;
};

// The left-handed case repeats the portrait numbers except for the buttons, which pins down that
// the playing hand mirrors the button row and leaves the figures where they were.
TEST_F(OverlayTest, BarsFiguresAndButtonsStandWhereTheOrientationAndHandPutThem) {
    const LayoutCase cases[] = {
        {"portrait", ScreenOrientation::portrait, false, 66, 68,
         {50, 50, 1486, 1486}, {38, 98, 38, 98}, {86, 86, 1450, 1450}, 1800, 2015,
         {161.6, 464.8, 768, 1071.2, 1374.4}},
        {"landscape", ScreenOrientation::landscape, false, 40.2, 41.4,
         {60, 360, 1560, 1860}, {41.4, 41.4, 41.4, 41.4}, {96, 396, 1524, 1824}, 1479.75, 1612.25,
         {192, 576, 960, 1344, 1728}},
        {"left-handed", ScreenOrientation::portrait, true, 66, 68,
         {50, 50, 1486, 1486}, {38, 98, 38, 98}, {86, 86, 1450, 1450}, 1800, 2015,
         {1374.4, 1071.2, 768, 464.8, 161.6}},
    };
    for (const LayoutCase& c : cases) {
        // The overlay is fetched after this, since the rebuild makes a new one for each case.
        reenter(c.orientation, c.left_handed);
        const Controls_Overlay& o = overlay();
        EXPECT_NEAR(o.top_bar_y, c.top_bar_y, kTol) << c.name;
        EXPECT_NEAR(o.top_bar_middle_y, c.middle_y, kTol) << c.name;
        for (int i = 0; i < kInfoElements; ++i) {
            EXPECT_NEAR(o.info_icon_x[i], c.icon_x[i], kTol) << c.name << " icon " << i;
            EXPECT_NEAR(o.info_icon_y[i], c.icon_y[i], kTol) << c.name << " icon " << i;
            EXPECT_NEAR(o.info_icon_scale[i], 0.5, kTol) << c.name << " icons are 45 px tall";
            EXPECT_NEAR(o.info_text_x[i], c.text_x[i], kTol) << c.name << " text " << i;
            // The text shares its icon's row, shifted by 0.95 of the number font's own offset, so
            // the expected value follows the font rather than a fixed number.
            EXPECT_NEAR(o.info_text_y[i], c.icon_y[i] + 0.95 * get_font_offset_y(kNumberFont), kTol) << c.name << " number font offset";
        }
        EXPECT_NEAR(o.cp_y_normal, c.cp_y_normal, kTol) << c.name;
        EXPECT_NEAR(o.cp_y_hidden, c.cp_y_hidden, kTol) << c.name;
        EXPECT_NEAR(o.bottom_bar_y, c.cp_y_normal, kTol) << c.name;
        for (int i = 0; i < total_control_buttons; ++i) {
            // A slot may be empty in a given layout; only buttons that exist are compared.
            if (!engine().get_instance(o.control_button[i])) continue;
            EXPECT_NEAR(button_x(i), c.button_x[i], 1e-6) << c.name << " button " << i;
            // Buttons keep a fixed offset from the bar, which is what makes them travel with it
            // when it slides.
            EXPECT_NEAR(engine().get_instance(o.control_button[i])->y, o.bottom_bar_y + o.control_button_rel_y[i], kTol);
        }
    }
}

// The stored mode has to be set before the rebuild, because the new overlay reads it to choose its
// starting place. It starts there with a show ratio of 0, without sliding down first.
TEST_F(OverlayTest, AHiddenBarStartsBelowTheScreenWithItsButtons) {
    set_setting_control_panel_mode(rt(), cp_mode_hidden);
    reenter(ScreenOrientation::portrait, false);
    EXPECT_EQ(overlay().cp_mode, cp_mode_hidden);
    EXPECT_NEAR(overlay().bottom_bar_y, overlay().cp_y_hidden, kTol);
    EXPECT_NEAR(overlay().bottom_bar_y_show_ratio, 0, kTol);
}

// ---- Coin changes ------------------------------------------------------------------------------------

TEST_F(OverlayTest, CoinChangesInTwoStepsPlayInTurnAndInOneStepAsTheirSum) {
    Controls_Overlay& o = overlay();
    const double start = get_total_coins(rt());
    add_to_total_coins(rt(), 10);
    run(1);
    add_to_total_coins(rt(), -5);
    run(1);
    EXPECT_EQ(o.coin_anim.change, 10);
    EXPECT_EQ(o.coin_anim.text, "+10");
    // The first change has left the queue and is playing, so only the second one is waiting.
    ASSERT_EQ(o.coins_earned.size(), 1u);
    EXPECT_EQ(o.coins_earned.front(), -5);

    run(25); // the swap-in of 0.25 s has ended
    EXPECT_EQ(o.coin_anim.stage, CoinAnimStage::hold);
    // Both changes are already in the figure, start + 10 - 5, although the label beside it is
    // still showing +10.
    EXPECT_EQ(o.coin_value, adjust_total_coins_string(start + 5)) << "the total already shows the last change";

    run(150 + 25); // the hold and the swap back; the next change starts on the following step
    EXPECT_EQ(o.coin_anim.stage, CoinAnimStage::swap_in);
    EXPECT_EQ(o.coin_anim.change, -5);
    EXPECT_EQ(o.coin_anim.text, "-5");
    EXPECT_TRUE(o.coins_earned.empty());

    // The doubled credit of a win: two changes in one step.
    run(205);
    ASSERT_EQ(o.coin_anim.stage, CoinAnimStage::idle);
    // No step runs between the two credits, so the overlay sees a single change of 14.
    add_to_total_coins(rt(), 7);
    add_to_total_coins(rt(), 7);
    run(1);
    EXPECT_EQ(o.coin_anim.change, 14);
    EXPECT_TRUE(o.coins_earned.empty());
}

// Smaller y is higher on the screen. On a gain the total leaves upwards while the change comes in
// from below; on a loss the two directions are swapped.
TEST_F(OverlayTest, AGainRisesALossFallsAndTheCoinShinesAfterTheHold) {
    Controls_Overlay& o = overlay();
    const double mid = o.coin_text_mid;
    add_to_total_coins(rt(), 10);
    run(13); // half-way through the swap-in (one step starts it)
    EXPECT_LT(o.coin_anim.total_y, mid);
    EXPECT_GT(o.coin_anim.change_y, mid);
    // Brings the count to 175 steps, the 25 of the swap-in and the 150 of the hold, which is where
    // the swap back and the shine begin.
    run(12 + 150);
    EXPECT_EQ(o.coin_anim.stage, CoinAnimStage::swap_back);
    EXPECT_TRUE(o.coin_shine);
    // Covers both endings: the swap back needs 25 steps, and the shine needs 16, as 8 frames pass
    // at half a frame a step.
    run(30);
    EXPECT_EQ(o.coin_anim.stage, CoinAnimStage::idle);
    EXPECT_FALSE(o.coin_shine) << "8 frames at half a frame a step";
    EXPECT_EQ(o.info_icon_frame[3], 0);

    add_to_total_coins(rt(), -3);
    run(13);
    EXPECT_GT(o.coin_anim.total_y, mid);
    EXPECT_LT(o.coin_anim.change_y, mid);
}

// A slide curve that stops short of its end still ends each swap on time.
TEST_F(OverlayTest, ACoinCurveThatNeverReachesOneStillEndsEachSwap) {
    // Replaces the fixture's channel for this test. The swap must end by elapsed time, since a
    // check for the value reaching 1 would never be met at 0.9.
    linear(30, "posy", 0, 0.9);
    Controls_Overlay& o = overlay();
    // A step after each credit keeps the changes apart, so they queue instead of merging into one.
    for (int i = 0; i < 30; ++i) {
        add_to_total_coins(rt(), 1);
        run(1);
    }
    // 200 steps for each of the 30 changes. One swap that failed to end would leave the queue
    // filled and the stage away from idle.
    run(30 * 200);
    EXPECT_EQ(o.coin_anim.stage, CoinAnimStage::idle);
    EXPECT_TRUE(o.coins_earned.empty());
    EXPECT_EQ(o.coin_value, adjust_total_coins_string(get_total_coins(rt())));
}

// ---- Time and title ----------------------------------------------------------------------------------

TEST_F(OverlayTest, TheTimeTextChangesAtWholeSecondsAndAtOnceWhenTheClockGoesBack) {
    Controls_Overlay& o = overlay();
    set_game_time(rt(), 1999999);
    run(1);
    // A copy is needed, because the overlay rewrites time_value in place.
    const std::string one = o.time_value;
    set_game_time(rt(), 1500000);
    run(1);
    EXPECT_EQ(o.time_value, one);
    set_game_time(rt(), 2000000);
    run(1);
    EXPECT_NE(o.time_value, one);
    EXPECT_EQ(o.time_value, create_game_time_string(2000000));
    set_game_time(rt(), 0);
    run(1);
    EXPECT_EQ(o.time_value, create_game_time_string(0));
}

// Under a window left alone for 20 s the top bar's clock keeps counting on screen: a window rests only its
// own decoration, and every other change is drawn when it happens.
TEST_F(OverlayTest, TheClockUnderAWindowLeftAloneKeepsCountingOnScreen) {
    press_stock(); // the first move starts the clock
    ASSERT_EQ(get_game_phase(rt()), GamePhase::running);
    perform_control_button_action(rt(), ControlAction::new_game);
    ASSERT_TRUE(engine().any<window_new_game>());
    // The game time at opening is kept because the clock has already run a little since the first
    // move.
    const std::int64_t opened_at = get_game_time(rt());
    int changes_shown = 0;
    std::string last_shown;
    for (int i = 0; i < 2000; ++i) { // 20 s of 10-ms steps, no input
        // The frame is run with true here, unlike in the fixture's helper, because the test reads
        // the draws recorded for it.
        engine().run_frame(true);
        for (const RecordedDraw& d : backend().draws()) {
            // Only a text equal to the current clock value and different from the last one seen
            // counts, so redrawing the same second does not raise the number of changes.
            if (d.kind != RecordedDraw::Kind::text || d.text != overlay().time_value || d.text == last_shown) continue;
            last_shown = d.text;
            ++changes_shown;
        }
    }
    ASSERT_TRUE(engine().any<window_new_game>());
    // 2000 steps of 10000 microseconds are exactly 20000000, so a clock that paused under the
    // window for even one step fails this.
    EXPECT_GE(get_game_time(rt()) - opened_at, 20000000);
    EXPECT_EQ(last_shown, create_game_time_string(get_game_time(rt()))) << "the clock on screen is the game's";
    EXPECT_GE(changes_shown, 20);
}

// A prepared title is compared with the one on display. An equal one vanishes within a step with
// no swap, while a different one stays beside the old title for the swap and then replaces it.
TEST_F(OverlayTest, AnEqualTitleIsDroppedAtOnceAndAChangedOneSwapsIn) {
    Controls_Overlay& o = overlay();
    ASSERT_EQ(o.title_list.size(), 1u);
    Controls_Overlay_prepare_title(rt(), 0);
    run(1);
    EXPECT_EQ(o.title_list.size(), 1u);
    EXPECT_EQ(o.title_stage, TitleStage::idle);

    // A handle is kept rather than a reference, because the old title is destroyed at the end of
    // the swap and the test asks whether it still exists.
    const Handle<co_title_generic> shown = o.title_list[0];
    // Switching between drawing 1 and 3 cards changes the title's text, whichever amount the game
    // started with.
    set_setting_value(rt(), SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, get_draw_amount(rt()) == 1 ? 3 : 1);
    Controls_Overlay_prepare_title(rt(), 0);
    // The swap takes 16 steps: after 15 both titles are still listed, and one step later only the
    // new one is left, at index 0.
    run(15);
    ASSERT_EQ(o.title_list.size(), 2u);
    EXPECT_EQ(o.title_stage, TitleStage::swapping);
    run(1);
    ASSERT_EQ(o.title_list.size(), 1u);
    EXPECT_FALSE(engine().exists(shown));
    const co_title_generic& now = test::must(engine().get(o.title_list[0]));
    EXPECT_NEAR(now.y, o.top_bar_middle_y, kTol);
    EXPECT_NEAR(now.image_xscale, 1, kTol);
    EXPECT_NEAR(now.image_alpha, 1, kTol);
}

// The completed flag is set before the title is prepared, since the kind is chosen at that moment.
// 17 steps take the test just past the 16-step swap, so one title is left to inspect.
TEST_F(OverlayTest, AWonDealShowsTheTwoLineTitle) {
    set_klondike_game_completed(rt(), true);
    Controls_Overlay_prepare_title(rt(), 0);
    run(17);
    ASSERT_EQ(overlay().title_list.size(), 1u);
    const co_title_generic& t = must(engine().get(overlay().title_list[0]));
    EXPECT_EQ(t.kind, TitleKind::deal_completed);
    ASSERT_EQ(t.item_list.size(), 3u);
    EXPECT_EQ(t.item_list[1], "Deal completed");
}

// ---- The bar's drag ----------------------------------------------------------------------------------

struct DragCase {
    const char* name;
    // Offsets are measured from the press point, not from the previous step: {16, 20} means 16 px
    // below the press, then 4 px further.
    std::vector<double> moves; // the finger's y offsets from the press, one a step
    int still_steps;           // steps held at the first offset before moving on
    // Compared with the last entry of moves, this gives the speed at release. After {16, 20}, a
    // release at 25 is a downward movement of 5 px.
    double release;            // the finger's offset in the step it lifts
    bool dragged;
    // Used only for cases that count as dragged; the others are expected to stay in the normal
    // mode.
    int mode_after;
};

// At release the last step's movement decides first: 1 px or more sends the bar that way. Below
// that, the share still shown decides. At 32.25 px it is (215 - 32.25) / 215 = 0.85 and the bar
// hides; at 30.1 px it is 0.86 and it returns. So {100, 200} released at 198 comes back with 8 %
// showing, because it was rising by 2 px.
TEST_F(OverlayTest, TheBarDragStartsPastItsThresholdsAndItsReleaseFollowsTheRule) {
    // The span from shown to hidden is 215 px: a ratio of 0.86 leaves 30.1 px, 0.85 leaves 32.25 px.
    const DragCase cases[] = {
        {"15 px never moves the bar", {15, 15}, 0, 15, false, cp_mode_normal},
        {"16 px moves it", {16, 16}, 0, 16, true, cp_mode_normal},
        {"16 px after 0.3 s does not", {0, 16, 16}, 30, 16, false, cp_mode_normal},
        {"at rest with 86 % shown it comes back", {16, 30.1}, 0, 30.1, true, cp_mode_normal},
        {"at rest with 85 % shown it hides", {16, 32.25}, 0, 32.25, true, cp_mode_hidden},
        {"rising under 1 px counts as rest", {16, 33}, 0, 32.5, true, cp_mode_hidden},
        {"moving down hides it, however much shows", {16, 20}, 0, 25, true, cp_mode_hidden},
        {"moving up shows it, however little shows", {100, 200}, 0, 198, true, cp_mode_normal},
        {"the bar never rises above its place", {-80, -80}, 0, -80, true, cp_mode_normal},
    };
    for (const DragCase& c : cases) {
        // Each case gets a newly launched game, so the overlay reference is taken after this call
        // and not kept beyond the case.
        SetUp();
        Controls_Overlay& o = overlay();
        // At x = 300 the finger is between the first two buttons, centred at 161.6 and 464.8, so
        // the press goes to the bar itself.
        const double x = 300, y0 = o.bottom_bar_y;
        frame(true, x, y0);
        // 30 steps held at offset 0 use up the 0.3 s in which a drag may begin; the 16 px that
        // follow then leave the bar alone.
        for (int i = 0; i < c.still_steps; ++i) frame(true, x, y0 + c.moves[0]);
        double max_y = o.bottom_bar_y;
        for (double dy : c.moves) {
            frame(true, x, y0 + dy);
            max_y = std::max(max_y, o.bottom_bar_y);
            EXPECT_GE(o.bottom_bar_y, o.cp_y_normal) << c.name;
        }
        // Dragging upwards counts as a drag but cannot lift the bar above its normal place, so
        // movement is expected only when the last offset is positive.
        EXPECT_EQ(max_y > o.cp_y_normal, c.dragged && c.moves.back() > 0) << c.name;
        frame(false, x, y0 + c.release);
        EXPECT_EQ(o.cp_mode, c.dragged ? c.mode_after : cp_mode_normal) << c.name;
        EXPECT_EQ(get_setting_control_panel_mode(rt()), o.cp_mode) << c.name << ": the mode is stored";
        // A release after a drag starts a slide to the chosen place, even when the bar is already
        // there, as in the upward case. Without a drag nothing plays.
        EXPECT_EQ(is_control_panel_animation_playing(rt()), c.dragged) << c.name;
        // The slide lasts 10 steps, so 12 leave the bar at rest in its final place.
        run(12);
        EXPECT_NEAR(o.bottom_bar_y, o.cp_mode == cp_mode_normal ? o.cp_y_normal : o.cp_y_hidden, kTol) << c.name;
        EXPECT_FALSE(is_control_panel_animation_playing(rt())) << c.name;
        TearDown();
    }
}

// The finger moves 60 px, well past the 16 px that start a drag in a running game, so only the
// ended phase can be what holds the bar still.
TEST_F(OverlayTest, ThePressIsNotTakenWhileTheBarIsUnusable) {
    Controls_Overlay& o = overlay();
    set_game_phase(rt(), GamePhase::ended);
    const double y0 = o.bottom_bar_y;
    frame(true, 300, y0);
    frame(true, 300, y0 + 60);
    frame(false, 300, y0 + 60);
    EXPECT_NEAR(o.bottom_bar_y, o.cp_y_normal, kTol);
    EXPECT_FALSE(is_control_panel_animation_playing(rt()));
}

// ---- The bar's show and hide -------------------------------------------------------------------------

TEST_F(OverlayTest, ShowAndHideSlideTheBarIn10StepsAndIgnoreASecondAsk) {
    Controls_Overlay& o = overlay();
    control_panel_hide(rt());
    EXPECT_EQ(o.cp_mode, cp_mode_hidden);
    EXPECT_EQ(get_setting_control_panel_mode(rt()), cp_mode_hidden) << "stored at the start";
    control_panel_show(rt());
    EXPECT_EQ(o.cp_mode, cp_mode_hidden) << "ignored while the bar slides";
    EXPECT_EQ(engine().count<control_panel_animation_basic>(), 1);
    run(5);
    // 5 of 10 steps on a linear curve put the bar half-way, at (1800 + 2015) / 2 = 1907.5.
    EXPECT_NEAR(o.bottom_bar_y, (o.cp_y_normal + o.cp_y_hidden) / 2, kTol);
    EXPECT_FALSE(is_control_panel_enabled(rt()));
    run(5);
    EXPECT_NEAR(o.bottom_bar_y, o.cp_y_hidden, kTol);
    EXPECT_FALSE(is_control_panel_animation_playing(rt()));
    EXPECT_TRUE(is_control_panel_enabled(rt()));
}

// ---- Control actions --------------------------------------------------------------------------------

TEST_F(OverlayTest, EveryControlActionDoesItsOwnThing) {
    EXPECT_FALSE(perform_control_button_action(rt(), ControlAction::new_game).has_value());
    EXPECT_TRUE(engine().any<window_new_game>());
    engine().destroy_all<window_new_game>();
    EXPECT_FALSE(perform_control_button_action(rt(), ControlAction::settings).has_value());
    EXPECT_TRUE(engine().any<window_settings>());
    engine().destroy_all<window_settings>();
    EXPECT_FALSE(perform_control_button_action(rt(), ControlAction::statistics).has_value());
    EXPECT_TRUE(engine().any<window_stats>());
    engine().destroy_all<window_stats>();
    EXPECT_FALSE(perform_control_button_action(rt(), ControlAction::themes).has_value());
    EXPECT_TRUE(engine().any<window_themes>());
    engine().destroy_all<window_themes>();
    EXPECT_FALSE(perform_control_button_action(rt(), ControlAction::shop).has_value());
    EXPECT_TRUE(engine().any<window_shop>());
    engine().destroy_all<window_shop>();
    // Opening a window also creates its slide, a separate object that must be removed as well
    // before the card moves below.
    engine().destroy_all<window_animation_generic>();

    EXPECT_FALSE(perform_control_button_action(rt(), ControlAction::leaderboards).has_value());
    EXPECT_EQ(gc_get_gamecenter_stage(rt()), GameCenterStage::leaderboards) << "signs in first";

    EXPECT_EQ(perform_control_button_action(rt(), ControlAction::undo), std::optional<bool>(false))
        << "nothing to undo";
    press_stock();
    // The index of the newest move: 0 means one move is recorded, -1 means none are left to undo.
    ASSERT_EQ(game().history_last_move, 0);
    EXPECT_EQ(perform_control_button_action(rt(), ControlAction::undo), std::optional<bool>(true));
    EXPECT_EQ(game().history_last_move, -1);
    settle_cards();
    EXPECT_FALSE(perform_control_button_action(rt(), ControlAction::redo).has_value());
    EXPECT_EQ(game().history_last_move, 0);

    const std::int64_t hints = get_game_hints(rt());
    perform_control_button_action(rt(), ControlAction::hint);
    EXPECT_EQ(get_game_hints(rt()), hints + 1);

    const bool sound = get_setting_sound(rt());
    perform_control_button_action(rt(), ControlAction::sound);
    EXPECT_EQ(get_setting_sound(rt()), !sound);

    // Comparing the whole save before and after shows that the unknown code 10 changed no saved
    // state, not just that it returned nothing.
    const std::string before = save_text();
    EXPECT_FALSE(perform_control_button_action(rt(), 10).has_value());
    EXPECT_EQ(save_text(), before) << "a code outside the table does nothing";

    // These numbers are action codes, not slots on the bar. Long press and repeat are separate
    // questions with separate answers.
    EXPECT_TRUE(control_button_is_long_pressable(3) && control_button_is_long_pressable(4));
    EXPECT_FALSE(control_button_is_long_pressable(2) || control_button_action_is_repeatable(0));
}

TEST_F(OverlayTest, BarButtonsRunTheirActionsAndWaitWhileTheBarIsUnusable) {
    press_stock();
    // Slot 4 is undo and slot 0 settings. The references hold for the whole test because the room
    // is not rebuilt in it.
    Instance& undo = *engine().get_instance(overlay().control_button[4]);
    Instance& settings = *engine().get_instance(overlay().control_button[0]);
    tap(undo.x, undo.y);
    EXPECT_EQ(game().history_last_move, -1) << "the undo button undid the stock press";
    settle_cards();

    tap(settings.x, settings.y);
    EXPECT_TRUE(engine().any<window_settings>());
    // The window and its slide are cleared so that the last check can only see a window opened by
    // the second tap.
    engine().destroy_all<window_animation_generic>();
    engine().destroy_all<window_settings>();

    set_game_phase(rt(), GamePhase::ended);
    tap(settings.x, settings.y);
    EXPECT_FALSE(engine().any<window_settings>()) << "no bar button reacts after the end";
}

// Four settled stock presses leave the index at 3. Holding the button for 200 steps, 2 s, must
// undo the four of them and stop at -1, and lifting the finger must not trigger one more action.
TEST_F(OverlayTest, HoldingUndoWalksBackThroughTheHistory) {
    set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_HOLD_UNDO, 1);
    for (int i = 0; i < 4; ++i) press_stock();
    ASSERT_EQ(game().history_last_move, 3);
    Instance& undo = *engine().get_instance(overlay().control_button[4]);
    for (int i = 0; i < 200; ++i) frame(true, undo.x, undo.y);
    EXPECT_EQ(game().history_last_move, -1);
    frame(false, undo.x, undo.y);
    EXPECT_EQ(game().history_last_move, -1);
}

// ---- Hint button -----------------------------------------------------------------------------------

class HintButtonTest : public OverlayTest {
protected:
    // The lookup is dereferenced without a check, so it needs the launched game whose bar holds
    // this button.
    button_main_hint& bulb() { return *engine().first<button_main_hint>(); }
};

// The label has two alphas: text_alpha for the one over the visible bar, text_alpha_hidden for the
// one used when the bar is away. One of them stays at 0, depending on where the bar is.
TEST_F(HintButtonTest, TheDarkeningPlaysFor125StepsAndAPressCutsItShort) {
    button_main_hint& b = bulb();
    ASSERT_EQ(b.lightbulb_state, lightbulb_state_on);
    b.light_off();
    run(124);
    EXPECT_EQ(b.anim_stage, HintBulbStage::light_off);
    EXPECT_GT(b.text_alpha, 0) << "the label shows over the shown bar";
    EXPECT_EQ(b.text_alpha_hidden, 0);
    run(1);
    EXPECT_EQ(b.anim_stage, HintBulbStage::idle);

    // The darkening has finished by now, so this call starts it again from idle. The second call,
    // 60 steps later, has to rewind anim_time while it is running.
    b.light_off_repeat();
    run(60);
    const std::int64_t half = b.anim_time;
    b.light_off_repeat();
    run(1);
    EXPECT_LT(b.anim_time, half) << "a repeat restarts while it plays";
    EXPECT_EQ(b.lightbulb_rel_y, 9) << "the dark bulb stays in place";

    // A press jumps straight to the end state: grey bulb fully visible, lit bulb gone, label
    // shrunk to nothing.
    frame(true, b.x, b.y);
    EXPECT_EQ(b.lightbulb_grey_alpha, 1);
    EXPECT_EQ(b.lightbulb_alpha, 0);
    EXPECT_EQ(b.text_scale, 0);
    frame(false, b.x, b.y);
}

TEST_F(HintButtonTest, WithTheBarHiddenTheLabelShowsInTheMiddleAndTheBulbStays) {
    // Moves the bar without changing its mode, so the label's choice follows the bar's position.
    // The message is expected 20 px above the bar's normal place, at 1800 - 20 = 1780.
    overlay().set_bottom_bar_y(overlay().cp_y_hidden);
    run(1);
    button_main_hint& b = bulb();
    b.light_off();
    run(40);
    EXPECT_EQ(b.text_alpha, 0);
    EXPECT_GT(b.text_alpha_hidden, 0);
    EXPECT_EQ(b.lightbulb_rel_y, 9);
    EXPECT_NEAR(b.bar_hidden_message_y, overlay().cp_y_normal - 20, kTol);
}

TEST_F(HintButtonTest, TheLightFlashLasts25StepsAndTheLabelBoxIsNeverNarrow) {
    button_main_hint& b = bulb();
    b.light_off();
    // 130 steps go past the 125 of the darkening, so the flash starts from a dark, idle bulb.
    run(130);
    b.light_on();
    run(24);
    EXPECT_EQ(b.anim_stage, HintBulbStage::light_on);
    run(1);
    EXPECT_EQ(b.anim_stage, HintBulbStage::idle);
    EXPECT_EQ(b.lightbulb_state, lightbulb_state_on);
    button_main_hint_prepare_title(rt(), 0);
    // The box is drawn at 1.75 times bg_width, so a minimum of 200 px means bg_width is at least
    // about 114.3. The tolerance covers rounding exactly at that limit.
    EXPECT_GE(b.bg_width * 1.75, 200 - kTol);
}

TEST_F(HintButtonTest, ATapAsksForAHintExceptWhileTheDealOrTheEndIsOn) {
    button_main_hint& b = bulb();
    const std::int64_t hints = get_game_hints(rt());
    tap(b.x, b.y);
    EXPECT_EQ(get_game_hints(rt()), hints + 1);
    set_game_phase(rt(), GamePhase::ended);
    tap(b.x, b.y);
    EXPECT_EQ(get_game_hints(rt()), hints + 1);
}

// ---- Auto-complete button --------------------------------------------------------------------------

TEST_F(OverlayTest, TheAutoCompleteButtonFadesInTakesOnePressAndFadesOut) {
    create_auto_complete_button(rt());
    run(1);
    button_auto_complete& b = *engine().first<button_auto_complete>();
    EXPECT_NEAR(b.x, 768, kTol);
    EXPECT_NEAR(b.y, overlay().top_bar_middle_y, kTol);
    EXPECT_NEAR(b.width, 550, kTol);
    tap(b.x, b.y); // alpha below 1
    EXPECT_FALSE(is_auto_complete_running(rt()));
    run(15);
    EXPECT_EQ(b.image_alpha, 1);
    EXPECT_EQ(b.alpha_anim_stage, AlphaAnimStage::idle);
    tap(b.x, b.y);
    EXPECT_TRUE(is_auto_complete_running(rt()));
    EXPECT_EQ(b.alpha_anim_stage, AlphaAnimStage::hide);
    EXPECT_TRUE(b.locked);
    // With the running auto-complete removed, the next check would turn true only if the second
    // tap had started a new one.
    engine().destroy_all<kln_Auto_Complete>();
    tap(b.x, b.y);
    EXPECT_FALSE(is_auto_complete_running(rt())) << "one press starts auto-complete once";

    run(5);
    const double alpha = b.image_alpha;
    // Asking for the button during its fade-out reuses the same instance and reverses the fade, so
    // there is still just one.
    create_auto_complete_button(rt());
    EXPECT_EQ(engine().count<button_auto_complete>(), 1);
    EXPECT_EQ(b.alpha_anim_stage, AlphaAnimStage::show);
    run(1);
    EXPECT_GT(b.image_alpha, alpha) << "the fade turns back from where it was";
    // Starts a fade-out rather than removing the button at once; 16 steps later it is gone.
    destroy_auto_complete_button(rt());
    run(16);
    EXPECT_FALSE(engine().any<button_auto_complete>());
}

// With the width at 2 * card_w, the distance from the stock comes to lane_seperation + card_w / 2.
// The near edge is thus lane_seperation - card_w / 2 from the stock's centre, where the next
// lane's card would begin. c turns the direction round for the left hand.
TEST_F(OverlayTest, InLandscapeTheButtonStandsBesideTheStockOnTheLanesSide) {
    for (bool left : {false, true}) {
        reenter(ScreenOrientation::landscape, left);
        create_auto_complete_button(rt());
        const button_auto_complete& b = must(engine().first<button_auto_complete>());
        const Game& g = game();
        const double c = left ? -1 : 1;
        EXPECT_NEAR(b.width, 2 * g.card_w, kTol);
        EXPECT_NEAR(b.height, g.card_h + 10, kTol);
        EXPECT_NEAR(b.x, g.deck_x - c * (g.lane_seperation - g.card_w / 2 + b.width / 2), kTol) << left;
        EXPECT_NEAR(b.y, g.deck_y, kTol);
        // The stock's x is read again for the next check, and the sign is flipped, because the
        // button must now stand on the other side of it.
        set_playing_hand(rt(), !left);
        EXPECT_NEAR(b.x, game().deck_x + c * (g.lane_seperation - g.card_w / 2 + b.width / 2), kTol)
            << "the hand's change mirrors it";
    }
}

TEST_F(OverlayTest, TheAutoCompleteButtonPulsesUntilAFingerRestsOnIt) {
    create_auto_complete_button(rt());
    button_auto_complete& b = *engine().first<button_auto_complete>();
    run(9);
    EXPECT_EQ(b.image_xscale, 1);
    run(1);
    EXPECT_GT(b.image_xscale, 1) << "the first pulse 0.1 s after creation";
    run(79);
    EXPECT_EQ(b.pulse_wait, 0);
    // The finger comes down 89 steps after creation, and that same step already has both pulse
    // timers at 0.
    frame(true, b.x, b.y);
    EXPECT_EQ(b.pulse_time, 0);
    EXPECT_EQ(b.pulse_wait, 0);
}

// ---- Info panel --------------------------------------------------------------------------------------

TEST_F(OverlayTest, TheInfoPanelOpensOnTheBandAndCloses) {
    const double m = overlay().top_bar_middle_y;
    tap(768, m);
    ASSERT_EQ(engine().count<info_panel_tutorial>(), 1);
    info_panel_tutorial& p = *engine().first<info_panel_tutorial>();
    EXPECT_EQ(p.stage, InfoPanelStage::show) << "the opening press does not close it";
    run(30);
    EXPECT_EQ(p.stage, InfoPanelStage::wait);
    EXPECT_NEAR(p.texts[0].x, p.texts[0].x_end, kTol);
    // The labels slide inwards from their figures: the score's from the left edge has a larger x
    // at its end, the moves' from the right edge a smaller one.
    EXPECT_GT(p.texts[0].x_end, overlay().info_text_x[0]) << "score's label slides right";
    EXPECT_LT(p.texts[2].x_end, overlay().info_text_x[2]) << "moves' label slides left";
    tap(768, m);
    EXPECT_EQ(p.stage, InfoPanelStage::hide);
    EXPECT_EQ(engine().count<info_panel_tutorial>(), 1) << "a press during the panel opens no second one";
    run(20);
    EXPECT_FALSE(engine().any<info_panel_tutorial>());

    tap(768, m);
    // Show, wait and hide take 20 + 500 + 20 = 540 steps. The tap used two, so after these 538 the
    // panel is at its very end, and two more steps see it gone.
    run(20 + 500 + 18);
    EXPECT_TRUE(engine().any<info_panel_tutorial>());
    run(2);
    EXPECT_FALSE(engine().any<info_panel_tutorial>()) << "gone by itself after show, wait and hide";

    // The button has only just begun to fade in, so its presence alone keeps the press from the
    // band. It is destroyed afterwards so that the last check depends on the ended phase only.
    create_auto_complete_button(rt());
    tap(768, m);
    EXPECT_FALSE(engine().any<info_panel_tutorial>()) << "in portrait the auto-complete button covers the band";
    engine().destroy_all<button_auto_complete>();
    set_game_phase(rt(), GamePhase::ended);
    tap(768, m);
    EXPECT_FALSE(engine().any<info_panel_tutorial>());
}

// ---- Orientation checker ---------------------------------------------------------------------------

class OrientationTest : public OverlayTest {
protected:
    // On this platform the checker follows the device's orientation; the desktop fixture is used
    // to show that it does nothing there.
    OrientationTest() : OverlayTest(OsType::android) {}
};

TEST_F(OrientationTest, TurningTheDeviceRebuildsTheRoomFromTheSavedGameWithNothingBlocking) {
    press_stock();
    // The tap is deliberately not followed by settle_cards, so the room is torn down with a card
    // in flight. The board compared later comes from the game's state, which already includes this
    // move.
    tap(game().deck_x, game().deck_y); // a slide still running at the turn
    const Board before = game_to_board(game());
    const Handle<Controls_Overlay> old_overlay = engine().first_handle<Controls_Overlay>();
    create_end_game_window(rt());
    ASSERT_TRUE(is_any_window_open(rt()));

    platform_set_display_orientation(rt(), DisplayOrientation::landscape);
    // Checks come every half second, so 50 steps contain one wherever the interval stood at the
    // turn.
    run(50); // the next check, half a second on
    EXPECT_EQ(get_screen_orientation(rt()), ScreenOrientation::landscape);
    EXPECT_FALSE(engine().exists(old_overlay));
    ASSERT_EQ(engine().count<Controls_Overlay>(), 1);
    EXPECT_NEAR(overlay().top_bar_sprite_y_scale, 0.6, kTol);
    // The rebuild must leave one checker: none would miss the next turn, and two would both react
    // to it.
    EXPECT_EQ(engine().count<Orientation_Checker>(), 1);
    EXPECT_EQ(game_to_board(game()), before) << "the game resumes from the save";
    EXPECT_FALSE(is_card_deal_animation_playing(rt()));
    EXPECT_FALSE(is_any_window_open(rt()));
    EXPECT_TRUE(is_card_touch_enabled(rt()));
    EXPECT_TRUE(is_control_panel_enabled(rt()));
}

// A window that would outlive the room, caught mid-slide above the screen, goes with its slide and its
// backdrop; so does the rate window's drop.
TEST_F(OrientationTest, NoWindowOrBackdropIsLeftBlockingInputAfterATurn) {
    const Handle<global_window> w = open_window<global_window>(rt(), WindowSlide::drop_from_above);
    // Persistent objects survive a change of room, so this window stays unless the rebuild removes
    // it explicitly.
    must(engine().get(w)).set_persistent(true);
    create_rate_window(rt());
    // Three steps are too few for the slides to finish, so the turn comes while they still block
    // input.
    run(3);
    ASSERT_TRUE(is_any_window_open(rt()));
    platform_set_display_orientation(rt(), DisplayOrientation::landscape);
    run(50);
    ASSERT_EQ(get_screen_orientation(rt()), ScreenOrientation::landscape);
    EXPECT_FALSE(engine().any<global_window>());
    EXPECT_FALSE(engine().any<window_bg_black>());
    EXPECT_FALSE(engine().any<window_animation_generic>());
    EXPECT_FALSE(is_any_window_open(rt()));
    EXPECT_TRUE(is_card_touch_enabled(rt()));
}

// The board follows the finger by the distance from the press point: 1000 to 1100 moves it and the
// stock by 100 px. Far drags are clamped at both ends, and lifting the finger destroys the mover.
TEST_F(OverlayTest, TheBoardMoverDragsTheTableOnceWithinItsBounds) {
    engine().create<Board_Mover>(0, 0, Board_Mover::kDepth);
    const double y0 = game().board_y;
    frame(true, 100, 1000);
    frame(true, 100, 1100);
    EXPECT_NEAR(game().board_y, y0 + 100, kTol);
    EXPECT_NEAR(game().deck_y, y0 + 100, kTol);
    frame(true, 100, 3000);
    EXPECT_NEAR(game().board_y, engine().room_height() * 2 / 3, kTol) << "no lower than two thirds";
    frame(true, 100, -3000);
    EXPECT_NEAR(game().board_y, game().dock_seperation, kTol) << "no higher than the lanes' drop";
    frame(false, 100, -3000);
    EXPECT_FALSE(engine().any<Board_Mover>()) << "one drag only";
}

// 120 steps, 1.2 s, span at least two of the half-second checks. The surviving handle shows that
// the room was not even rebuilt in the same orientation.
TEST_F(OverlayTest, OnTheDesktopTheCheckerNeverActs) {
    platform_set_display_orientation(rt(), DisplayOrientation::landscape);
    const Handle<Controls_Overlay> h = engine().first_handle<Controls_Overlay>();
    run(120);
    EXPECT_EQ(get_screen_orientation(rt()), ScreenOrientation::portrait);
    EXPECT_TRUE(engine().exists(h));
}

} // namespace
} // namespace kl
