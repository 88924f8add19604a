/*
 * Drags, flings and taps a list inside a window and checks its offset, scroll ratio, edge shadows,
 * slider knob and press band. ListWindow builds the scroller in its create event, steps it after
 * the window, draws it and frees its surface when destroyed. Offsets count from the window's
 * centre: the list rests at _scroll_y_max and moves towards the lower _scroll_y_min as the pointer
 * goes up. The window is made directly, without an opening slide, so the list can scroll from the
 * first step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "test_ui_support.hpp"
#include "ui/global_window.hpp"
#include "ui/scroller.hpp"
#include "ui/window_queries.hpp"

namespace kl {
namespace {

using namespace test;

// A window with a list of the given height over its list area, scrolling while no window slides.
class ListWindow : public global_window {
public:
    explicit ListWindow(double content) : m_content(content) {}
    void on_create() override {
        global_window::on_create();
        window_prepare_crown_mask();
        window_prepare_title_bar();
        window_prepare_scroller_surface(*this, scroller);
        // The base create event must have set width and height by now. The area runs from -885 +
        // 136 = -749 to 885 - 18 = 867, which makes 1616 px.
        scroller_create(scroller, -width / 2, width / 2, -height / 2 + scroller.scroll_area_top_margin,
                        height / 2 - height_inner_margin, m_content, true);
        // The top shadow reaches full strength at this ratio: 90 / 4000 = 0.0225 for the tall
        // list.
        scroller.scroll_shadow_top_alpha_ratio_lim = 90 / m_content;
    }
    void on_step() override {
        global_window::on_step();
        if (is_window_animation_playing(rt())) return;
        scroller_step(rt(), scroller, *this);
        window_scroll_shadow_step(rt(), scroller);
        // Read after scroller_step, which raises the flag for the one step in which a drag begins.
        if (scroller._scroll_deactivate_elements) ++deactivations;
    }
    void on_draw() override {
        global_window::on_draw();
        draw_window_scroller(*this, scroller);
        draw_window_scroll_shadows(*this, scroller);
    }
    void on_destroy() override {
        global_window::on_destroy();
        scroller_free_surface(engine(), scroller);
    }
    Scroller scroller;
    int deactivations = 0;

private:
    double m_content;
};

// Desktop room 1536 x 1920: the window is 1000 x 1770 about the centre, its list area starts 136 px below
// its top edge (offset -749) and is 1616 px high.
constexpr double kCx = 768, kCy = 960;
constexpr double kTop = -749;

class ScrollerTest : public UiTest {
protected:
    // No step runs here, so a test first sees the state left by the create event. The curve is
    // replaced before the window exists.
    ListWindow& make(double content) {
        linear_curve(24, "alpha");
        m_window = engine().create<ListWindow>(kCx, kCy, global_window::kDepth, content);
        return list();
    }
    ListWindow& list() { return *engine().get(m_window); }
    Scroller& s() { return list().scroller; }
    Handle<ListWindow> m_window;
};

TEST_F(ScrollerTest, DragStartsPastTwentyPixelsAndFollowsTheWholeDistance) {
    make(4000);
    ASSERT_EQ(s()._scroll_y_max, kTop);
    down(kCx, 1500);
    // Exactly 20 px is not yet a drag. At 21 px the list moves the whole 21, not just the 1 px
    // past the threshold.
    hold(kCx, 1480);
    EXPECT_FALSE(s()._scroll_passed_threshold_vertical);
    EXPECT_EQ(s()._scroll_y, kTop);
    hold(kCx, 1479);
    EXPECT_TRUE(s()._scroll_deactivate_elements);
    EXPECT_TRUE(s()._scroll_move_elements);
    EXPECT_EQ(s()._scroll_y, kTop - 21);
    hold(kCx, 1400);
    EXPECT_FALSE(s()._scroll_deactivate_elements);
    EXPECT_EQ(s()._scroll_y, kTop - 100);
    EXPECT_EQ(list().deactivations, 1);
}

TEST_F(ScrollerTest, SidewaysMoveFirstNeverScrolls) {
    make(4000);
    down(kCx, 1500);
    // 21 px sideways settles the direction for the whole press, so the 600 px upwards that follow
    // do not scroll.
    hold(kCx + 21, 1500);
    hold(kCx + 21, 900);
    lift();
    idle(5);
    EXPECT_EQ(s()._scroll_y, kTop);
    EXPECT_EQ(list().deactivations, 0);
}

TEST_F(ScrollerTest, DragPastTheTopHoldsAndMovesBackAtOnce) {
    make(4000);
    down(kCx, 1000);
    hold(kCx, 1100);
    hold(kCx, 1200);
    EXPECT_EQ(s()._scroll_y, kTop);
    // The 200 px pulled past the top are not stored up: 30 px back moves the list 30 px at once.
    hold(kCx, 1170);
    EXPECT_EQ(s()._scroll_y, kTop - 30);
}

TEST_F(ScrollerTest, FlingDecaysAndAPressStopsIt) {
    make(4000);
    down(kCx, 1500);
    hold(kCx, 1470);
    hold(kCx, 1460); // 10 px in the last held step
    up(kCx, 1460);   // the fling's first move happens in the release step
    // The drag went 1500 - 1460 = 40 px. The fling then carries on with the last held step's 10 px
    // and slows until it has added 52.008 and stands still.
    const double released_at = kTop - 40;
    EXPECT_DOUBLE_EQ(s()._scroll_y, released_at - 10);
    idle(8);
    EXPECT_NEAR(s()._scroll_y, released_at - 52.008, 1e-9);
    idle(3);
    EXPECT_NEAR(s()._scroll_y, released_at - 52.008, 1e-9);
    EXPECT_FALSE(s()._scroll_fade);

    down(kCx, 1500);
    hold(kCx, 1400);
    up(kCx, 1400);
    ASSERT_TRUE(s()._scroll_fade);
    const double at = s()._scroll_y;
    down(kCx, 1200); // a press inside the box stops the fling at once
    EXPECT_EQ(s()._scroll_y, at);
    EXPECT_FALSE(s()._scroll_fade);
}

TEST_F(ScrollerTest, FlingStopsAtTheBottom) {
    make(2000); // 384 px to scroll
    down(kCx, 1800);
    // The drag asks for 500 px but the range is 2000 - 1616 = 384, so the drag and the fling after
    // it are held at the bottom.
    hold(kCx, 1500);
    hold(kCx, 1300);
    up(kCx, 1300);
    idle(20);
    EXPECT_EQ(s()._scroll_y, s()._scroll_y_min);
    EXPECT_DOUBLE_EQ(s()._scroll_y_min, kTop - 384);
    EXPECT_EQ(s()._scroll_ratio, 1);
}

TEST_F(ScrollerTest, ShortListHoldsAtItsTop) {
    make(500);
    EXPECT_FALSE(s()._show_scroller);
    EXPECT_EQ(s()._scroll_y_min, s()._scroll_y_max);
    down(kCx, 1000);
    hold(kCx, 900);
    hold(kCx, 1300);
    up(kCx, 1300);
    idle(10);
    EXPECT_EQ(s()._scroll_y, kTop);
    // The range is 0 here, and the ratio must still come out as 0 and not as 0 / 0.
    EXPECT_EQ(s()._scroll_ratio, 0);
    EXPECT_TRUE(sprite_draws(asset_names::kScrollSlider).empty());
    EXPECT_TRUE(sprite_draws(asset_names::kScrollShadowTop).empty());
}

TEST_F(ScrollerTest, ShadowsAndKnobFollowTheRatio) {
    make(4000);
    EXPECT_EQ(s().scroll_shadow_top_alpha, 0);
    EXPECT_EQ(s().scroll_shadow_bottom_alpha, 0.3);
    const double knob_h = 1616 / 12.0, frame_h = 1616 / 1.9;
    // Frame and knob are nine pieces each; the knob's come last, its top-left piece at its top edge.
    auto knob_centre = [&] {
        const auto slider = sprite_draws(asset_names::kScrollSlider);
        return slider.size() == 18 ? slider[9].y + knob_h / 2 : -1.0;
    };
    idle();
    const double frame_top = kCy + s().scroll_rel_y - frame_h / 2;
    EXPECT_NEAR(knob_centre(), frame_top + knob_h / 2, 1e-9);
    // An offset far past the end is clamped to the bottom; the step that follows brings ratio,
    // shadows and draws up to date.
    scroller_set_y(s(), -1e9);
    idle();
    EXPECT_EQ(s()._scroll_ratio, 1);
    EXPECT_NEAR(knob_centre(), frame_top + frame_h - knob_h / 2, 1e-9);
    EXPECT_EQ(s().scroll_shadow_top_alpha, 0.3);
    EXPECT_EQ(s().scroll_shadow_bottom_alpha, 0);
    // 45 px down: the ratio over the 2384-px range, against the limit 90 / 4000.
    scroller_set_y(s(), kTop - 45);
    idle();
    // 45 / 2384 = 0.0189 is below the limit of 0.0225, so the shadow is at about 0.25 of its 0.3.
    EXPECT_NEAR(s().scroll_shadow_top_alpha, 0.3 * (45.0 / 2384) / (90.0 / 4000), 1e-9);
}

TEST_F(ScrollerTest, ItemsTakePressesOnlyWithinTheVisibleBand) {
    make(4000);
    // 960 - 885 + 136 = 211 and 960 + 885 - 18 = 1827; both edges themselves lie outside the band.
    const double band_top = kCy - 885 + 136, band_bottom = kCy + 885 - 18;
    struct Case {
        double y;
        bool in;
    };
    for (const Case c : {Case{band_top, false}, Case{band_top + 1, true}, Case{band_bottom - 1, true},
                         Case{band_bottom, false}}) {
        SCOPED_TRACE(c.y);
        down(kCx, c.y);
        EXPECT_EQ(is_surface_mouse_y_in_bounds<ListWindow>(rt()), c.in);
        lift();
        EXPECT_FALSE(is_surface_mouse_y_in_bounds<ListWindow>(rt()));
    }
}

} // namespace
} // namespace kl
