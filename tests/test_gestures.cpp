/*
 * Drives the gesture listener through whole headless frames: a test sets a pointer, runs a frame,
 * and reads the result from the game's history, the hint counter, the stored bar mode or the icon
 * count. GestureTest builds one fixed table whose history holds a single stock click, so an undo
 * shows as history index -1 and a redo as 0. Times are counted in 10 ms frames, and the press
 * heights rest on a room 1920 high. The bar button test launches the full game itself, for both
 * orientations and both hands, and the last test checks the direction choice as a plain function.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "assets/generator/asset_names.hpp"
#include "core/auto_complete.hpp"
#include "core/counters.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "screen/card_animation.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/deal_animation.hpp"
#include "screen/gestures.hpp"
#include "screen/orientation_checker.hpp"
#include "ui/window_queries.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using namespace test;

// Desktop room 1536 x 1920: swipes start at y >= 960, taps at y >= 1280.
constexpr double kSwipeY = 1100;
// At 1400 a press lies below both limits, 960 and 1280, so it can become a tap or a swipe. A press
// at 1100 can become a swipe but not a tap, which lets a case tell the two limits apart.
constexpr double kTapY = 1400;
constexpr int kLongLane = 3;

// One face-up card in every lane but the long one, which holds twelve face-up cards reaching below the
// middle of the screen; the rest in the stock.
Board gesture_board() {
    // Ids are handed out once and in rising order, so the stock takes exactly those the lanes left
    // over and no card is on the table twice.
    Board b;
    int id = 0;
    for (int lane = 0; lane < kLaneCount; ++lane) {
        const int cards = lane == kLongLane ? 12 : 1;
        for (int i = 0; i < cards; ++i) b.lanes[lane].push_back({id++, Orientation::up});
    }
    while (id < kDeckSize) b.stock.push_back(id++);
    return b;
}

// A game on 10-ms frames, a linear "movement" curve and linear legend curves, with one stock click in
// its history so that an undo has something to undo.
class GestureTest : public RuntimeTest {
protected:
    // Also called again from inside tests that loop over cases, so it must build the whole state
    // anew and not rely on what an earlier run left.
    void SetUp() override {
        RuntimeTest::SetUp();
        install_rooms(rt());
        load_stand_ins(StandInAssets::main_deck()
                           .sprite("bottombar_main", 1, 1536, 150)
                           .sprite(std::string(asset_names::kGestureUndo), 1, 184, 184)
                           .sprite(std::string(asset_names::kGestureRedo), 1, 184, 184)
                           .sprite(std::string(asset_names::kGestureHint), 1, 184, 184)
                           .sprite(std::string(asset_names::kGestureArrow), 1, 144, 104));
        backend().set_step_us(10000);
        // The frame step and the curves are set before the game starts, so the deal and the stock
        // click below already run with them.
        set_linear_movement_curve(engine());
        // Curve 38 rises from 0 to 1 and curve 1 falls from 1 to 0, on the same three channels.
        // Straight lines make the legend change on each frame of a fade, which the legend test
        // relies on.
        set_curve(38, 0, 1);
        set_curve(1, 1, 0);
        start_game_with(gesture_board());
        begin_deal(rt());
        // The deal is cut short by removing its objects instead of being played out. It has to be
        // gone before the tap below, because a running deal blocks presses; the assertion stops
        // the set-up if something of it is still playing.
        engine().destroy_all<deal_cards>();
        engine().destroy_all<deal_animation_base>();
        engine().destroy_all<card_animation_deal_flip>();
        ASSERT_FALSE(is_card_deal_animation_playing(rt()));
        // One frame with the pointer up comes first, so that the following tap is seen as a new
        // press.
        frame(false, 0, 0);
        // The stock click becomes history entry 0. Undoing it moves history_last_move to -1, the
        // value the swipe tests look for.
        tap(game().deck_x, game().deck_y);
        settle();
        ASSERT_EQ(game().history_last_move, 0);
    }

    void set_curve(int curve, double from, double to) {
        // Each channel gets two points, at 0 and at 1, so halfway through it has the mean of
        // `from` and `to`.
        for (const char* ch : {"alpha", "scale", "distance"})
            engine().curves().set_channel(curve, ch, CurveChannel{CurveChannel::Interp::linear, {{0, from}, {1, to}}});
    }

    // The pointer is set before the frame runs, so the frame sees this state. The false argument
    // runs it without drawing; the drawing test passes true.
    void frame(bool down, double x, double y) {
        backend().set_pointer(down, x, y);
        engine().run_frame(false);
    }
    // The press lasts held_frames frames of 10 ms and the release comes one frame later at the
    // same point. With 31 frames the finger is down for about 0.3 s, which the cases below expect
    // to be too long for a tap.
    void tap(double x, double y, int held_frames = 1) {
        for (int i = 0; i < held_frames; ++i) frame(true, x, y);
        frame(false, x, y);
    }
    // Moves the finger by (dx, dy) over `frames` steps, then lifts it where it ended.
    void swipe(double x, double y, double dx, double dy, int frames = 5) {
        // The press frame is apart from the steps, so a swipe takes frames + 2 frames in all. With
        // dx = -60 and 5 steps the finger stands at -12, -24, -36, -48 and -60, and is lifted at
        // -60.
        frame(true, x, y);
        for (int i = 1; i <= frames; ++i) frame(true, x + dx * i / frames, y + dy * i / frames);
        frame(false, x + dx, y + dy);
    }
    void settle() {
        // Stops as soon as no card animation plays, and after 100 frames (1 s) at the latest, so
        // an animation that never ends fails a later check instead of hanging the test.
        for (int i = 0; i < 100 && is_card_animation_playing(rt()); ++i) frame(false, 0, 0);
    }
    // The bar at rest in the given mode, as a launch with that stored mode starts it.
    void set_bar_mode(int mode) {
        // The stored setting, the overlay's own mode and the bar's position are three separate
        // values and must agree. Setting the position directly skips the slide, and the lanes are
        // laid out last because their room depends on where the bar stands.
        set_setting_control_panel_mode(rt(), mode);
        Controls_Overlay& o = test::must(engine().first<Controls_Overlay>());
        o.cp_mode = mode;
        o.set_bottom_bar_y(mode == cp_mode_normal ? o.cp_y_normal : o.cp_y_hidden);
        relayout_board_for_bar(rt());
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) frame(false, 0, 0);
    }
    Gesture_Listener& listener() { return test::must(engine().first<Gesture_Listener>()); }
    int icons() { return engine().count<Gesture_Icon>(); }
    // Lane 1 holds at most one card in these boards, so at the swipe and tap heights its centre is
    // open table and a press there takes hold of no card.
    double free_x() { return game().tableau_x[1]; }
};

// ---- Swipes and taps -----------------------------------------------------------------------------------

enum class Effect { nothing, undo, hint, bar_shown, bar_hidden };

// One row of the table below. The effect and the icon count are separate because they can differ:
// an upward swipe with the bar already shown changes nothing, yet still flashes an icon.
struct GestureCase {
    const char* name;
    // A negative value stands for a press to the left of all lanes, not for a lane index.
    double x_lane; // the press x is this lane's centre
    double y;
    double dx, dy;
    int frames; // steps the finger moves, or with dx = dy = 0 steps it is held
    Effect effect;
    int icons_after;
    bool swipes_on = true;
    // 1 is the shown bar and 0 the hidden one, the same values the stored setting is compared with
    // afterwards.
    int bar_mode_before = 1;
};

TEST_F(GestureTest, SwipesAndTapsRunTheirAction) {
    // Several rows sit on both sides of a limit. A travel of 22 px is a swipe and 21 px is not; 18
    // px is already too far for a tap, which leaves a band where nothing happens. For (30, 30) the
    // vertical direction wins and the result is a hint, while (-30, 29) is horizontal and undoes.
    // The slow swipe takes 80 steps, 0.8 s, so a swipe has no time limit as short as the tap's.
    const GestureCase cases[] = {
        {"left undoes", 1, kSwipeY, -60, 0, 5, Effect::undo, 1},
        {"down asks for a hint", 1, kSwipeY, 0, 60, 5, Effect::hint, 1},
        {"exact diagonal is vertical", 1, kSwipeY, 30, 30, 3, Effect::hint, 1},
        {"mostly sideways is horizontal", 1, kSwipeY, -30, 29, 3, Effect::undo, 1},
        {"22 px is a swipe", 1, kSwipeY, -22, 0, 2, Effect::undo, 1},
        {"21 px is too short", 1, kSwipeY, -21, 0, 2, Effect::nothing, 0},
        {"18 px is neither tap nor swipe", 1, kTapY, -18, 0, 2, Effect::nothing, 0},
        {"a slow swipe still counts", 1, kSwipeY, -60, 0, 80, Effect::undo, 1},
        {"above the middle starts nothing", 1, 900, -60, 0, 5, Effect::nothing, 0},
        {"up with the bar shown does nothing", 1, kSwipeY, 0, -60, 5, Effect::nothing, 1},
        {"up shows a hidden bar", 1, kSwipeY, 0, -60, 5, Effect::bar_shown, 1, true, 0},
        {"beside the lanes any height passes", -2, kSwipeY, 0, 60, 5, Effect::hint, 1},
        {"tap low hides the bar", 1, kTapY, 0, 0, 1, Effect::bar_hidden, 0},
        {"tap low shows a hidden bar", 1, kTapY, 0, 0, 1, Effect::bar_shown, 0, true, 0},
        {"tap above two thirds does nothing", 1, kSwipeY, 0, 0, 1, Effect::nothing, 0},
        {"a held tap is too slow", 1, kTapY, 0, 0, 31, Effect::nothing, 0},
        {"swipes off: left ignored", 1, kSwipeY, -60, 0, 5, Effect::nothing, 0, false},
        {"swipes off: down ignored", 1, kSwipeY, 0, 60, 5, Effect::nothing, 0, false},
        {"swipes off: up still shows the bar", 1, kSwipeY, 0, -60, 5, Effect::bar_shown, 1, false, 0},
        {"swipes off: taps still toggle", 1, kTapY, 0, 0, 1, Effect::bar_hidden, 0, false},
    };
    for (const GestureCase& c : cases) {
        // Each row starts from a new game, otherwise an undo, a counted hint or a moved bar would
        // carry over into the next row. For the first row this repeats the set-up that the test
        // framework has just run.
        SetUp();
        set_setting_swipe_gestures(rt(), c.swipes_on);
        set_bar_mode(c.bar_mode_before);
        // Read before the gesture, so the check below measures the increase and does not depend on
        // the counter starting at zero.
        const std::int64_t hints = get_game_hints(rt());
        // Fetched inside the loop, after SetUp has started this row's game.
        const Game& g = game();
        // A negative x_lane puts the press one pixel further left than half a card height plus the
        // board margin from lane 0's centre.
        const double x = c.x_lane >= 0 ? g.tableau_x[static_cast<int>(c.x_lane)]
                                       : g.tableau_x[0] - g.card_h / 2 - g.board_margin - 1;
        if (c.dx == 0 && c.dy == 0) tap(x, c.y, c.frames);
        else swipe(x, c.y, c.dx, c.dy, c.frames);

        // Rows without a bar effect must leave the stored mode as it was, so their expected value
        // is the mode they started with.
        const int bar_after = c.effect == Effect::bar_shown    ? 1
                              : c.effect == Effect::bar_hidden ? 0
                                                               : c.bar_mode_before;
        EXPECT_EQ(game().history_last_move, c.effect == Effect::undo ? -1 : 0) << c.name;
        EXPECT_EQ(get_game_hints(rt()), hints + (c.effect == Effect::hint ? 1 : 0)) << c.name;
        EXPECT_EQ(get_setting_control_panel_mode(rt()), bar_after) << c.name;
        // Counted directly after the release frame, before an icon's time can run out.
        EXPECT_EQ(icons(), c.icons_after) << c.name;
    }
}

// The lanes end at the bar's top edge: when a tap hides or shows the bar, a lane too long for the room
// opens up or closes again as the bar slides, and its cards follow.
TEST_F(GestureTest, ATapThatMovesTheBarLaysTheLanesOutAgain) {
    Board b;
    int id = 0;
    // Six face-down and eighteen face-up cards make the lane too long for its normal spacing. With
    // the usual short lanes the spacing would stay at its maximum and the moving bar would change
    // nothing.
    for (int i = 0; i < 24; ++i) b.lanes[kLongLane].push_back({id++, i < 6 ? Orientation::down : Orientation::up});
    while (id < kDeckSize) b.stock.push_back(id++);
    start_game_with(b);
    const double step_shown = game().open_card_seperation[kLongLane];
    ASSERT_LT(step_shown, game().open_card_seperation_max) << "the lane is squeezed above the shown bar";
    // Looks the card up again on each call, so it returns the present position and not the one
    // from the start.
    const auto last_card_y = [&] { return test::must(engine().get(game().tableau_list[kLongLane].back())).y; };
    const double y_shown = last_card_y();

    // Lane 1 is empty on this board and 1700 is well inside the tap zone. The twelve frames after
    // the tap, 120 ms, give the bar time to finish its slide.
    tap(free_x(), kTapY + 300);
    run(12);
    ASSERT_EQ(test::must(engine().first<Controls_Overlay>()).cp_mode, cp_mode_hidden);
    EXPECT_GT(game().open_card_seperation[kLongLane], step_shown);
    EXPECT_GT(last_card_y(), y_shown);

    tap(free_x(), kTapY + 300);
    run(12);
    // Showing the bar again must lead back to the very same spacing, so a new layout has to be
    // computed from the bar's position and not from the previous spacing.
    EXPECT_DOUBLE_EQ(game().open_card_seperation[kLongLane], step_shown);
    EXPECT_DOUBLE_EQ(last_card_y(), y_shown);
}

TEST_F(GestureTest, RightRedoesWhatLeftUndid) {
    swipe(free_x(), kSwipeY, -60, 0);
    // The undone card's slide is played out first, so the second swipe meets a resting table.
    settle();
    ASSERT_EQ(game().history_last_move, -1);
    swipe(free_x(), kSwipeY, 60, 0);
    EXPECT_EQ(game().history_last_move, 0);
    // The redo has to bring the card back onto the waste as well as move the history index.
    EXPECT_EQ(game().open_deck_list.size(), 1u);
}

TEST_F(GestureTest, FingerThatComesBackIsNoTap) {
    // Press and release are at the same point, so the net travel is zero. The 25 px excursion in
    // between must still be remembered, or the release would count as a tap and hide the bar.
    frame(true, free_x(), kTapY);
    frame(true, free_x() + 25, kTapY);
    frame(true, free_x(), kTapY);
    frame(false, free_x(), kTapY);
    EXPECT_EQ(get_setting_control_panel_mode(rt()), 1);
}

// A press on the cards of a lane belongs to the game: dragging them sideways and back is no swipe.
TEST_F(GestureTest, CardDragIsNoSwipe) {
    const Game& g = game();
    // tableau_y is the centre of a lane's first card, so half a card height is taken off to reach
    // the lane's top edge, and the lane height added to that gives its bottom edge. The press is
    // 10 px above it, on the last card.
    const double bottom = g.tableau_y - g.card_h / 2 + get_lane_height(g, kLongLane);
    // Without this condition the press could be refused for its height alone, and the test would
    // say nothing about cards.
    ASSERT_GT(bottom - 10, engine().room_height() / 2) << "the long lane must reach into the swipe zone";
    swipe(g.tableau_x[kLongLane], bottom - 10, 0, 60);
    settle();
    EXPECT_EQ(game().history_last_move, 0);
    EXPECT_EQ(get_game_hints(rt()), 0);
    EXPECT_EQ(icons(), 0);
}

// ---- Presses that start no gesture -----------------------------------------------------------------------

struct RefusedCase {
    // `y` is a function because the bar's height is known only once the set-up has run; it is
    // evaluated after `arrange`.
    const char* name;
    std::function<double(GestureTest&)> y; // the press height
    std::function<void(Runtime&)> arrange;
};

TEST_F(GestureTest, PressesRefusedWhileBlockedOrOnTheBar) {
    const auto low = [](GestureTest&) { return kTapY; };
    const RefusedCase cases[] = {
        {"the game has ended", low, [](Runtime& r) { set_game_phase(r, GamePhase::ended); }},
        {"a window is open", low, [](Runtime& r) { create_end_game_window(r); }},
        {"auto-complete runs", low, [](Runtime& r) { auto_complete(r); }},
        {"the deal plays", low, [](Runtime& r) { play_card_deal_animation(test::must(get_game(r))); }},
        {"on the shown bar", [](GestureTest& t) { return test::must(t.engine().first<Controls_Overlay>()).bottom_bar_y; },
         [](Runtime&) {}},
    };
    for (const RefusedCase& c : cases) {
        SetUp();
        c.arrange(rt());
        const double y = c.y(*this);
        frame(true, free_x(), y);
        // Checked while the finger is still down: the listener must refuse the press itself, not
        // merely drop the gesture on release.
        EXPECT_FALSE(listener().pressed) << c.name;
        frame(false, free_x(), y);
        // At the low height an accepted tap would have hidden the bar, so an unchanged mode shows
        // that the release did nothing either.
        EXPECT_EQ(get_setting_control_panel_mode(rt()), 1) << c.name;
    }
}

// ---- Legend, icon, setting and creation --------------------------------------------------------------

TEST_F(GestureTest, LegendShowsAfterHoldingAndFadesOnRelease) {
    // 39 frames are 0.39 s, just short of the delay; the four that follow take the hold to 0.43 s,
    // into the fade-in but not necessarily to its end.
    for (int i = 0; i < 39; ++i) frame(true, free_x(), kTapY);
    EXPECT_EQ(listener().legend_alpha, 0) << "not before 0.4 s";
    for (int i = 0; i < 4; ++i) frame(true, free_x(), kTapY);
    const double shown = listener().legend_alpha;
    EXPECT_GT(shown, 0);
    frame(false, free_x(), kTapY);
    EXPECT_LT(listener().legend_alpha, shown) << "the fade-out starts where the fade-in had got to";
    // Together with the release frame the fade-out gets nine frames, 90 ms, to reach exactly zero.
    for (int i = 0; i < 8; ++i) frame(false, free_x(), kTapY);
    EXPECT_EQ(listener().legend_alpha, 0);
    EXPECT_EQ(get_setting_control_panel_mode(rt()), 1) << "a long hold is no tap";
}

// The legend and the swipe icon are drawn from their own art: each direction's icon at its offset above
// the press point, the one arrow sprite turned 0 degrees for left, 180 for right and 90 for down, all at
// the legend's scale (the art is painted finer, so the sprite's own scale is that over its resolution).
TEST_F(GestureTest, LegendAndIconAreDrawnFromTheirArt) {
    Graphics& gfx = engine().gfx();
    const int undo = gfx.sprite_index(std::string(asset_names::kGestureUndo));
    const int redo = gfx.sprite_index(std::string(asset_names::kGestureRedo));
    const int hint = gfx.sprite_index(std::string(asset_names::kGestureHint));
    const int arrow = gfx.sprite_index(std::string(asset_names::kGestureArrow));
    const double px = free_x(), py = kTapY;
    // 0.6 s is past the 0.4 s delay, so the legend is up. The extra frame run with true is the one
    // that draws; the pointer is still down from the last call.
    for (int i = 0; i < 60; ++i) frame(true, px, py);
    engine().run_frame(true);
    const Gesture_Listener& l = listener();
    ASSERT_GT(l.legend_alpha, 0);
    const double s = l.legend_scale / asset_names::kGestureArtResolution;
    struct Expected {
        int sprite;
        double dx, dy, angle;
        double offset;
    } const expected[] = {{undo, -1, 0, 0, l.legend_icon_offset},   {redo, 1, 0, 0, l.legend_icon_offset},
                          {hint, 0, 1, 0, l.legend_icon_offset},    {arrow, -1, 0, 0, l.legend_arrow_offset},
                          {arrow, 1, 0, 180, l.legend_arrow_offset}, {arrow, 0, 1, 90, l.legend_arrow_offset}};
    // Each piece sits at its direction times its offset from a centre 30 px above the press. The
    // undo icon is therefore expected at (px - offset, py - 30) and the hint icon at (px, py - 30
    // + offset).
    for (const Expected& e : expected) {
        const double x = px + e.dx * e.offset, y = py - 30 + e.dy * e.offset;
        int found = 0;
        for (const RecordedDraw& d : backend().draws())
            found += d.kind == RecordedDraw::Kind::sprite && d.sprite == e.sprite && std::abs(d.x - x) < 1e-6 &&
                     std::abs(d.y - y) < 1e-6 && std::abs(d.xscale - s) < 1e-9 && d.angle == e.angle &&
                     d.alpha == l.legend_alpha;
        // Exactly one match is required: zero means a missing or misplaced piece, two means it was
        // drawn twice.
        EXPECT_EQ(found, 1) << "sprite " << e.sprite << " at " << x << "," << y << " turned " << e.angle;
    }
    // The long hold has to be released before the swipe, which needs a press of its own.
    frame(false, px, py);
    swipe(px, kSwipeY, 0, 60);
    engine().run_frame(true);
    const Gesture_Icon& icon = must(engine().first<Gesture_Icon>());
    int icons_drawn = 0;
    // The legend uses the hint sprite too, so the flashed icon is picked out by its own scale as
    // well as by its sprite.
    for (const RecordedDraw& d : backend().draws())
        icons_drawn += d.kind == RecordedDraw::Kind::sprite && d.sprite == hint &&
                       std::abs(d.xscale - icon.image_xscale / asset_names::kGestureArtResolution) < 1e-9;
    EXPECT_EQ(icons_drawn, 1) << "a swipe down flashes the hint icon";
}

TEST_F(GestureTest, SwipeIconLastsItsTime) {
    swipe(free_x(), kSwipeY, 0, 60);
    ASSERT_EQ(icons(), 1);
    // After 21 frames, 210 ms, the icon is still there, and the next frame removes it.
    for (int i = 0; i < 21; ++i) frame(false, 0, 0);
    EXPECT_EQ(icons(), 1);
    frame(false, 0, 0);
    EXPECT_EQ(icons(), 0);
}

TEST_F(GestureTest, SettingIsCopiedIntoTheListener) {
    set_setting_swipe_gestures(rt(), false);
    // The listener keeps its own copy of the setting, so the setter has to update the copy in both
    // directions or swipes would follow an old value.
    EXPECT_FALSE(listener().swipe_setting_enabled);
    set_setting_swipe_gestures(rt(), true);
    EXPECT_TRUE(listener().swipe_setting_enabled);
}

TEST_F(GestureTest, OneListenerAcrossGames) {
    // SetUp has already started one game. A second listener left beside the first would handle
    // each gesture twice.
    start_game_with(gesture_board());
    EXPECT_EQ(engine().count<Gesture_Listener>(), 1);
}

// A press anywhere in a bar button's hit box is the button's alone: it starts no gesture, so the tap that
// presses the button never also toggles the bar, in either orientation and with either hand.
class BarPressTest : public RuntimeTest {
protected:
    // Nothing is started by the fixture because the test launches the game anew for each of its
    // four combinations.
    BarPressTest() : RuntimeTest(Start::nothing) {}
};

TEST_F(BarPressTest, APressOnABarButtonNeverStartsAGesture) {
    for (const ScreenOrientation orientation : {ScreenOrientation::portrait, ScreenOrientation::landscape}) {
        for (const bool left_handed : {false, true}) {
            SCOPED_TRACE(testing::Message() << (orientation == ScreenOrientation::portrait ? "portrait" : "landscape")
                                            << (left_handed ? " left-handed" : ""));
            fresh_folder();
            skip_language_prompt();
            launch_headless(OsType::desktop, true);
            launch_game(rt());
            set_setting_value(rt(), SettingKey::SETTING_GLOBAL_LEFTY, left_handed ? 1 : 0);
            set_screen_orientation(rt(), orientation);
            // Hand and orientation are changed after the launch, so the room is rebuilt before
            // anything is measured. The overlay and the listener are looked up after that.
            rebuild_room_for_orientation(rt());
            // Waits for the deal, at most 600 frames, because a running deal refuses presses by
            // itself and would hide what is tested here. Thirty more frames let the table come to
            // rest.
            for (int i = 0; i < 600 && is_card_deal_animation_playing(rt()); ++i) engine().run_frame(false);
            for (int i = 0; i < 30; ++i) engine().run_frame(false);
            const Controls_Overlay& overlay = must(engine().first<Controls_Overlay>());
            const Gesture_Listener& listener = must(engine().first<Gesture_Listener>());
            for (InstanceId id : overlay.control_button) {
                const Button_Global& b = must(engine().get<Button_Global>(id));
                const double ix = b.width / 2 - 1, iy = b.height / 2 - 1; // just inside the box
                // Seven offsets from the button's centre: the centre, the middle of each side and
                // the two upper corners, all one pixel inside the box.
                const double points[][2] = {{0, 0}, {0, -iy}, {0, iy}, {-ix, 0}, {ix, 0}, {-ix, -iy}, {ix, -iy}};
                for (const auto& p : points) {
                    backend().set_pointer(true, b.x + p[0], b.y + p[1]);
                    engine().run_frame(false);
                    EXPECT_TRUE(b.pressed) << "button " << id << " at " << p[0] << "," << p[1];
                    EXPECT_FALSE(listener.pressed) << "button " << id << " at " << p[0] << "," << p[1];
                    // The press is let go without its action; a gesture started with it would act now.
                    must(engine().get<Button_Global>(id)).cancel_press();
                    backend().set_pointer(false, b.x + p[0], b.y + p[1]);
                    engine().run_frame(false);
                    // Twenty quiet frames separate the presses, so a late effect of one does not
                    // run into the next.
                    for (int i = 0; i < 20; ++i) engine().run_frame(false);
                }
            }
            // No button action may have run in all these presses, so no window is open and the bar
            // is still in its normal mode.
            EXPECT_FALSE(is_any_window_open(rt()));
            EXPECT_EQ(get_setting_control_panel_mode(rt()), cp_mode_normal) << "no tap toggled the bar";
            close();
        }
    }
}

// On a tie the vertical direction wins: (-3, 3) is down and (3, -3) is up. Two zeros also give
// down, so callers must check the length of the travel before they ask for a direction.
TEST(SwipeDirection, LargerTravelDecides) {
    struct Case {
        double dx, dy;
        SwipeDirection d;
    } const cases[] = {
        {-5, 1, SwipeDirection::left}, {5, -1, SwipeDirection::right}, {1, -5, SwipeDirection::up},
        {0, 0, SwipeDirection::down},  {-3, 3, SwipeDirection::down},  {3, -3, SwipeDirection::up},
    };
    for (const Case& c : cases) EXPECT_EQ(get_swipe_gesture(c.dx, c.dy), c.d) << c.dx << "," << c.dy;
}

} // namespace
} // namespace kl
