/*
 * Opens, closes and draws windows on a headless engine and checks their size, slides, backdrop and
 * moving decoration. open_window makes a window, its backdrop and a slide object that moves both
 * over 20 steps of 10 ms; close_window adds a slide that removes them at its end. While a slide
 * lives, is_window_animation_playing is true and controls can lock themselves by it. The drawing
 * tests read the last frame's recorded draws, sorted by target surface and blend state, so a step
 * must run before a change shows in them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/startup.hpp"
#include "dialogs/window_end_game.hpp"
#include "platform/device.hpp"
#include "test_ui_support.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"

namespace kl {
namespace {

using namespace test;

class PlainWindow : public global_window {
public:
    void on_create() override {
        global_window::on_create();
        window_prepare_crown_mask();
        window_prepare_title_bar();
    }
};
// A second type, because openers and closers go by type: closing this one must leave an open
// PlainWindow alone.
class OtherWindow : public PlainWindow {};

class WindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A straight curve makes the opening slide cover equal parts of its way in each step.
        linear_curve(63, "movement_open");
    }
    // Looks the window up afresh and gives null once it is gone, so pointers are not kept across
    // steps.
    PlainWindow* window() { return engine().first<PlainWindow>(); }
    double room_w() { return engine().room_width(); }
    double room_h() { return engine().room_height(); }
};

TEST_F(WindowTest, SizeFollowsDeviceTypeAndOrientation) {
    struct Case {
        const char* name;
        OsType os;
        int display_w, display_h;
        bool island;
        bool portrait;
        double room_w, room_h;
        double width, height;
    };
    // Portrait widths are the room's less 80 and at most 1000: 886 - 80 = 806, while 1536 gives
    // 1000. Island landscape leaves 300: 1200 - 300 = 900. Portrait heights leave 150 on desktop
    // and Android, 300 with an island, 200 on the narrow iPhone and 120 on the regular one, all
    // out of 1920; the landscape heights leave 80.
    const Case cases[] = {
        {"desktop portrait", OsType::desktop, 1536, 1920, false, true, 1536, 1920, 1000, 1770},
        {"desktop landscape", OsType::desktop, 1536, 1920, false, false, 1920, 1536, 1000, 1456},
        {"island portrait", OsType::ios, 1179, 2556, true, true, 886, 1920, 806, 1620},
        {"island landscape, wide room", OsType::ios, 1179, 2556, true, false, 1920, 886, 1000, 806},
        {"island landscape, narrow room", OsType::ios, 1179, 2556, true, false, 1200, 886, 900, 806},
        {"narrow iPhone portrait", OsType::ios, 1125, 2436, false, true, 886, 1920, 806, 1720},
        {"regular iPhone portrait", OsType::ios, 1080, 1920, false, true, 1080, 1920, 1000, 1800},
        {"iPad landscape", OsType::ios, 1536, 2048, false, false, 2048, 1536, 1000, 1456},
        {"Android portrait", OsType::android, 1080, 2400, false, true, 864, 1920, 784, 1770},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt().set_os(c.os);
        backend().set_display_size(c.display_w, c.display_h);
        platform_set_dynamic_island(rt(), c.island);
        set_screen_orientation(rt(), c.portrait ? ScreenOrientation::portrait : ScreenOrientation::landscape);
        // Set after the orientation, so that the case's own room size stands whatever that call
        // did to it.
        engine().set_room_size(engine().room(), c.room_w, c.room_h);
        const WindowSize size = window_size_for_screen(rt());
        EXPECT_DOUBLE_EQ(size.width, c.width);
        EXPECT_DOUBLE_EQ(size.height, c.height);
    }
}

TEST_F(WindowTest, OpeningSlideRaisesTheBackdropToExactlyItsMaximum) {
    ASSERT_TRUE(open_window<PlainWindow>(rt(), WindowSlide::open_from_below));
    EXPECT_EQ(sound_count(asset_names::kSounds[6]), 1);
    EXPECT_DOUBLE_EQ(window()->y, 1.5 * room_h());
    for (int k = 1; k <= 19; ++k) {
        idle();
        SCOPED_TRACE(k);
        EXPECT_NEAR(window()->y, 1.5 * room_h() - room_h() * k / 20.0, 1e-9);
        EXPECT_NEAR(window()->backdrop()->image_alpha, 0.4 * k / 20.0, 1e-12);
        EXPECT_TRUE(is_window_animation_playing(rt()));
    }
    idle();
    EXPECT_EQ(window()->x, room_w() / 2);
    EXPECT_EQ(window()->y, room_h() / 2);
    EXPECT_EQ(window()->backdrop()->image_alpha, 0.4);
    EXPECT_FALSE(is_window_animation_playing(rt()));
    EXPECT_TRUE(is_any_window_open(rt()));
}

TEST_F(WindowTest, ClosingSlideEndsWithTheWindowAndBackdropGoneInOneStep) {
    open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
    idle(20);
    ASSERT_TRUE(close_window<PlainWindow>(rt(), WindowSlide::close_downward));
    // 19 of 20 steps leave 0.4 / 20 = 0.02 of the backdrop; step 20 removes window, backdrop and
    // slide together.
    idle(19);
    ASSERT_NE(window(), nullptr);
    EXPECT_NEAR(window()->backdrop()->image_alpha, 0.02, 1e-12);
    idle();
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(engine().any<window_bg_black>());
    EXPECT_FALSE(is_window_animation_playing(rt()));
    EXPECT_FALSE(is_any_window_open(rt()));
}

TEST_F(WindowTest, OpenersAndClosersDoNothingTwice) {
    open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
    EXPECT_FALSE(open_window<PlainWindow>(rt(), WindowSlide::open_from_below));
    EXPECT_EQ(engine().count<PlainWindow>(), 1);
    EXPECT_EQ(engine().count<window_animation_basic>(), 1);
    EXPECT_EQ(sound_count(asset_names::kSounds[6]), 1);
    EXPECT_FALSE(close_window<OtherWindow>(rt(), WindowSlide::close_downward));
    EXPECT_EQ(engine().count<window_animation_basic>(), 1);
}

TEST_F(WindowTest, OvershootingCurveKeepsTheBackdropWithinItsRange) {
    engine().curves().set_channel(63, "movement_open",
                                  CurveChannel{CurveChannel::Interp::linear, {{0, 0}, {0.5, 1.3}, {1, 1}}});
    open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
    idle(10);
    EXPECT_NEAR(window()->y, 1.5 * room_h() - 1.3 * room_h(), 1e-9);
    // The position follows the overshoot to 0.2 room heights, while the alpha is held at 0.4
    // instead of 1.3 x 0.4 = 0.52.
    EXPECT_EQ(window()->backdrop()->image_alpha, 0.4);
}

TEST_F(WindowTest, TwoSlidesPlayUntilTheLaterEnds) {
    open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
    idle(20);
    play_window_slide(rt(), window()->handle<global_window>(), WindowSlide::leave_to_left);
    idle(10);
    // This slide starts 10 steps after the first, so it is half done when the first ends, and the
    // query stays true for 10 more. The window that left is kept, half a room width outside the
    // left edge.
    open_window<OtherWindow>(rt(), WindowSlide::open_from_right);
    idle(10);
    EXPECT_EQ(window()->x, -room_w() / 2);
    EXPECT_TRUE(is_window_animation_playing(rt()));
    idle(10);
    EXPECT_FALSE(is_window_animation_playing(rt()));
    EXPECT_EQ(engine().first<OtherWindow>()->x, room_w() / 2);
}

// In the first three cases no step runs between destroy_all and the checks, so the tidying must
// happen in the destruction itself, not in a later frame.
TEST_F(WindowTest, EndedSlidesNeverLeaveAWindowStrandedOrABackdropBehind) {
    // A slide ended early: an opening window stands in place with its backdrop, a closing one goes.
    open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
    idle(5);
    engine().destroy_all<window_animation_basic>();
    EXPECT_EQ(window()->y, room_h() / 2);
    EXPECT_EQ(window()->backdrop()->image_alpha, 0.4);
    close_window<PlainWindow>(rt(), WindowSlide::close_downward);
    idle(5);
    engine().destroy_all<window_animation_basic>();
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(engine().any<window_bg_black>());

    // A window destroyed mid-slide takes its slide and backdrop with it.
    open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
    idle(5);
    engine().destroy_all<PlainWindow>();
    EXPECT_FALSE(engine().any<window_animation_basic>());
    EXPECT_FALSE(engine().any<window_bg_black>());

    // A backdrop destroyed under its window does not stop the slide.
    open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
    engine().destroy_all<window_bg_black>();
    idle(20);
    EXPECT_EQ(window()->y, room_h() / 2);
}

// A window control locks itself while a window slides.
class SlideLockedButton : public Button_Global {
public:
    void on_create() override {
        Button_Global::on_create();
        width = height = 200;
    }
    void on_step() override {
        // Set before the base step, so that a press arriving in this very step is refused.
        locked = is_window_animation_playing(rt());
        Button_Global::on_step();
        if (performAction) ++actions;
    }
    int actions = 0;
};

TEST_F(WindowTest, ControlsRefusePressesWhileAWindowSlides) {
    SlideLockedButton& b = *engine().get(engine().create<SlideLockedButton>(400, 400, 0));
    open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
    down(400, 400);
    up(400, 400);
    EXPECT_EQ(b.actions, 0);
    // The window stays open; once its slide is over the same press goes through, so it was the
    // slide that blocked it.
    idle(20);
    down(400, 400);
    up(400, 400);
    EXPECT_EQ(b.actions, 1);
}

TEST_F(WindowTest, PersistentWindowKeepsItsBackdropAndSlideAcrossARoomChange) {
    open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
    window()->set_persistent(true);
    idle(20);
    close_window<PlainWindow>(rt(), WindowSlide::close_downward);
    idle(5);
    // The window alone was made persistent, yet its backdrop and closing slide must come along. 5
    // of the slide's steps are done; the other 15 finish after the change.
    engine().room_goto(engine().room());
    ASSERT_NE(window(), nullptr);
    ASSERT_NE(window()->backdrop(), nullptr);
    EXPECT_TRUE(is_window_animation_playing(rt()));
    idle(15);
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(engine().any<window_bg_black>());
}

TEST_F(WindowTest, EndGameDelayerAloneCountsAsAnOpenWindow) {
    EXPECT_FALSE(is_any_window_open(rt()));
    create_end_game_window_delayed(rt());
    // No step has run since the call, so the wait counts as an open window from its very start.
    EXPECT_TRUE(is_any_window_open(rt()));
}

TEST_F(WindowTest, StripesCoverTheBodyWithoutAGap) {
    open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
    const PlainWindow& w = *window();
    // The stripes drift at 30 degrees from upright. Measured along that drift the body is cos a x
    // height + sin a x width long, about 2033 px for 1000 x 1770, and one stripe more is added so
    // that one can wrap while the others still cover the body.
    const double a = M_PI / 6;
    const double h = w.crown_mask_scale * 56;
    const double path = std::cos(a) * w.height + std::sin(a) * w.width + h;
    ASSERT_EQ(w.crown_mask_list.size(), static_cast<std::size_t>(std::ceil(path / h)));
    // Across the drift the body measures 866 + 885 = 1751 px, so the 512-px stripe needs a scale
    // of at least 3.42.
    EXPECT_GE(w.crown_mask_scale * 512, std::cos(a) * w.width + std::sin(a) * w.height);
    for (int steps : {1, 200, 777}) {
        idle(steps);
        // Measured along the drift, the stripes sit h apart, one of them wrapped round at most.
        std::vector<double> along;
        for (const auto& s : window()->crown_mask_list) along.push_back(s.my_x * std::sin(a) - s.my_y * std::cos(a));
        std::sort(along.begin(), along.end());
        // The steps add up to 1, 201 and 978. The tolerance just exceeds 0.36 px, the drift of one
        // step, by which a wrapped stripe may be off.
        for (std::size_t i = 1; i < along.size(); ++i) EXPECT_NEAR(along[i] - along[i - 1], h, 0.37) << steps;
    }
}

TEST_F(WindowTest, ShineWaitsThreeSecondsThenSweepsEveryFive) {
    down(5, 5); // a finger on the screen keeps the window in use: its decoration does not rest here
    open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
    const double x0 = window()->shine_x, y0 = window()->shine_y;
    idle(300); // 3 s at 10 ms a step
    EXPECT_EQ(window()->shine_x, x0);
    idle();
    // One step moves the shine 10 px along the drift: 10 x sin 30 = 5 to the right and 10 x cos 30
    // = 8.66 up.
    EXPECT_NEAR(window()->shine_x - x0, 5, 1e-9);
    EXPECT_NEAR(window()->shine_y - y0, -8.660254, 1e-6);
    int sweep = 1;
    // shine_time is back at 0 when a sweep ends, and the shine then waits at its starting point
    // again.
    while (window()->shine_time != 0) {
        idle();
        ++sweep;
    }
    idle(500); // the next wait: 5 s
    EXPECT_EQ(window()->shine_x, x0);
    idle();
    EXPECT_NE(window()->shine_x, x0);
    EXPECT_GT(sweep, 10);
}

// Draws of the window's frame by kind: what went onto each surface and how.
class WindowDrawTest : public WindowTest {
protected:
    // The opening slide is run to its end here, so the tests read draws of a window at its place,
    // already 20 steps old.
    void SetUp() override {
        WindowTest::SetUp();
        open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
        idle(20);
    }
    // Counts the text draws of the last frame, which stands for the title as long as nothing else
    // there draws text.
    int title_draws() {
        int n = 0;
        for (const auto& d : backend().draws())
            if (d.kind == RecordedDraw::Kind::text) ++n;
        return n;
    }
};

// A label that changes once a second, as the top bar's clock does under a window.
class SecondsLabel : public Instance {
public:
    void on_step() override { ++steps; }
    void on_draw() override {
        // The text changes once in 100 steps, so 300 steps in a row hold exactly three changes,
        // wherever they begin.
        engine().gfx().draw_text(10, 10, std::to_string(steps / 100));
    }
    int steps = 0;
};

// An open window left alone rests only its own decoration: after ten seconds without input the stripes
// stop and no new shine starts, so a still picture costs no frames, while everything else that changes
// is still drawn when it changes; the next touch starts the decoration again.
TEST_F(WindowTest, AWindowLeftAloneRestsOnlyItsDecoration) {
    engine().create<SecondsLabel>(0, 0, 0);
    ASSERT_TRUE(open_window<PlainWindow>(rt(), WindowSlide::open_from_below));
    idle(20); // the opening slide
    ASSERT_FALSE(is_window_animation_playing(rt()));
    const auto presented = [&] { return engine().presented_frames(); };
    std::uint64_t before = presented();
    idle(100);
    EXPECT_EQ(presented() - before, 100u) << "the stripes drift, so every frame is new while someone may look";

    // The 100 steps before this had no input either, so the rest has begun by the end of these.
    idle(static_cast<int>(global_window::kRestSteps));
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->decoration_resting());
    const double stripe_y = window()->crown_mask_list.front().my_y;
    const std::int64_t shine_time = window()->shine_time;
    before = presented();
    idle(300);
    EXPECT_EQ(window()->crown_mask_list.front().my_y, stripe_y) << "the stripes rest";
    EXPECT_EQ(window()->shine_time, shine_time) << "no new shine starts";
    EXPECT_EQ(presented() - before, 3u) << "the label's three changes are drawn, nothing else";

    down(10, 10);
    up(10, 10);
    EXPECT_FALSE(window()->decoration_resting());
    EXPECT_NE(window()->crown_mask_list.front().my_y, stripe_y) << "a touch starts the stripes again";
    before = presented();
    idle(100);
    EXPECT_EQ(presented() - before, 100u);
}

TEST_F(WindowDrawTest, StripesOnlyBrightenTheBody) {
    const PlainWindow& w = *window();
    const RecordedDraw* stripes_onto_body = nullptr;
    int added_onto_body = 0;
    // Additive blending can only raise colour values. One such draw onto the body is expected, not
    // one per stripe, since the stripes arrive as a ready pattern.
    for (const auto& d : backend().draws()) {
        if (d.kind != RecordedDraw::Kind::surface) continue;
        if (d.target == w.surf && d.state.blend == BlendMode::add) {
            stripes_onto_body = &d;
            ++added_onto_body;
        }
    }
    ASSERT_NE(stripes_onto_body, nullptr);
    EXPECT_TRUE(stripes_onto_body->state.colour_only);
    EXPECT_EQ(added_onto_body, 1);
    EXPECT_FALSE(engine().gfx().surface_exists(w.surf_crown))
        << "while the shine waits off the body the stripes go straight onto it";
    // The stripes were turned once, into their pattern, not again in this frame.
    EXPECT_TRUE(sprite_draws(asset_names::kWindowStripe).empty());
}

// The stripe pattern is painted when the window is first drawn: the stripes go in unturned, side by side,
// and the whole row is turned with one draw, since every turned draw is slow on a software renderer.
TEST_F(WindowTest, TheStripePatternIsTurnedWithOneDraw) {
    open_window<PlainWindow>(rt(), WindowSlide::open_from_below);
    std::vector<RecordedDraw> stripes;
    // The loop stops at the first frame with stripe draws, so the turned draw counted below
    // belongs to that same frame.
    for (int i = 0; i < 30 && stripes.empty(); ++i) {
        idle();
        stripes = sprite_draws(asset_names::kWindowStripe);
    }
    ASSERT_FALSE(stripes.empty());
    EXPECT_GE(stripes.size(), window()->crown_mask_list.size());
    for (const RecordedDraw& d : stripes) EXPECT_EQ(d.angle, 0);
    int turned = 0;
    for (const RecordedDraw& d : backend().draws())
        if (d.kind == RecordedDraw::Kind::surface && d.angle == window()->crown_mask_angle) ++turned;
    EXPECT_EQ(turned, 1);
}

TEST_F(WindowDrawTest, ShineIsDrawnOnlyWhileItCrossesTheBody) {
    auto shine_draws = [&] {
        int n = 0;
        for (const auto& d : backend().draws())
            if (d.kind == RecordedDraw::Kind::surface && d.target == window()->surf_crown && d.state.colour_only) ++n;
        return n;
    };
    // 20 steps in the set-up and 280 here make 300, the last step of the wait.
    idle(280); // the first sweep starts 3 s after the window was made
    EXPECT_EQ(shine_draws(), 0);
    idle(40);
    EXPECT_GT(shine_draws(), 1) << "drawn in strips along its band";
    while (window()->shine_time != 0) idle();
    EXPECT_EQ(shine_draws(), 0);
}

TEST_F(WindowDrawTest, StripePatternFollowsTheDriftingStripes) {
    auto pattern_x = [&] {
        for (const auto& d : backend().draws())
            if (d.kind == RecordedDraw::Kind::surface && d.target == window()->surf && d.state.blend == BlendMode::add)
                return d.x;
        // A frame without the pattern gives a huge value, which makes the comparisons fail.
        return 1e9;
    };
    const double x0 = pattern_x();
    idle(10);
    // Of the 0.36 px drifted in a step, sin 30 or half goes across: 0.18.
    EXPECT_NEAR(pattern_x() - x0, 10 * 0.18, 1e-6);
    // A whole period later the pattern is back where it was.
    const double period = window()->crown_mask_scale * 56;
    // Rounding to whole steps is off by at most half a step, 0.09 px across, well within the
    // tolerance of 0.2.
    const int steps = static_cast<int>(std::lround(period / 0.36));
    idle(steps - 10);
    EXPECT_NEAR(pattern_x(), x0, 0.2);
}

TEST_F(WindowDrawTest, TitleOnlyWhenShownAndLostSurfacesComeBack) {
    EXPECT_EQ(title_draws(), 1);
    // What reaches the screen, stripes and shine aside (they drift): the same after the surfaces are lost.
    auto on_screen = [&] {
        std::vector<std::pair<int, double>> out;
        for (const auto& d : backend().draws())
            if (d.target == -1) out.emplace_back(d.sprite, d.y);
        return out;
    };
    const auto before = on_screen();
    // A single step must rebuild the lost surfaces and yield the same draws on the screen, which
    // is target -1.
    engine().gfx().lose_all_surfaces();
    idle();
    EXPECT_EQ(on_screen(), before);
    EXPECT_TRUE(engine().gfx().surface_exists(window()->surf));
    window()->show_title = false;
    idle();
    EXPECT_EQ(title_draws(), 0);
    EXPECT_TRUE(sprite_draws(asset_names::kWindowTopbar).empty());
}

} // namespace
} // namespace kl
