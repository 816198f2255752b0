// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "frame/exercise_frame.h"
#include "platform/core/engine_error.h"
#include "platform/core/random.h"

using namespace quorin;

// Checks the draw of distinct random numbers and the random source beneath it. The draw includes
// both ends of its range, whereas the source's own range leaves out the upper end, so the two must
// not be confused. Fixed seeds make each run repeatable.
TEST(UniqueDraw, DistinctValuesInsideTheInclusiveRange) {
    Random r(3);
    for (int round = 0; round < 200; ++round) {
        auto a = frame::unique_random_draw(r, 9, 65, 90);
        ASSERT_EQ(a.size(), 9u);
        EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 9u);
        for (int v : a) {
            EXPECT_GE(v, 65);
            EXPECT_LE(v, 90);
        }
    }
}

TEST(UniqueDraw, WholeRangeGivesAPermutationAndAllOrdersOccur) {
    Random r(5);
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 300; ++round) {
        auto a = frame::unique_random_draw(r, 3, 1, 3);
        auto sorted = a;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        orders.insert(a);
    }
    // Three values have 3 * 2 * 1 = 6 orders. With 300 rounds a fair draw practically cannot miss
    // one.
    EXPECT_EQ(orders.size(), 6u);
    auto nine = frame::unique_random_draw(r, 9, 1, 9);
    std::sort(nine.begin(), nine.end());
    EXPECT_EQ(nine, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(UniqueDraw, TooSmallARangeIsAnErrorNotAHang) {
    Random r(1);
    // Five distinct values cannot come from the four numbers 1 to 4, so a loop that redraws
    // duplicates would never end.
    EXPECT_THROW(frame::unique_random_draw(r, 5, 1, 4), EngineError);
}

TEST(RandomSource, HalfOpenAndRepeatableWithASeed) {
    Random a(42), b(42);
    bool saw_lo = false, saw_top = false;
    for (int i = 0; i < 1000; ++i) {
        int v = a.range(1, 4);
        // Both generators must be drawn from equally often, or their sequences would drift apart.
        EXPECT_EQ(v, b.range(1, 4));
        EXPECT_GE(v, 1);
        EXPECT_LT(v, 4);
        saw_lo |= v == 1;
        // The top is 3, because range(1, 4) gives 1, 2 or 3.
        saw_top |= v == 3;
    }
    EXPECT_TRUE(saw_lo && saw_top);
}
