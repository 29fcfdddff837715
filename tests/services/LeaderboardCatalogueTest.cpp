// The leaderboard catalogue built from the shipped identifiers and mode records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "services/GPGManager.h"
#include "services/GPGScoreManager.h"

using Brisko::GPG::GPGManager;
using Brisko::GPG::GPGScoreManager;
using Brisko::GPG::LeaderboardInfo;

namespace {

// Builds the catalogue afresh for each test and checks it as a list, by group, by mode and by
// identifier. The fixture adds the manager component and then calls Init, after which the static
// arrays can be read. Most comparisons go through display names, so a failure prints readable text
// and shows a wrong order as well as a missing board. The modes and the boards refer to each
// other, and the tests follow that link from both ends.
class LeaderboardCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject::Create("GPG").AddComponent<GPGManager>();
        GPGScoreManager::Init();
    }
    // Copies the names in the order given, without sorting, so comparing the result also checks
    // the order.
    static std::vector<std::string> Names(const std::vector<LeaderboardInfo>& infos) {
        std::vector<std::string> names;
        for (const LeaderboardInfo& info : infos) {
            names.push_back(info.name);
        }
        return names;
    }
};

// The order belongs to the contract, because other code may index the array. The paging test, for
// example, takes "Total Planets Collected" from index 13. A new board has to be added here at its
// declared position, and the count of 25 raised with it.
TEST_F(LeaderboardCatalogueTest, EveryBoardInDeclarationOrderWithItsDisplayName) {
    // Stops here when Init did not finish, since comparing empty arrays would only hide the cause.
    ASSERT_TRUE(GPGScoreManager::Initialised());
    EXPECT_EQ(Names(GPGScoreManager::AllboardInfosArray()),
              (std::vector<std::string>{"Picture Search Sphere",
                                        "Cube Builder Fixed Rotation",
                                        "Picture Search",
                                        "Cube Builder",
                                        "Giant Game Fixed Rotation",
                                        "Picture Search Sphere Fixed Rotation",
                                        "Limited Time Sphere",
                                        "Limited Time Game",
                                        "Standard Game Fixed Rotation",
                                        "Limited Time Game Fixed Rotation",
                                        "Starbreaker",
                                        "Best Planet Bonuses",
                                        "Picture Search Fixed Rotation",
                                        "Total Planets Collected",
                                        "Match It Sphere",
                                        "Giant Game",
                                        "Standard Game",
                                        "Standard Game Sphere Fixed Rotation",
                                        "Limited Time Game Sphere Fixed Rotation",
                                        "Match It Sphere Fixed Rotation",
                                        "Speed Cube",
                                        "Match It",
                                        "Match It Fixed Rotation",
                                        "Standard Game Sphere",
                                        "Speed Cube Fixed Rotation"}));
    EXPECT_EQ(GPGScoreManager::GetLeaderboardIDsArray().size(), 25u);
}

// The three groups hold 3, 8 and 14 boards, which adds up to the 25 of the whole catalogue. Within
// a group the boards keep their catalogue order, so "Picture Search Sphere" comes first among the
// spheres as it does in the full list.
TEST_F(LeaderboardCatalogueTest, BoardsAreGroupedByTheirModes) {
    EXPECT_EQ(Names(GPGScoreManager::MiscLeaderboardInfosArray()),
              (std::vector<std::string>{"Starbreaker", "Best Planet Bonuses",
                                        "Total Planets Collected"}));
    EXPECT_EQ(Names(GPGScoreManager::SphereLeaderboardInfosArray()),
              (std::vector<std::string>{
                  "Picture Search Sphere", "Picture Search Sphere Fixed Rotation",
                  "Limited Time Sphere", "Match It Sphere", "Standard Game Sphere Fixed Rotation",
                  "Limited Time Game Sphere Fixed Rotation", "Match It Sphere Fixed Rotation",
                  "Standard Game Sphere"}));
    EXPECT_EQ(GPGScoreManager::CubeLeaderboardInfosArray().size(), 14u);
    for (const LeaderboardInfo& info : GPGScoreManager::MiscLeaderboardInfosArray()) {
        // The timer type can be asked of boards in this group too, and the answer is None.
        EXPECT_EQ(info.TimerType(), GameType::TimerType::None) << info.name;
    }
}

TEST_F(LeaderboardCatalogueTest, EachModeFindsItsBoards) {
    for (const auto& type : GPGScoreManager::gameTypes()) {
        for (const std::string& id : type->leaderboardIDs()) {
            if (id.empty()) {
                continue;  // a mode without a sphere form names no sphere boards
            }
            const LeaderboardInfo* info = GPGScoreManager::GetLeaderboardInfo(id);
            // Has to be fatal, because the next two checks read through the pointer.
            ASSERT_NE(info, nullptr) << type->assetName;
            // Compares the mode object itself, so the board must refer to the very record that
            // names it and not to a similar one.
            EXPECT_EQ(info->gameType, type) << info->name;
            EXPECT_EQ(info->TimerType(), type->timerType()) << info->name;
        }
    }
    // Guards the loop above, which would pass without checking anything if the list of modes were
    // empty.
    EXPECT_EQ(GPGScoreManager::gameTypes().size(), 7u);
}

TEST_F(LeaderboardCatalogueTest, AnUnknownIdentifierIsReportedAndAnsweredWithNothing) {
    // Created before the look-up so that the warning falls within the capture.
    ScopedLogCapture log;
    EXPECT_EQ(GPGScoreManager::GetLeaderboardInfo("nope"), nullptr);
    // Comparing the whole list shows that one failed look-up logs exactly one warning, with the
    // identifier in brackets.
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              std::vector<std::string>{"GetLeaderboardInfo: Unknown leaderboard id [nope]"});
}

}  // namespace
