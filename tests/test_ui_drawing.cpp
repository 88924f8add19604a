/*
 * Checks the slicing and scaling helpers by their recorded draws and the easing helpers by their
 * return values. Each slicing test starts a new frame, runs one helper on a 100 x 60 sprite and
 * reads the pieces' positions and scales back from the backend. The pieces are found by index, so
 * the order in which the helpers draw them is part of what is tested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.hpp"
#include "test_ui_support.hpp"
#include "ui/drawing.hpp"

namespace kl {
namespace {

using namespace test;

// A 100 x 60 test sprite with 20-px corners (its middle is 60 x 20).
class SlicerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_sprite = engine().assets().add_sprite(SpriteInfo{"slice_test", "", 1, 1, 100, 60, 50, 30});
    }
    std::vector<RecordedDraw> draw(void (*slicer)(Graphics&, int, int, double, double, double, double, double, Colour,
                                                  double, double),
                                   double w, double h) {
        // A new frame starts an empty list of draws, so the vector returned holds this slicer's
        // pieces alone.
        backend().begin_frame(c_black);
        slicer(engine().gfx(), m_sprite, 0, 10, 20, 10 + w, 20 + h, 1, c_white, 20, -1);
        return backend().draws();
    }
    int m_sprite = -1;
};

// Corners shrink where the rectangle is smaller than the sprite: 50 / 100 gives 0.5 across while
// 60 / 60 keeps 1 down. The uniform helper uses the smaller factor for both.
struct NineCase {
    const char* name;
    bool uniform;
    double w, h;
    double corner_xscale, corner_yscale;
};

TEST_F(SlicerTest, NineSliceCornersKeepTheirSizeUntilTheRectangleIsSmaller) {
    const NineCase cases[] = {
        {"twice the sprite", false, 200, 120, 1, 1},
        {"half as wide, as high", false, 50, 60, 0.5, 1},
        {"uniform, half as wide", true, 50, 60, 0.5, 0.5},
        {"uniform, twice the sprite", true, 200, 120, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto draws = draw(c.uniform ? draw_nine_slice_smooth_corners : draw_nine_slice, c.w, c.h);
        // Pieces 0, 4 and 8 are top left, centre and bottom right. At 200 px wide the centre must
        // stretch its own 60 px over 200 - 40 = 160.
        ASSERT_EQ(draws.size(), 9u);
        // Top-left corner at the rectangle's corner with the corner scales.
        EXPECT_DOUBLE_EQ(draws[0].x, 10);
        EXPECT_DOUBLE_EQ(draws[0].y, 20);
        EXPECT_DOUBLE_EQ(draws[0].xscale, c.corner_xscale);
        EXPECT_DOUBLE_EQ(draws[0].yscale, c.corner_yscale);
        // Bottom-right corner ends exactly at the rectangle's far corner.
        EXPECT_DOUBLE_EQ(draws[8].x + 20 * draws[8].xscale, 10 + c.w);
        EXPECT_DOUBLE_EQ(draws[8].y + 20 * draws[8].yscale, 20 + c.h);
        // The centre fills what the corners leave.
        EXPECT_DOUBLE_EQ(draws[4].xscale * 60, c.w - 2 * 20 * c.corner_xscale);
        EXPECT_DOUBLE_EQ(draws[4].yscale * 20, c.h - 2 * 20 * c.corner_yscale);
    }
}

TEST_F(SlicerTest, ThreeSliceMapsTheSpriteHeightAndKeepsCapProportions) {
    struct Case {
        double w, h, cap_scale, middle_xscale;
    };
    // Caps scale with the height, 30 / 60 = 0.5, and the middle takes the rest, (300 - 20) / 60.
    // At width 30 two 20-px caps leave nothing for it, and the right cap starts at 20, inside the
    // left one's 10 to 30.
    const Case cases[] = {{300, 60, 1, (300 - 40) / 60.0}, {300, 30, 0.5, (300 - 20) / 60.0}, {30, 60, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        backend().begin_frame(c_black);
        draw_three_slice(engine().gfx(), m_sprite, 0, 10, 20, 10 + c.w, 20 + c.h, 1, c_white, 20);
        const auto& d = backend().draws();
        // A middle squeezed to nothing is not drawn; the caps then overlap.
        ASSERT_EQ(d.size(), c.middle_xscale > 0 ? 3u : 2u);
        EXPECT_DOUBLE_EQ(d.front().xscale, c.cap_scale);
        EXPECT_DOUBLE_EQ(d.front().yscale, c.cap_scale);
        EXPECT_DOUBLE_EQ(d.back().x, 10 + c.w - 20 * c.cap_scale);
        if (c.middle_xscale > 0) {
            EXPECT_DOUBLE_EQ(d[1].xscale, c.middle_xscale);
        }
    }
}

TEST_F(SlicerTest, BottomBarCentresTheSpriteAndFillsBothSides) {
    Instance& self = test::must(engine().get(engine().create<Instance>(0, 0, 0)));
    backend().begin_frame(c_black);
    draw_bottom_bar(self, m_sprite, 500, 300, 400, 2, 1);
    const auto& d = backend().draws();
    ASSERT_EQ(d.size(), 3u);
    // The sprite at scale 2 takes 200 of the 400 px, leaving 100 a side, which a 10-px wide piece
    // fills at scale 10.
    const double fill = (400 - 2 * 100) / 2.0 / 10;
    EXPECT_DOUBLE_EQ(d[0].x, 300);
    EXPECT_DOUBLE_EQ(d[0].xscale, fill);
    EXPECT_DOUBLE_EQ(d[1].x, 400);
    EXPECT_DOUBLE_EQ(d[1].xscale, 2);
    EXPECT_DOUBLE_EQ(d[2].x, 600);
    EXPECT_DOUBLE_EQ(d[2].y, 300 - 60);
}

TEST(UiDrawing, EasedStep) {
    struct Case {
        double from, to, expected;
    };
    // 12 % of 100 is 12, but 12 % of 5 is 0.6 and is raised to the minimum of 1. From 0.5 that
    // minimum would pass the target, so the result lands on it.
    for (const Case c : {Case{100, 0, 88}, Case{5, 0, 4}, Case{0.5, 0, 0}, Case{7, 7, 7}, Case{-5, 0, -4}}) {
        SCOPED_TRACE(c.from);
        EXPECT_DOUBLE_EQ(lerp_with_min_step(c.from, c.to, 0.12, 1), c.expected);
    }
    EXPECT_EQ(lerp_get_steps(10, 0, 0.5, 1), 5); // 5, 2.5, 1.25, 0.25, then the step that reaches 0
    EXPECT_EQ(lerp_get_steps(3, 3, 0.5, 1), 0);
    // -1 answers for a minimum step of 0, where halving alone would not arrive, and for a ratio of
    // 0.
    EXPECT_EQ(lerp_get_steps(3, 0, 0.5, 0), -1);
    EXPECT_EQ(lerp_get_steps(3, 0, 0, 1), -1);
}

TEST_F(SlicerTest, SetScaleChangesOnlyTheGivenInstance) {
    Instance& a = test::must(engine().get(engine().create<Instance>(0, 0, 0)));
    Instance& b = test::must(engine().get(engine().create<Instance>(0, 0, 0)));
    set_scale(a, 0.6);
    EXPECT_EQ(a.image_xscale, 0.6);
    EXPECT_EQ(a.image_yscale, 0.6);
    EXPECT_EQ(b.image_xscale, 1);
    set_alpha_and_scale(b, 0.5, 2);
    EXPECT_EQ(b.image_alpha, 0.5);
    EXPECT_FALSE(is_object_fully_opaque(b));
    EXPECT_FALSE(is_object_fully_transparent(b));
    // Distorted means unequal scales: x is now 1 while y is still 2.
    b.image_xscale = 1;
    EXPECT_TRUE(is_object_distorted(b));
}

} // namespace
} // namespace kl
