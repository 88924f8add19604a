// The frame reaches the backend only when its picture changes; steps run every frame regardless.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "must.hpp"

namespace kl {
namespace {

// A square at its x; optionally it draws into its own surface during its step, or draws its surface
// and frees it in the same draw event.
class Square : public Instance {
public:
    // Paints only if the surface could be made the target, so the reset below is never reached
    // without a matching set.
    void on_step() override {
        ++steps;
        if (paint_in_step && engine().gfx().surface_set_target(surface)) {
            engine().gfx().draw_clear_alpha(c_white, 1);
            engine().gfx().surface_reset_target();
        }
    }
    // The square is drawn on every path, so each frame has at least one draw. The existence check
    // comes right after the free, inside the same event, to catch a free that would be put off to
    // the end of the frame.
    void on_draw() override {
        Graphics& g = engine().gfx();
        g.draw_rectangle(x, y, x + 10, y + 10, c_white, 1);
        if (!free_after_drawing || !g.surface_exists(surface)) return;
        g.draw_surface(surface, 0, 0);
        g.surface_free(surface);
        surface_gone_at_once = !g.surface_exists(surface);
    }
    int steps = 0;
    int surface = -1;
    bool paint_in_step = false;
    bool free_after_drawing = false;
    bool surface_gone_at_once = false;
};

class FrameChanges : public ::testing::Test {
protected:
    // Members are built in this order: the engine and backend come from the runtime, and the
    // square needs the engine.
    Runtime rt{RuntimeConfig{}};
    HeadlessBackend& backend = attach_headless_engine(rt, false);
    Engine& engine = rt.engine();
    Square& square = test::must(engine.get(engine.create<Square>(100, 100, 0)));
};

// One frame, then five equal ones: six steps but a single presentation.
TEST_F(FrameChanges, TheSamePictureIsPresentedOnceWhileStepsGoOn) {
    engine.run_frame();
    EXPECT_EQ(engine.presented_frames(), 1u);
    for (int i = 0; i < 5; ++i) engine.run_frame();
    EXPECT_EQ(engine.presented_frames(), 1u);
    EXPECT_EQ(square.steps, 6);
    EXPECT_EQ(backend.draws().size(), 1u); // the last drawn frame stays what the backend shows

    square.x += 1;
    engine.run_frame();
    EXPECT_EQ(engine.presented_frames(), 2u);
    // No instance changes here; the clear colour alone makes the picture a new one.
    engine.set_clear_colour(make_colour_rgb(1, 2, 3));
    engine.run_frame();
    EXPECT_EQ(engine.presented_frames(), 3u);
}

// The square never draws this surface, so its own draws stay the same from frame to frame.
// Painting in the step must still force a new presentation, once for each frame that paints.
TEST_F(FrameChanges, DrawingIntoASurfaceOutsideTheDrawEventsRedrawsTheFrame) {
    square.surface = engine.gfx().surface_create(4, 4);
    engine.run_frame();
    engine.run_frame();
    const auto before = engine.presented_frames();
    square.paint_in_step = true;
    engine.run_frame();
    EXPECT_EQ(engine.presented_frames(), before + 1);
    engine.run_frame();
    EXPECT_EQ(engine.presented_frames(), before + 2);
}

TEST_F(FrameChanges, ASurfaceFreedInTheDrawEventIsDrawnFirstAndGoneAtOnce) {
    square.surface = engine.gfx().surface_create(4, 4);
    square.free_after_drawing = true;
    engine.run_frame();
    EXPECT_TRUE(square.surface_gone_at_once);
    EXPECT_FALSE(backend.surface_exists(square.surface));
    int surface_draws = 0;
    // Each comparison adds 0 or 1. A total of one shows that freeing the surface did not drop the
    // draw made just before it.
    for (const RecordedDraw& d : backend.draws()) surface_draws += d.kind == RecordedDraw::Kind::surface;
    EXPECT_EQ(surface_draws, 1);
}

TEST_F(FrameChanges, TheBackgroundIsCopiedWithoutBlending) {
    const int felt = engine.assets().add_sprite(SpriteInfo{"felt", "", 1, 1, 8, 8, 0, 0});
    engine.set_background(felt, 0, 0, 1, 1);
    engine.run_frame();
    // front() and back() need a draw to exist. The first draw is the background and the last is
    // the square, which still blends.
    ASSERT_FALSE(backend.draws().empty());
    EXPECT_EQ(backend.draws().front().sprite, felt);
    EXPECT_TRUE(backend.draws().front().state.opaque);
    EXPECT_FALSE(backend.draws().back().state.opaque);
}

} // namespace
} // namespace kl
