/*
 * Checks the in-place shuffle against the engine's seeded random generator: short lists,
 * repeatability, fairness and containers other than a vector. Each test seeds the generator before
 * it shuffles, because the generator's state is shared and the draws would otherwise depend on
 * what ran earlier. The lists start in ascending order, so sorting a result and comparing it with
 * the start shows whether an element was lost or doubled.
 */
#include "ui/IListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Random.h"

namespace {

std::vector<int> Iota(int n) {
    std::vector<int> values(static_cast<size_t>(n));
    std::iota(values.begin(), values.end(), 0);
    return values;
}

TEST(ShuffleTest, EmptyAndSingleListsStayAndDrawNothing) {
    for (int n : {0, 1}) {
        // The first seeding is only to learn the opening draw. The second rewinds the generator,
        // so it gives that same value afterwards only if the shuffle drew nothing.
        Random::InitState(3);
        uint64_t firstDraw = Random::NextBits();
        Random::InitState(3);
        std::vector<int> list = Iota(n);
        IListExtensions::Shuffle(list);
        EXPECT_EQ(list, Iota(n)) << n;
        EXPECT_EQ(Random::NextBits(), firstDraw) << "a list of " << n << " consumed a draw";
    }
}

TEST(ShuffleTest, SeededShuffleIsAPermutationAndRepeats) {
    Random::InitState(42);
    std::vector<int> first = Iota(20);
    IListExtensions::Shuffle(first);
    EXPECT_NE(first, Iota(20));
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Iota(20));

    Random::InitState(42);
    std::vector<int> second = Iota(20);
    IListExtensions::Shuffle(second);
    EXPECT_EQ(second, first);
}

TEST(ShuffleTest, EveryOrderOfThreeIsEquallyLikely) {
    // Catches the two classic faults: drawing j from the whole list (biased) and drawing j
    // after i only (an element could never stay where it was).
    Random::InitState(7);
    constexpr int kRounds = 60000;
    std::map<std::vector<int>, int> seen;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<int> list = Iota(3);
        IListExtensions::Shuffle(list);
        ++seen[list];
    }
    // An order that never came up has no entry in the map, and the loop below would not miss it.
    ASSERT_EQ(seen.size(), 6u);
    // The allowance of 450 is about five standard deviations. Drawing from the whole list would
    // spread 27 equal outcomes over six orders, 4 or 5 each, and so miss 10000 by about 1111.
    for (const auto& [order, count] : seen) {
        // 10000 expected, standard deviation about 91.
        EXPECT_NEAR(count, kRounds / 6, 450) << order[0] << order[1] << order[2];
    }
}

TEST(ShuffleTest, WorksOnOtherRandomAccessLists) {
    Random::InitState(5);
    std::array<std::string, 4> words{"a", "b", "c", "d"};
    IListExtensions::Shuffle(words);
    std::vector<int> numbers = Iota(8);
    // The span covers only the last four of eight numbers, so a write outside it would disturb the
    // first four.
    std::span<int> tail(numbers.data() + 4, 4);
    IListExtensions::Shuffle(tail);

    std::array<std::string, 4> sortedWords = words;
    std::sort(sortedWords.begin(), sortedWords.end());
    EXPECT_EQ(sortedWords, (std::array<std::string, 4>{"a", "b", "c", "d"}));
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + 4), Iota(4));
    std::sort(numbers.begin() + 4, numbers.end());
    EXPECT_EQ(numbers, Iota(8));
}

}  // namespace
