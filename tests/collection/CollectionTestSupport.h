#pragma once
// A small catalogue, cubes of its designs and a readable analytics sink for collection tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "collection/Analytics.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/Family.h"
#include "platform/engine/GameObject.h"
#include "platform/os/WallClock.h"

namespace collectiontest {

/// Families "Collectables 0" (4 designs, "Moon"), "Collectables 1" (8, "Star", Rare) and
/// "Collectables 2" (16, "Comet", Rare), installed as the catalogue; analytics go to a file.
class CollectionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto collection = std::make_shared<CubesCollection>();
        const struct {
            const char* name;
            int members;
            Family::Quality quality;
        } kFamilies[] = {{"Moon", 4, Family::Quality::Common},
                         {"Star", 8, Family::Quality::Rare},
                         {"Comet", 16, Family::Quality::Rare}};
        for (const auto& row : kFamilies) {
            auto family = std::make_shared<Family>();
            family->displayName = row.name;
            family->quality = row.quality;
            family->members.resize(static_cast<size_t>(row.members));
            family->SetIndex(static_cast<int32_t>(collection->families.size()));
            collection->families.push_back(family);
        }
        families = collection->families;
        CubesCollection::SetInstance(collection);
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        _analyticsFile =
            std::filesystem::temp_directory_path() /
            ("lustrane-analytics-" + std::to_string(::getpid()) + "-" + test + ".jsonl");
        std::filesystem::remove(_analyticsFile);
        Analytics::SetSink(std::make_shared<JsonLinesAnalyticsSink>(_analyticsFile));
        WallClock::SetFixed(
            UtcTime{std::chrono::sys_days{std::chrono::year{2026} / std::chrono::December / 23} +
                    std::chrono::hours{12}});
    }
    void TearDown() override {
        WallClock::ClearOverride();
        std::filesystem::remove(_analyticsFile);
    }

    /// A cube of design `member` of family `family`.
    Cube& MakeCube(int family, int member) {
        Cube& cube = GameObject::Create("Cube").AddComponent<Cube>();
        cube.family = families[static_cast<size_t>(family)];
        cube.familyMemberIndex = member;
        return cube;
    }

    /// Every analytics event sent so far, oldest first, as {time, name, params} objects.
    std::vector<nlohmann::json> AnalyticsEvents() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(_analyticsFile);
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }

    std::vector<std::shared_ptr<Family>> families;

private:
    std::filesystem::path _analyticsFile;
};

}  // namespace collectiontest
