// Authored records: lookup by name, whole folders in a stable order, and bad names or files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

namespace fs = std::filesystem;

// Builds a small resource tree on disk for each test and removes it afterwards, so the lookups run
// against real files.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, to keep tests from sharing a folder. A
        // parameterized test's name contains a slash, which adds a folder level that
        // create_directories also makes.
        root = fs::temp_directory_path() /
               ("lustrane-resources-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "resources" / "Modes");
        // Written before a.json, so creation order differs from the name order that LoadAll must
        // give.
        Write("resources/Modes/b.json", R"({"name": "b"})");
        Write("resources/Modes/a.json", R"({"name": "a"} // comments are allowed)");
        Write("resources/Modes/notes.txt", "not a record");
        Write("resources/Broken.json", R"({"name": )");
        // The root is the folder that holds "resources". Names passed to Load leave out both that
        // folder and the .json ending.
        Resources::SetRoots({root});
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }
    fs::path root;
};

TEST_F(ResourcesTest, LoadsByNameAndFolderInNameOrder) {
    const auto* a = Resources::Load("Modes/a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ((*a)["name"], "a");
    EXPECT_EQ(Resources::Load("Modes/a"), a);  // parsed once

    auto all = Resources::LoadAll("Modes");
    // Three files are in the folder, but notes.txt is not a record and must be skipped.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, "Modes/a");
    EXPECT_EQ(all[1].first, "Modes/b");
}

struct BadName {
    const char* name;
    const char* error;
};

class ResourcesBadNameTest : public ResourcesTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(ResourcesBadNameTest, LogsOneErrorAndGivesNothing) {
    ScopedLogCapture log;
    EXPECT_EQ(Resources::Load(GetParam().name), nullptr);
    auto errors = log->Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Only the start is compared, because the JSON parser's own detail follows the text for the
    // broken file.
    EXPECT_TRUE(errors[0].starts_with(GetParam().error)) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Names, ResourcesBadNameTest,
    ::testing::Values(BadName{"Missing", "Resource 'Missing' not found"},
                      BadName{"../outside", "Resource '../outside' not found"},
                      BadName{"/etc/passwd", "Resource '/etc/passwd' not found"},
                      BadName{"Broken", "Resource 'Broken' is not valid JSON: "}));

}  // namespace
