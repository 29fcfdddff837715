// Test entry point: every test starts from clean class-wide state.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {
class CleanStateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Engine::ResetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Engine::ResetAll(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on captured messages; keep stderr quiet unless asked.
    if (std::getenv("LUSTRANE_TEST_LOG") == nullptr) {
        Log::ClearSinks();
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStateListener);
    return RUN_ALL_TESTS();
}
