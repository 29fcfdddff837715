// Stored values that no game rule can produce, read by the real binary across two runs: they
// read as the nearest possible value with one warning, and never as a new player's defaults.
#include <string>

#include "app/RestartTestSupport.h"
#include "persistence/PreferenceKeys.h"

namespace {

int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

class StoredValuesRestartTest : public restarttest::ProfileFixture {};

TEST_F(StoredValuesRestartTest, ImpossibleTotalsAndLimitsReadBoundedInEveryRun) {
    const std::string limitKey = PreferenceKeys::TimeLimit("CgkI8vLu2qQLEAIQKg", false, false);
    Prepare([&](PreferenceStore& store) {
        store.SetInt(PreferenceKeys::Coins.name, -5000);
        store.SetInt(PreferenceKeys::Fragments.name, -7);
        store.SetInt(limitKey, -5);
    });
    const std::string script = R"(frames 10
print coins
print fragments
start LimitedTime cube free
seconds 1
print time
quit
)";
    for (int run = 1; run <= 2; ++run) {
        const restarttest::RunResult result = Run(script, run);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result["coins"], "0") << "run " << run;
        EXPECT_EQ(result["fragments"], "0") << "run " << run;
        EXPECT_EQ(Occurrences(result.output,
                              "Bank: the stored total -5000 under "
                              "PRODUCT_coins_VALUE cannot be; it reads as 0"),
                  1)
            << result.output;
        EXPECT_EQ(Occurrences(result.output,
                              "Bank: the stored total -7 under "
                              "PRODUCT_fragments_VALUE cannot be; it reads as 0"),
                  1)
            << result.output;
        // The game plays against the shortest limit, not a limit that is already over.
        EXPECT_EQ(std::stoll(result["time.elapsed"]) + std::stoll(result["time.remaining"]), 60000)
            << result.output;
    }
    // Reading changed nothing stored: no default was written over the damaged values.
    PreferenceStore store(DatabasePath());
    EXPECT_EQ(store.GetInt(PreferenceKeys::Coins.name), -5000);
    EXPECT_EQ(store.GetInt(limitKey), -5);
}

}  // namespace
