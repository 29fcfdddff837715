#pragma once
// Runs the real binary, headless, on one profile folder that a test prepares and reads back
// through the game's own preference store.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "collection/CollectedItem.h"
#include "collection/Compendium.h"
#include "persistence/AES.h"
#include "platform/prefs/PreferenceStore.h"

namespace restarttest {

/// What one run of the binary printed.
struct RunResult {
    int exitCode = -1;
    /// Everything written to standard output and standard error.
    std::string output;
    /// The last value printed for each `key=value` line.
    std::map<std::string, std::string> values;

    std::string operator[](const std::string& key) const {
        auto found = values.find(key);
        return found == values.end() ? std::string("<not printed>") : found->second;
    }
};

/// A fresh profile folder per test, removed afterwards.
class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : test) {
            if (c == '/') {
                c = '_';
            }
        }
        _root = std::filesystem::temp_directory_path() /
                ("lustrane-restart-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "profile");
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    std::string DatabasePath() const { return (_root / "profile" / "prefs.db").string(); }

    /// Opens the profile's store as the game does, lets `change` write to it and saves.
    void Prepare(const std::function<void(PreferenceStore&)>& change) const {
        PreferenceStore store(DatabasePath());
        change(store);
        ASSERT_TRUE(store.Save());
    }

    /// Stores `items` as the game stores its collection.
    static void StoreCollection(PreferenceStore& store, std::vector<CollectedItem> items) {
        const std::string json = Compendium::CollectionWrapper{std::move(items)}.ToJsonText();
        store.SetString(Compendium::SaveFileName,
                        *AES::Encrypt(json, BuildSettings::kCollectionPassword));
    }

    /// The collection as the profile's store holds it now (empty when none is stored).
    std::vector<CollectedItem> StoredCollection() const {
        PreferenceStore store(DatabasePath());
        const std::string stored = store.GetString(Compendium::SaveFileName);
        auto plain = AES::Decrypt(stored, BuildSettings::kCollectionPassword);
        EXPECT_TRUE(plain.has_value()) << "the stored collection does not decipher";
        if (!plain) {
            return {};
        }
        auto wrapper = Compendium::CollectionWrapper::FromJsonText(*plain);
        EXPECT_TRUE(wrapper.has_value()) << *plain;
        return wrapper ? wrapper->collectionList : std::vector<CollectedItem>{};
    }

    /// Runs the binary headless on the profile with `script`, at log level warning.
    RunResult Run(const std::string& script, int seed = 1) const {
        const auto scriptPath = _root / "script.txt";
        std::ofstream(scriptPath) << script;
        const std::string command =
            std::string("'") + LUSTRANE_APP_PATH + "' --headless --log-level warning --seed " +
            std::to_string(seed) + " --profile '" + (_root / "profile").string() + "' --script '" +
            scriptPath.string() + "' 2>&1";
        RunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "could not start " << command;
            return result;
        }
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            result.output.append(buffer, n);
        }
        const int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::size_t start = 0;
        while (start < result.output.size()) {
            std::size_t end = result.output.find('\n', start);
            if (end == std::string::npos) {
                end = result.output.size();
            }
            const std::string line = result.output.substr(start, end - start);
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos && line.front() != '[') {
                result.values[line.substr(0, eq)] = line.substr(eq + 1);
            }
            start = end + 1;
        }
        return result;
    }

private:
    std::filesystem::path _root;
};

}  // namespace restarttest
