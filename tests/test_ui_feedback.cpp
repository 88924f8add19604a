/*
 * Follows short-lived objects step by step: two kinds of toast, the fade at launch and a popping
 * object. The tests create one, run frames and check alpha, size or position until it is gone.
 * Objects are looked up through the engine after each step, because a step may have removed them.
 */
#include <gtest/gtest.h>

#include "screen/hint_animation.hpp"
#include "test_ui_support.hpp"
#include "texts/labels.hpp"
#include "ui/fade_in.hpp"
#include "ui/hint_error_toast.hpp"
#include "ui/pop_object.hpp"
#include "ui/toast.hpp"

namespace kl {
namespace {

using namespace test;

using FeedbackTest = UiTest;

TEST_F(FeedbackTest, ToastFadesInHoldsAndFadesOutOnItsSteps) {
    const Handle<toast> h = engine().create<toast>(0, 0, toast::kDepth);
    EXPECT_EQ(engine().get(h)->x, engine().room_width() / 2);
    EXPECT_EQ(engine().get(h)->y, engine().room_height() * 4.7 / 6);
    for (int k = 1; k <= 80; ++k) {
        idle();
        SCOPED_TRACE(k);
        const toast* t = engine().get(h);
        ASSERT_NE(t, nullptr);
        // 10 steps in, 60 held, 10 out: step 75 gives 1 - 5 / 10 = 0.5. At step 80 the toast still
        // exists with alpha 0, and the next step removes it.
        const double expected = k <= 10 ? k / 10.0 : k <= 70 ? 1.0 : 1 - (k - 70) / 10.0;
        EXPECT_NEAR(t->image_alpha, expected, 1e-12);
        if (k == 10 || k == 80) {
            EXPECT_EQ(t->image_alpha, k == 10 ? 1.0 : 0.0); // the stage ends land exactly
        }
    }
    idle();
    EXPECT_FALSE(engine().exists(h));
}

TEST_F(FeedbackTest, FadeInIsClearAfterFifteenStepsWhateverTheFrameRate) {
    for (std::int64_t step_us : {1000, 16667, 33333}) {
        SCOPED_TRACE(step_us);
        backend().set_step_us(step_us);
        fade_in_at_launch(rt());
        // The second call must not add a second fade. The fade counts steps, not time, so step 5
        // gives 1 - 5 / 15 at 1 ms and at 33 ms alike.
        fade_in_at_launch(rt());
        ASSERT_EQ(engine().count<Fade_In>(), 1);
        for (int k = 1; k <= 15; ++k) {
            idle();
            EXPECT_NEAR(engine().first<Fade_In>()->alpha(), 1 - k / 15.0, 1e-12) << k;
        }
        EXPECT_EQ(engine().first<Fade_In>()->alpha(), 0);
        idle();
        EXPECT_FALSE(engine().any<Fade_In>());
    }
}

TEST_F(FeedbackTest, NoHintsToastFitsItsTextAndGoesAtAPress) {
    play_hint_animation_error(rt());
    const hint_animation_error* t = engine().first<hint_animation_error>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, lan_hint_error(0));
    Graphics& g = engine().gfx();
    // String widths depend on the current font, so the toast's own is set before measuring.
    g.set_font(t->font);
    EXPECT_NEAR(t->width, 1.2 * g.string_width_ext(t->text, t->sep, t->w) + 80, 1e-9);
    idle(30);
    ASSERT_TRUE(engine().any<hint_animation_error>());
    down(100, 100);
    EXPECT_FALSE(engine().any<hint_animation_error>());
    lift();
    play_hint_animation_error(rt());
    terminate_hint_animation(rt());
    EXPECT_FALSE(engine().any<hint_animation_error>());
}

TEST_F(FeedbackTest, PopObjectRisesSevenStepsThenFallsOffTheRoom) {
    const Handle<pop_object_generic> h = engine().create<pop_object_generic>(500, 1000, pop_object_generic::kDepth);
    // Each rise is 8 px less than the last; they add up to 196, so the peak is at 1000 - 196 =
    // 804.
    const double rises[] = {52, 44, 36, 28, 20, 12, 4};
    double y = 1000;
    for (double rise : rises) {
        idle();
        EXPECT_DOUBLE_EQ(engine().get(h)->y, y - rise);
        y -= rise;
    }
    EXPECT_DOUBLE_EQ(y, 804);
    idle();
    EXPECT_GT(engine().get(h)->y, y);
    EXPECT_EQ(std::abs(engine().get(h)->x - 500), 8 * 3);
    int steps = 0;
    while (engine().exists(h) && steps < 1000) {
        // The edge 32 px above y is taken before the step: if the object outlives the step, that
        // edge must still have been within the room's height.
        const double top = engine().get(h)->y - 32;
        idle();
        ++steps;
        if (engine().exists(h)) {
            EXPECT_LE(top, engine().room_height());
        }
    }
    EXPECT_FALSE(engine().exists(h));
}

} // namespace
} // namespace kl
