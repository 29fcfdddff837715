// The points game: pair points with the speed factor, combos, wrong pairs, the won check and
// the stored high score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Cube.h"
#include "core/GameBlockTestSupport.h"
#include "core/PointsGame.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;
using cataloguetest::Install;
using cataloguetest::MakeFamily;

// Fixture for the points game. It records what the three events announce, so a test can check both
// the value and how often it was sent. Most scoring tests use loose cubes and count frames to set
// the time between pairs; the others match real pairs on the block.
class PointsGameTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        Install({MakeFamily("A", 16)});
        type = Mode(3);
        // Names the class CreateGameInstance looks up in the registry, whatever the mode helper
        // put there.
        type->gameClassName = "PointsGame";
        scores.clear();
        hiScores.clear();
        combos.clear();
        scoreToken =
            PointsGame::OnScoreUpdated.Subscribe([this](int64_t s) { scores.push_back(s); });
        hiToken =
            PointsGame::OnHiScoreUpdated.Subscribe([this](int64_t s) { hiScores.push_back(s); });
        comboToken =
            PointsGame::OnComboAchieved.Subscribe([this](int32_t n) { combos.push_back(n); });
    }
    void StartGame() {
        game = std::dynamic_pointer_cast<PointsGame>(type->CreateGameInstance());
        ASSERT_TRUE(game);
        game->CreateGame(type);
        UIManager::SetState(UIManager::State::gameInProgress);
        Frames(121);  // flown in
        block = game->gameBlock.Get();
        ASSERT_NE(block, nullptr);
        // Creating the game announces the score and the record. Both lists are emptied so that a
        // test sees only what its own actions cause.
        scores.clear();
        hiScores.clear();
    }
    /// A loose cube showing design `memberIndex` of the family, for scoring without a block.
    Cube& Design(int memberIndex) {
        Cube& cube = GameObject::Create("Design").AddComponent<Cube>();
        cube.family = CubesCollection::Instance()->families.front();
        cube.familyMemberIndex = memberIndex;
        return cube;
    }
    /// The partner of the first cube on the block.
    std::pair<Cube*, Cube*> APair() {
        // The fallback answers the same cube twice, so callers can still dereference both after
        // the failure is reported.
        Cube& first = *block->cubes.front();
        for (const auto& candidate : block->cubes) {
            if (candidate.Get() != &first && candidate->Matches(first)) {
                return {&first, candidate.Get()};
            }
        }
        ADD_FAILURE() << "no pair on the block";
        return {&first, &first};
    }
    /// Matches a real pair through the tap contract; answers the second cube's member index.
    int MatchAPair() {
        auto [first, second] = APair();
        int index = second->familyMemberIndex;
        block->AddSelectedCube(*first);
        EXPECT_EQ(game->CheckForCubeMatch(*second), Game::MatchType::matchedPair);
        return index;
    }
    // Looks for any cube that differs from the first. It returns right after the check and does
    // not go on through the list.
    void WrongPair() {
        Cube& first = *block->cubes.front();
        for (const auto& candidate : block->cubes) {
            if (!candidate->Matches(first)) {
                block->AddSelectedCube(first);
                EXPECT_EQ(game->CheckForCubeMatch(*candidate), Game::MatchType::unmatchedPair);
                return;
            }
        }
        ADD_FAILURE() << "every cube shows the same design";
    }
    // The high score is stored as text under the mode's leaderboard id, so a test can plant or
    // read a record with this key.
    std::string Key() const { return type->leaderboardID(); }

    std::shared_ptr<GameType> type;
    std::shared_ptr<PointsGame> game;
    GameBlock* block = nullptr;
    std::vector<int64_t> scores;
    std::vector<int64_t> hiScores;
    std::vector<int32_t> combos;
    EventToken scoreToken;
    EventToken hiToken;
    EventToken comboToken;
};

TEST_F(PointsGameTest, RegisteredUnderItsClassNameWithItsRewardRanges) {
    EXPECT_TRUE(GameClassRegistry::Has("PointsGame"));
    StartGame();
    EXPECT_EQ(game->MinCoins(), 75);
    EXPECT_EQ(game->MaxCoins(), 150);
    EXPECT_EQ(game->MinFragments(), 8);
    EXPECT_EQ(game->MaxFragments(), 18);
    EXPECT_TRUE(game->IsScoreLegal(1));
    EXPECT_FALSE(game->IsScoreLegal(0));
    EXPECT_FALSE(game->IsScoreLegal(-5));
}

