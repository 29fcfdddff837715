// The collection kept across runs of the real binary: designs of several families bought in
// one run are all there in the next ones, and every later save still writes them.
#include <algorithm>
#include <string>
#include <vector>

#include "app/RestartTestSupport.h"
#include "persistence/PreferenceKeys.h"

namespace {

using restarttest::RunResult;

// Opens the compendium from the main menu on the page of family 0.
constexpr const char* kOpenCompendium = R"(frames 10
expect-state mainMenu
click CompendiumButton
seconds 1
expect-state compendium
)";

// Buys the design in slot `slot` of the page shown.
std::string Buy(int slot) {
    return "click CompendiumSlot_" + std::to_string(slot) +
           "\nseconds 0.5\nclick CollectableBuyButton\nseconds 0.5\n";
}

constexpr const char* kNextPage = "click CompendiumNextPage\nseconds 0.5\n";

constexpr const char* kPrintProgress = R"(print coins
print fragments
print collection
quit
)";

struct Counts {
    std::string total, moon, rocky, ringed, gasGiant;
};

Counts CountsOf(const RunResult& run) {
    return {run["collection"], run["collection.Moon"], run["collection.Rocky World"],
            run["collection.Ringed World"], run["collection.Gas Giant"]};
}

void ExpectCounts(const RunResult& run, const Counts& expected, const char* which) {
    const Counts got = CountsOf(run);
    EXPECT_EQ(got.total, expected.total) << which << "\n" << run.output;
    EXPECT_EQ(got.moon, expected.moon) << which;
    EXPECT_EQ(got.rocky, expected.rocky) << which;
    EXPECT_EQ(got.ringed, expected.ringed) << which;
    EXPECT_EQ(got.gasGiant, expected.gasGiant) << which;
}

// (family name, member) -> count of the stored list, for designs of the catalogue.
std::vector<std::tuple<std::string, int, int>> Designs(const std::vector<CollectedItem>& items) {
    std::vector<std::tuple<std::string, int, int>> designs;
    for (const auto& item : items) {
        designs.emplace_back(item.familyName, item.familyIndex, item.qty);
    }
    return designs;
}

class CollectionRestartTest : public restarttest::ProfileFixture {};

TEST_F(CollectionRestartTest, DesignsOfSeveralFamiliesSurviveEveryRestartAndLaterSaves) {
    // A player with money in the bank, and one stored entry of a family this catalogue does
    // not have (as a later version of the game would leave behind).
    Prepare([](PreferenceStore& store) {
        store.SetInt(PreferenceKeys::Coins.name, 5000);
        store.SetInt(PreferenceKeys::Fragments.name, 500);
        StoreCollection(store, {{"Collectables 40", 3, 638000000000000000, 7}});
    });

    // First run: one design of the first family, two of the second, the last of the third and
    // one design of the fourth twice, bought through the compendium screen.
    std::string first = kOpenCompendium;
    first += Buy(0);
    first += kNextPage;
    first += Buy(0) + Buy(5);
    first += kNextPage;
    first += Buy(15);
    first += kNextPage;
    first += Buy(2) + Buy(2);
    first += kPrintProgress;
    const RunResult one = Run(first);
    ASSERT_EQ(one.exitCode, 0) << one.output;
    // 200 + 200 + 450 + 950 + 2 x 300 coins; 2 + 2 + 12 + 32 + 2 x 6 fragments.
    EXPECT_EQ(one["coins"], "2600");
    EXPECT_EQ(one["fragments"], "440");
    ExpectCounts(one, {"6", "1", "2", "1", "2"}, "after buying");

    // Second run: everything is there at start; buying one more saves the whole collection.
    std::string second =
        std::string("frames 10\nprint collection\n") + kOpenCompendium + Buy(1) + kPrintProgress;
    const RunResult two = Run(second, 2);
    ASSERT_EQ(two.exitCode, 0) << two.output;
    EXPECT_EQ(two.output.find("unknown family Collectables 1 "), std::string::npos) << two.output;
    EXPECT_EQ(two["coins"], "2350");
    ExpectCounts(two, {"7", "2", "2", "1", "2"}, "after the first restart and a purchase");

    // Third run: the save of the second run lost nothing.
    const RunResult three = Run("frames 10\nprint collection\nquit\n", 3);
    ASSERT_EQ(three.exitCode, 0) << three.output;
    ExpectCounts(three, {"7", "2", "2", "1", "2"}, "after the second restart");

    // The stored list: the catalogue's designs in the order they were first bought, then the
    // entry of the unknown family exactly as it was stored.
    const auto stored = StoredCollection();
    using D = std::tuple<std::string, int, int>;
    const std::vector<D> designs = Designs(stored);
    EXPECT_EQ(designs, (std::vector<D>{{"Collectables 0", 0, 1},
                                       {"Collectables 1", 0, 1},
                                       {"Collectables 1", 5, 1},
                                       {"Collectables 2", 15, 1},
                                       {"Collectables 3", 2, 2},
                                       {"Collectables 0", 1, 1},
                                       {"Collectables 40", 3, 7}}));
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.back()._dateDiscovered, 638000000000000000);
}

}  // namespace
