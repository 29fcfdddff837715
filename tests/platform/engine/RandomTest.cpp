// The seedable generator: ranges, inverted ends and repeatability.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Random.h"

namespace {

// Both expected bounds are inclusive, though the upper argument is not: Range(0, 10) has low 0 and
// high 9. The test needs both bounds to turn up, not just to hold.
struct IntRangeCase {
    int a;
    int b;
    int low;   // smallest value that may come out
    int high;  // largest value that may come out
};

class RandomIntTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntTest, StaysInRangeAndReachesBothEnds) {
    const auto& c = GetParam();
    std::set<int> seen;
    // The widest case, 51 to 99, has 49 values, so an even spread gives each about 80 hits in 4000
    // draws. Far fewer draws could miss an end by chance.
    for (int i = 0; i < 4000; ++i) {
        int v = Random::Range(c.a, c.b);
        ASSERT_GE(v, c.low);
        ASSERT_LE(v, c.high);
        seen.insert(v);
    }
    EXPECT_EQ(*seen.begin(), c.low);
    EXPECT_EQ(*seen.rbegin(), c.high);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntTest,
                         ::testing::Values(IntRangeCase{0, 10, 0, 9},  // max exclusive
                                           IntRangeCase{5, 5, 5, 5},   // equal ends
                                           IntRangeCase{10, 0, 0, 9},  // inverted ends
                                           IntRangeCase{-3, 2, -3, 1}, IntRangeCase{0, 1, 0, 0},
                                           IntRangeCase{100, 51, 51, 99}));

TEST(RandomTest, FullIntRangeDoesNotOverflow) {
    for (int i = 0; i < 100; ++i) {
        // The span here is 2^32 - 1, which a signed 32-bit subtraction cannot hold.
        int v = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(RandomTest, FloatsAreInclusiveAndAcceptInvertedEnds) {
    for (int i = 0; i < 1000; ++i) {
        // Unlike the int form, the float form may return its upper end, hence LE and not LT.
        float v = Random::Range(2.0f, -1.0f);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 2.0f);
        float u = Random::value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, TheSameSeedRepeatsTheSequence) {
    Random::InitState(1234);
    std::vector<uint64_t> first;
    for (int i = 0; i < 16; ++i) {
        first.push_back(Random::NextBits());
    }
    Random::InitState(1234);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Random::NextBits(), first[static_cast<size_t>(i)]);
    }
    // A neighbouring seed must already differ in its first draw, which shows that the seed is
    // really used.
    Random::InitState(1235);
    EXPECT_NE(Random::NextBits(), first[0]);
}

}  // namespace