TEST_F(PointsGameTest, ShippedPointsModesPlayThisClass) {
    for (const char* mode : {"Standard", "Giant"}) {
        EXPECT_EQ(GameType::Load(mode)->gameClassName, "PointsGame") << mode;
    }
}

// A pair is worth 15 plus its member index. The first pair has no earlier one to be measured
// against, so no speed factor applies, and it starts the chain at one without announcing a combo.
TEST_F(PointsGameTest, FirstPairOfMemberZeroScoresFifteen) {
    StartGame();
    game->AddCubeScore(Design(0));
    EXPECT_EQ(game->score(), 15);
    EXPECT_EQ(game->comboCount(), 1);
    EXPECT_EQ(scores, (std::vector<int64_t>{15}));
    EXPECT_TRUE(combos.empty());
}

// The frames between two pairs, at sixty a second, and what the second pair then scores. The first
// pair always adds its own 15.
struct SpeedCase {
    const char* name;
    int framesBetween;
    int memberIndex;
    int64_t pairScore;
};

class SpeedFactor : public PointsGameTest, public ::testing::WithParamInterface<SpeedCase> {};

// The cases fit a factor of ten minus the seconds since the last pair, but at least one. After 179
// frames it is about 7.017, and 20 times that is cut to 140. After 30 frames it is 9.5, and 15
// times that is 142.5, cut to 142. From nine seconds on, the plain value remains.
TEST_P(SpeedFactor, SecondPairIsMultipliedByTheSecondsLeftOfTheWindow) {
    StartGame();
    game->AddCubeScore(Design(0));
    Frames(GetParam().framesBetween);
    game->AddCubeScore(Design(GetParam().memberIndex));
    EXPECT_EQ(game->score(), 15 + GetParam().pairScore);
}

