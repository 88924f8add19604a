/*
 * Checks the prize sequence without an engine: the tests pass in the gift's playhead and a fixed
 * 10 ms step, and read back stage, depths, dimming and prizes. The playhead only has to start the
 * burst, at 185; from then on elapsed time moves the stages along until done.
 */
#include <gtest/gtest.h>

#include "dialogs/prize_sequence.hpp"
#include "engine/curves.hpp"
#include "engine/random.hpp"

namespace kl {
namespace {

constexpr double kStep = 10000;

// The prize stages driven by a gift playhead the test sets; curves as identities.
class Prizes : public ::testing::Test {
protected:
    PrizeSequence prizes{PrizeLayout{}};
    CurveTable curves;
    Random random;
    double now = 0;
    void step(double head) {
        prizes.step(kStep, head, curves, random, 12, 1);
        now += kStep;
    }
    // Steps until the stage changes; the time it took.
    double time_in_stage(double head = 200) {
        const PrizeStage stage = prizes.stage();
        const double start = now;
        // The cap of 1000 steps, or 10 s, ends the loop if a stage never changes; the caller then
        // sees a wrong length instead of a hang.
        for (int i = 0; i < 1000 && prizes.stage() == stage; ++i) step(head);
        return now - start;
    }
};

TEST_F(Prizes, StagesRunInOrderForTheirLengths) {
    // The day prize must fade out, so this curve falls from 1 to 0; an identity curve would leave
    // it fully visible at the end.
    curves.set_channel(curve_prize_leave, "alpha", CurveChannel{CurveChannel::Interp::linear, {{0, 1}, {1, 0}}});
    step(100);
    EXPECT_EQ(prizes.stage(), PrizeStage::wait_for_gift);
    step(185);
    ASSERT_EQ(prizes.stage(), PrizeStage::burst);
    // Each length belongs to the stage being left and the same index in order names the one
    // entered: burst lasts 0.3 s and leads to pause_after_burst.
    const double lengths[] = {300000, 1250000, 600000, 650000, 1000000, 250000, 100000, 175000, 1100000};
    const PrizeStage order[] = {PrizeStage::pause_after_burst, PrizeStage::gather, PrizeStage::line_up,
                                PrizeStage::pause_after_line, PrizeStage::day_leaves, PrizeStage::pause_after_day,
                                PrizeStage::wind_up, PrizeStage::into_coin_box, PrizeStage::done};
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(time_in_stage(), lengths[i], kStep) << i; // line-up: 0.15 s stagger + 0.5 s
        EXPECT_EQ(prizes.stage(), order[i]);
    }
    EXPECT_EQ(prizes.prize(1).alpha, 0) << "the day prize left";
    EXPECT_EQ(prizes.prize(0).text, "+500");
    EXPECT_EQ(prizes.prize(2).text, "+2000");
}

TEST_F(Prizes, TheGiftLiftsAndDimsAtFrame167AndTheHandsReturnAt172) {
    step(166);
    EXPECT_EQ(prizes.depths().gift, 2);
    EXPECT_EQ(prizes.dim_alpha(), 0);
    step(167);
    EXPECT_EQ(prizes.depths().gift, -101);
    EXPECT_EQ(prizes.depths().left_hand, -100);
    EXPECT_EQ(prizes.depths().right_hand, -102);
    // Fifty steps are 0.5 s, enough for the dimming to reach its maximum and stay there.
    for (int i = 0; i < 50; ++i) step(170);
    EXPECT_DOUBLE_EQ(prizes.dim_alpha(), PrizeSequence::kDimAlphaMax);
    step(172);
    EXPECT_EQ(prizes.depths().gift, -101);
    EXPECT_EQ(prizes.depths().left_hand, 3);
    EXPECT_EQ(prizes.depths().right_hand, 2);
}

TEST_F(Prizes, AGiftThatSkipsTheLiftNeverDimsButStillGivesItsPrizes) {
    step(160);
    // The jump from 160 to 180 passes over frames 167 to 172, and the lift is not made up later.
    // Frame 185 is jumped too, yet 190 still starts the burst.
    step(180);
    EXPECT_EQ(prizes.depths().gift, 2);
    step(190);
    EXPECT_EQ(prizes.stage(), PrizeStage::burst);
    // All the stages together take about 5.4 s, so these 10 s reach done.
    for (int i = 0; i < 1000; ++i) step(190);
    EXPECT_EQ(prizes.stage(), PrizeStage::done);
    EXPECT_EQ(prizes.dim_alpha(), 0);
}

TEST_F(Prizes, WithoutFrame185NoPrizeShows) {
    for (int i = 0; i < 1000; ++i) step(184);
    EXPECT_EQ(prizes.stage(), PrizeStage::wait_for_gift);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(prizes.prize(i).alpha, 0);
}

} // namespace
} // namespace kl
