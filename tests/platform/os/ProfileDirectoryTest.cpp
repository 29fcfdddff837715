/*
 * Runs ProfileDirectory::Ensure against real folders, with the environment pointed at a fresh
 * temporary root. Each test sets its environment guards, calls Ensure, and then compares the
 * returned path, the error text and what is on disk. The guards are locals of the test body while
 * the root belongs to the fixture, so the variables are restored before the folder is removed. The
 * parameterized suites repeat one body over data folders that cannot be used and over names that
 * must be refused.
 */
#include "platform/os/ProfileDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets or clears one environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        // The old value is copied into a string before the variable changes, because the pointer
        // from getenv may stop being valid after setenv or unsetenv. A variable that was not set
        // leaves _previous empty, which the destructor tells apart from one set to "".
        if (const char* old = std::getenv(name)) {
            _previous = old;
        }
        // Null removes the variable and "" sets it to an empty text. The Unset and Empty cases
        // further down depend on that difference.
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (_previous) {
            setenv(_name.c_str(), _previous->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string _name;
    std::optional<std::string> _previous;
};

// A fresh temporary folder standing in for the home and data folders.
class ProfileDirectoryTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and root
        // can take the name only after the call.
        std::string pattern = (fs::temp_directory_path() / "lustrane-profile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(ProfileDirectoryTest, CreatesTheDefaultProfileUnderXdgDataHome) {
    ScopedEnvironment data("XDG_DATA_HOME", (root / "data").c_str());
    // Starts non-empty so that the last check shows success clearing the text, not just leaving it
    // alone.
    std::string error = "stale";
    const auto folder = ProfileDirectory::Ensure("", error);
    ASSERT_TRUE(folder.has_value()) << error;
    EXPECT_EQ(*folder, root / "data" / "lustrane" / "profiles" / "default");
    EXPECT_TRUE(fs::is_directory(*folder));
    EXPECT_EQ(error, "");
}

TEST_F(ProfileDirectoryTest, KeepsWhatAnExistingProfileHolds) {
    ScopedEnvironment data("XDG_DATA_HOME", root.c_str());
    std::string error;
    const auto first = ProfileDirectory::Ensure("second-device", error);
    ASSERT_TRUE(first.has_value()) << error;
    // The temporary stream closes at the end of this statement, so the four bytes are on disk
    // before Ensure runs again.
    std::ofstream(*first / "prefs.db") << "kept";
    const auto again = ProfileDirectory::Ensure("second-device", error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(*again, root / "lustrane" / "profiles" / "second-device");
    EXPECT_EQ(fs::file_size(*again / "prefs.db"), 4u);
}

struct HomeCase {
    const char* name;
    const char* dataHome;  // nullptr: unset.
};

class ProfileDirectoryHomeTest : public ProfileDirectoryTest,
                                 public testing::WithParamInterface<HomeCase> {};

TEST_P(ProfileDirectoryHomeTest, FallsBackToLocalShareUnderHome) {
    ScopedEnvironment home("HOME", root.c_str());
    ScopedEnvironment data("XDG_DATA_HOME", GetParam().dataHome);
    std::string error;
    const auto folder = ProfileDirectory::Ensure("default", error);
    ASSERT_TRUE(folder.has_value()) << error;
    EXPECT_EQ(*folder, root / ".local" / "share" / "lustrane" / "profiles" / "default");
}

// Each case must fall through to HOME: no variable, an empty one, and a path that is not absolute.
// Case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(UnusableDataHome, ProfileDirectoryHomeTest,
                         testing::Values(HomeCase{"Unset", nullptr}, HomeCase{"Empty", ""},
                                         HomeCase{"Relative", "relative/data"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadNameCase {
    const char* name;
    const char* profile;
};

class ProfileDirectoryBadNameTest : public ProfileDirectoryTest,
                                    public testing::WithParamInterface<BadNameCase> {};

TEST_P(ProfileDirectoryBadNameTest, RefusesNamesThatLeaveTheProfilesFolder) {
    ScopedEnvironment data("XDG_DATA_HOME", root.c_str());
    std::string error;
    EXPECT_FALSE(ProfileDirectory::Ensure(GetParam().profile, error).has_value());
    // The name is quoted back as given, so a/b yields a text that begins: the profile name "a/b"
    // must be.
    EXPECT_EQ(error, std::string("the profile name \"") + GetParam().profile +
                         "\" must be a plain folder name (no \"/\", \"\\\", \".\" or \"..\")");
    // The data folder is root itself, so this shows that the refusal came before anything was
    // created, even the outermost folder.
    EXPECT_FALSE(fs::exists(root / "lustrane"));
}

INSTANTIATE_TEST_SUITE_P(Names, ProfileDirectoryBadNameTest,
                         testing::Values(BadNameCase{"Parent", ".."}, BadNameCase{"Current", "."},
                                         BadNameCase{"Climbing", "../../etc"},
                                         BadNameCase{"Nested", "a/b"},
                                         BadNameCase{"Absolute", "/tmp/x"},
                                         BadNameCase{"Backslash", "a\\b"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileDirectoryTest, ReportsAFileInTheWay) {
    ScopedEnvironment data("XDG_DATA_HOME", root.c_str());
    fs::create_directories(root / "lustrane" / "profiles");
    // The parents exist already and a plain file holds the last name in the path, so only the
    // final step can fail.
    std::ofstream(root / "lustrane" / "profiles" / "default") << "not a folder";
    std::string error;
    EXPECT_FALSE(ProfileDirectory::Ensure("default", error).has_value());
    // rfind from position 0 can match only at the start, which makes this a prefix check. The
    // reason after the colon is left open and is printed on failure.
    EXPECT_EQ(error.rfind("cannot create the profile folder " +
                              (root / "lustrane" / "profiles" / "default").string() + ": ",
                          0),
              0u)
        << error;
}

}  // namespace