INSTANTIATE_TEST_SUITE_P(
    Delays, SpeedFactor,
    // 180 frames of 1/60 s land a hair past 3 s: the factor falls just
    // short of 7 and the pair score is truncated toward zero.
    ::testing::Values(SpeedCase{"JustUnderThreeSecondsMemberFive", 179, 5, 140},
                      SpeedCase{"AHairPastThreeSecondsMemberFive", 180, 5, 139},
                      SpeedCase{"JustUnderFiveSecondsMemberFifteen", 299, 15, 150},
                      SpeedCase{"HalfASecondMemberZero", 30, 0, 142},
                      SpeedCase{"NineSecondsMemberFive", 540, 5, 20},
                      SpeedCase{"TenSecondsMemberFive", 600, 5, 20},
                      SpeedCase{"TwentySecondsMemberZero", 1200, 0, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// The bonus is a thousand times the length of the chain and starts with the third pair. The total
// is 3285 after three pairs and 7420 after four. The speed factor applies to the pair's own 15
// points and not to the bonus.
TEST_F(PointsGameTest, ThirdQuickPairAddsThreeThousandAndAnnouncesTheCombo) {
    StartGame();
    game->AddCubeScore(Design(0));  // 15
    Frames(60);
    game->AddCubeScore(Design(0));  // 9 x 15
    EXPECT_EQ(game->comboCount(), 2);
    EXPECT_TRUE(combos.empty());
    Frames(60);
    game->AddCubeScore(Design(0));  // 9 x 15 + 3000
    EXPECT_EQ(game->comboCount(), 3);
    EXPECT_EQ(game->score(), 15 + 135 + 135 + 3000);
    EXPECT_EQ(combos, (std::vector<int32_t>{3}));
    Frames(60);
    game->AddCubeScore(Design(0));  // 9 x 15 + 4000
    EXPECT_EQ(game->score(), 15 + 135 + 135 + 3000 + 135 + 4000);
    EXPECT_EQ(combos, (std::vector<int32_t>{3, 4}));
}

TEST_F(PointsGameTest, APairAfterTheComboPeriodRestartsTheChain) {
    StartGame();
    game->AddCubeScore(Design(0));
    Frames(60);
    game->AddCubeScore(Design(0));
    // A gap of one second keeps the chain going, as the combo test shows, but this one is too
    // long. The late pair counts as the first of a new chain and not as the third of the old.
    Frames(150);  // 2.5 s
    game->AddCubeScore(Design(0));
    EXPECT_EQ(game->comboCount(), 1);
    EXPECT_TRUE(combos.empty());
}

// Both gaps are half a second, short enough to keep a chain alive, so only the deduction can have
// broken it. It sets the count to zero, and the next pair makes it one.
TEST_F(PointsGameTest, WrongPairInTheChainResetsIt) {
    StartGame();
    game->AddCubeScore(Design(0));
    Frames(30);
    game->AddCubeScore(Design(0));
    game->DeductScore(25);
    EXPECT_EQ(game->comboCount(), 0);
    Frames(30);
    game->AddCubeScore(Design(0));
    EXPECT_EQ(game->comboCount(), 1);
    EXPECT_TRUE(combos.empty());
}

TEST_F(PointsGameTest, WrongPairAtTenLeavesMinusFifteen) {
    StartGame();
    // Ten points are fewer than the 25 a wrong pair costs. The score goes below zero instead of
    // stopping there.
    game->AddPointsScore(10);
    WrongPair();
    EXPECT_EQ(game->score(), -15);
    EXPECT_EQ(scores, (std::vector<int64_t>{10, -15}));
    EXPECT_EQ(Sounds().back(), "BlockError");
}

TEST_F(PointsGameTest, TappedPairsScoreThroughTheTapContract) {
    StartGame();
    int index = MatchAPair();
    EXPECT_EQ(game->score(), 15 + index);
    // A three-wide block starts with 26 cubes, and the match takes two.
    EXPECT_EQ(block->cubes.size(), 24u);
    auto [first, second] = APair();
    block->AddSelectedCube(*first);
    EXPECT_EQ(game->CheckForCubeMatch(*first), Game::MatchType::sameCube);
    EXPECT_EQ(game->score(), 15 + index) << "tapping the selected cube again changes nothing";
    (void)second;
}

// Plays a whole block. The score is read from the game after each pair because quick pairs bring
// speed and combo points that depend on the cubes drawn. The winning check runs in the frame after
// the last match, and the screen changes one frame later.
TEST_F(PointsGameTest, ClearedBlockWinsWithTheTotalAsNewRecord) {
    StartGame();
    int64_t expected = 0;
    while (!block->cubes.empty()) {
        MatchAPair();
        expected = game->score();
        Frames(1);
    }
    // The block is empty: the last frame's check has won the game; the screen follows.
    EXPECT_TRUE(Game::LastGameWon);
    Frames(1);
    EXPECT_EQ(UIManager::GetState(), UIManager::State::pointsGameWon);
    EXPECT_EQ(game->totalScore(), expected);
    EXPECT_TRUE(game->scoreResult.isLegal);
    // No record was stored, so the previous one counts as zero and any legal total beats it.
    EXPECT_EQ(game->scoreResult.previousHighScore, 0);
    EXPECT_EQ(game->scoreResult.newHighScore, expected);
    EXPECT_TRUE(game->scoreResult.isHighScore());
    EXPECT_EQ(game->hiScore(), expected);
    EXPECT_FALSE(PlayerPrefs::HasKey(Key())) << "the won window stores the record later";
}

TEST_F(PointsGameTest, NothingIsWonWhileCubesRemain) {
    StartGame();
    MatchAPair();
    // Two frames would be enough for both the won check and the change of screen.
    Frames(2);
    EXPECT_FALSE(Game::LastGameWon);
    EXPECT_EQ(UIManager::GetState(), UIManager::State::gameInProgress);
}

// The stored record, the final score, and what the result and the game should hold afterwards.
// newHighScore is zero unless the record was beaten, while hiScoreAfter keeps the old record in
// that case.
struct SetScoreCase {
    const char* name;
    int64_t hiScore;
    int64_t value;
    bool isLegal;
    int64_t newHighScore;
    int64_t hiScoreAfter;
};

class SetScoreTable : public PointsGameTest, public ::testing::WithParamInterface<SetScoreCase> {};

TEST_P(SetScoreTable, RecordsOnlyLegalBetterScores) {
    const SetScoreCase& c = GetParam();
    // Planted before the game is created, because that is when the record is loaded.
    PlayerPrefs::SetString(Key(), std::to_string(c.hiScore));
    StartGame();
    ASSERT_EQ(game->hiScore(), c.hiScore);
    hiScores.clear();
    // Updates the record in memory and answers the result, but neither stores nor announces it.
    // That is why the preference still holds the old text at the end.
    auto result = game->SetScore(c.value);
    EXPECT_EQ(result.isLegal, c.isLegal);
    EXPECT_EQ(result.previousHighScore, c.hiScore);
    EXPECT_EQ(result.newHighScore, c.newHighScore);
    EXPECT_EQ(result.previousBestTime, 0);
    EXPECT_EQ(result.newBestTime, 0);
    EXPECT_EQ(game->hiScore(), c.hiScoreAfter);
    EXPECT_TRUE(hiScores.empty()) << "no announcement until the won window stores it";
    EXPECT_EQ(PlayerPrefs::GetString(Key()), std::to_string(c.hiScore));
}

// An equal score is legal but sets no record: 480 against 480 gives a newHighScore of 0. A score
// of 481 does set one. Zero and below are not legal at all and leave the record alone.
INSTANTIATE_TEST_SUITE_P(Scores, SetScoreTable,
                         ::testing::Values(SetScoreCase{"ZeroIsNotLegal", 0, 0, false, 0, 0},
                                           SetScoreCase{"NegativeIsNotLegal", 100, -15, false, 0,
                                                        100},
                                           SetScoreCase{"FirstRecord", 0, 480, true, 480, 480},
                                           SetScoreCase{"Better", 480, 481, true, 481, 481},
                                           SetScoreCase{"Equal", 480, 480, true, 0, 480},
                                           SetScoreCase{"Worse", 480, 300, true, 0, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointsGameTest, WonGameWithNothingScoredIsNotLegal) {
    StartGame();
    while (!block->cubes.empty()) {
        auto [first, second] = APair();
        // Empties the block without going through a match, so the game is won with a total of
        // zero. Winning alone does not make a score legal.
        block->RemoveSpecificCubes(*first, *second);  // taken off without scoring
    }
    Frames(1);
    EXPECT_TRUE(Game::LastGameWon);
    EXPECT_EQ(game->totalScore(), 0);
    EXPECT_FALSE(game->scoreResult.isLegal);
    EXPECT_EQ(game->scoreResult.newHighScore, 0);
    EXPECT_FALSE(game->scoreResult.isHighScore());
}

TEST_F(PointsGameTest, EqualHiScoreIsStillStoredAndAnnounced) {
    PlayerPrefs::SetString(Key(), "500");
    StartGame();
    // The record is already loaded, so deleting the stored text changes nothing in memory. If the
    // text is there again afterwards, the call has written it although 500 is no better than 500.
    PlayerPrefs::DeleteKey(Key());
    game->UpdateHiScore(500, true);
    EXPECT_EQ(PlayerPrefs::GetString(Key()), "500");
    EXPECT_EQ(hiScores, (std::vector<int64_t>{500}));
}

TEST_F(PointsGameTest, WorseHiScoreIsRefusedButTheRecordIsAnnounced) {
    PlayerPrefs::SetString(Key(), "500");
    StartGame();
    // A score below the record changes nothing, but listeners are still told the record that
    // stands, 500 and not 499.
    game->UpdateHiScore(499, true);
    EXPECT_EQ(game->hiScore(), 500);
    EXPECT_EQ(PlayerPrefs::GetString(Key()), "500");
    EXPECT_EQ(hiScores, (std::vector<int64_t>{500}));
    // Larger than 32 bits can hold, so the record has to be kept as a 64-bit number. With false as
    // the second argument it changes in memory only.
    game->UpdateHiScore(9000000000, false);
    EXPECT_EQ(game->hiScore(), 9000000000);
    EXPECT_EQ(PlayerPrefs::GetString(Key()), "500") << "not asked to store";
}

struct StoredCase {
    const char* name;
    const char* text;
    int64_t hiScore;
};

class StoredRecord : public PointsGameTest, public ::testing::WithParamInterface<StoredCase> {};

// The stored text counts only if all of it is a number: 12abc loads as 0 and not as 12. Text that
// cannot be read starts the player without a record and does not stop the game.
TEST_P(StoredRecord, LoadsTheStoredTextAsANumber) {
    PlayerPrefs::SetString(Key(), GetParam().text);
    StartGame();
    EXPECT_EQ(game->hiScore(), GetParam().hiScore);
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredRecord,
                         ::testing::Values(StoredCase{"Number", "1234", 1234},
                                           StoredCase{"Large", "9000000000", 9000000000},
                                           StoredCase{"NotANumber", "abc", 0},
                                           StoredCase{"TrailingText", "12abc", 0},
                                           StoredCase{"Empty", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointsGameTest, CreateAnnouncesTheScoreAndTheLoadedRecord) {
    PlayerPrefs::SetString(Key(), "700");
    // Created here and not through StartGame, which empties the two lists after the announcements
    // this test is about.
    game = std::dynamic_pointer_cast<PointsGame>(type->CreateGameInstance());
    game->CreateGame(type);
    EXPECT_EQ(scores, (std::vector<int64_t>{0}));
    EXPECT_EQ(hiScores, (std::vector<int64_t>{700}));
    EXPECT_TRUE(game->waitingForAuthentication) << "no sign-in: the look-up keeps waiting";
}

TEST_F(PointsGameTest, RestartResetsTheCountersAndReloadsTheRecord) {
    StartGame();
    game->AddCubeScore(Design(3));
    // No frame lies between the two pairs, so they form a chain of two for the restart to clear.
    game->AddCubeScore(Design(3));
    ASSERT_EQ(game->comboCount(), 2);
    // A different record is stored while the game runs. Finding 42 after the restart shows that it
    // was read again and not carried over.
    PlayerPrefs::SetString(Key(), "42");
    scores.clear();
    game->RestartGame();
    EXPECT_EQ(game->score(), 0);
    EXPECT_EQ(game->comboCount(), 0);
    EXPECT_EQ(game->totalScore(), 0);
    EXPECT_EQ(game->collectionBonus(), 0);
    EXPECT_EQ(scores, (std::vector<int64_t>{0}));
    EXPECT_EQ(game->hiScore(), 42);
    // Nearly twelve seconds, past the ten in which speed pays, so the pair brings its plain 15.
    Frames(700);
    game->AddCubeScore(Design(0));
    EXPECT_EQ(game->score(), 15) << "the speed window starts again";
}

// Only a strictly better score passes onlyIfBetter, so the second 100 and the 50 neither change
// the score nor announce anything. With always, the 50 goes through although it is lower, which
// leaves two announcements in all.
TEST_F(PointsGameTest, UpdateScoreOnlyIfBetter) {
    StartGame();
    game->UpdateScore(100, Game::ScoreUpdateType::onlyIfBetter);
    game->UpdateScore(100, Game::ScoreUpdateType::onlyIfBetter);
    game->UpdateScore(50, Game::ScoreUpdateType::onlyIfBetter);
    EXPECT_EQ(game->score(), 100);
    game->UpdateScore(50, Game::ScoreUpdateType::always);
    EXPECT_EQ(game->score(), 50);
    EXPECT_EQ(scores, (std::vector<int64_t>{100, 50}));
}

TEST_F(PointsGameTest, EmptyCollectionGivesNoCollectionBonus) {
    StartGame();
    MatchAPair();
    EXPECT_EQ(game->collectionBonus(), 0);
}

// The callback is answered with false before PostScore returns, as no frame is stepped here. It is
// also optional: the second call passes none and must add no answer.
TEST_F(PointsGameTest, PostingWithoutSignInReportsFalse) {
    StartGame();
    std::vector<bool> answers;
    game->PostScore(100, [&](bool signedIn) { answers.push_back(signedIn); });
    game->PostScore(100, nullptr);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

}  // namespace
