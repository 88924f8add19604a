/*
 * Checks what a curve table gives between, on and beyond the keys of a channel, and where no
 * channel was set.
 */
#include <gtest/gtest.h>

#include "engine/curves.hpp"

namespace kl {

TEST(Curves, EvaluationClampsAndEndsOnTheLastKey) {
    CurveTable table;
    CurveChannel ch;
    ch.interp = CurveChannel::Interp::smooth;
    ch.points = {{0, 0}, {0.5, 1.2}, {1, 1}};
    table.set_channel(2, "movement", ch);
    struct Case {
        double pos, expected;
    };
    // 0.25 lies halfway between the keys at 0 and 0.5, so half of 1.2 is due.
    const Case cases[] = {{-1, 0}, {0, 0}, {0.25, 0.6}, {0.5, 1.2}, {1, 1}, {7, 1}};
    for (const auto& c : cases) EXPECT_NEAR(table.value(2, "movement", c.pos), c.expected, 1e-12) << c.pos;
    EXPECT_EQ(table.value(2, "movement", 1.0), 1.0); // exactly
    // An unknown curve or channel is the identity on 0..1.
    EXPECT_DOUBLE_EQ(table.value(99, "x", 0.3), 0.3);
    EXPECT_DOUBLE_EQ(table.value(2, "alpha", 2.0), 1.0);
}

} // namespace kl
