/*
 * Checks the random generator with fixed seeds, so each run gives the same result: repeatable
 * shuffles, an even spread of positions, and a range that includes both ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/random.hpp"

namespace kl {

TEST(Random, SameSeedGivesSameShuffleDifferentSeedsDiffer) {
    std::vector<int> a(52), b(52), c(52);
    std::iota(a.begin(), a.end(), 0);
    b = a;
    c = a;
    Random r1(42), r2(42), r3(43);
    r1.shuffle(a);
    r2.shuffle(b);
    r3.shuffle(c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Sorting must give back 0 to 51, which shows that the shuffle neither loses nor doubles a
    // value.
    std::sort(c.begin(), c.end());
    for (int i = 0; i < 52; ++i) EXPECT_EQ(c[i], i);
}

TEST(Random, ShuffleIsUniformEnough) {
    // Each card lands in each position about equally often.
    Random r(7);
    std::vector<std::vector<int>> counts(8, std::vector<int>(8, 0));
    for (int trial = 0; trial < 40000; ++trial) {
        std::vector<int> v(8);
        std::iota(v.begin(), v.end(), 0);
        r.shuffle(v);
        for (int pos = 0; pos < 8; ++pos) counts[v[pos]][pos]++;
    }
    // 40000 trials over 8 positions give 5000 per cell. The standard deviation is about 66, so 400
    // leaves room for chance but not for a clear bias.
    for (const auto& row : counts)
        for (int n : row) EXPECT_NEAR(n, 5000, 400);
}

TEST(Random, RangeIsInclusiveAndBounded) {
    Random r(3);
    bool saw_lo = false, saw_hi = false;
    for (int i = 0; i < 1000; ++i) {
        int v = r.range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        saw_lo |= v == -2;
        saw_hi |= v == 2;
    }
    EXPECT_TRUE(saw_lo && saw_hi);
}

} // namespace kl
