// The per-object count of live tweens that lets a kill by target skip objects without any.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/tween/TweenTargetCounts.h"

namespace {

TEST(TweenTargetCountsTest, MatchesAPlainMapThroughGrowthAndRemovals) {
    // Many objects in a table that starts small: it grows several times, and removals shift
    // colliding entries back, which must never lose or confuse another object's count.
    std::vector<std::unique_ptr<Object>> objects;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(std::make_unique<Object>());
    }
    TweenTargetCounts counts;
    counts.Reserve(4);
    std::map<const Object*, uint32_t> expected;
    std::mt19937 random(17);
    for (int step = 0; step < 6000; ++step) {
        const Object* object = objects[random() % objects.size()].get();
        // Adds outweigh removals early on and removals later, so the table fills and empties.
        bool add = (random() % 100) < (step < 3000 ? 70u : 30u);
        if (add) {
            counts.Add(object);
            ++expected[object];
        } else if (expected[object] > 0) {
            counts.Remove(object);
            --expected[object];
        }
        if (step % 50 == 0) {
            for (const auto& held : objects) {
                ASSERT_EQ(counts.Count(held.get()), expected[held.get()]) << "step " << step;
            }
        }
    }
    for (const auto& [object, count] : expected) {
        for (uint32_t i = 0; i < count; ++i) {
            counts.Remove(object);
        }
    }
    for (const auto& held : objects) {
        EXPECT_EQ(counts.Count(held.get()), 0u);
    }
}

TEST(TweenTargetCountsTest, NullAndUnknownObjectsCountNothing) {
    TweenTargetCounts counts;
    Object object;
    EXPECT_EQ(counts.Count(&object), 0u);  // before any room was made
    counts.Remove(&object);
    counts.Add(nullptr);
    counts.Remove(nullptr);
    EXPECT_EQ(counts.Count(nullptr), 0u);
    counts.Add(&object);
    counts.Remove(&object);
    counts.Remove(&object);  // one removal too many leaves it at none
    EXPECT_EQ(counts.Count(&object), 0u);
}

}  // namespace
