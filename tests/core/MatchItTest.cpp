// The match-it mode: the target design, the draining bar and its give-aways, the passes, the
// bonus for a quick pair, and the waits a finished game must not leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Cube.h"
#include "core/CubeToMatchImage.h"
#include "core/GameBlockTestSupport.h"
#include "core/GameSpecificUIParts.h"
#include "core/MatchIt.h"
#include "core/MatchItPassButton.h"
#include "core/PictureSearch.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;
using cataloguetest::Install;
using cataloguetest::MakeFamily;

// Fixture for the match-it tests. It plays a four-wide block with two open families, keeps raw
// pointers to the interface parts it builds, and counts the give-aways the mode announces. Tests
// drive the game through the same events a player would cause, then step frames by hand, so the
// number of frames between two actions is part of what is tested.
class MatchItTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        // The locked family never reaches a block: its designs are never on it.
        Install({MakeFamily("A", 16), MakeFamily("B", 16), MakeFamily("Locked", 2, true)});
        // The record is copied, so changing its block size or rotation flag here does not alter
        // the object that Load answered.
        type = std::make_shared<GameType>(*GameType::Load("MatchIt"));
        type->blockSize = 4;
        missed = 0;
        MatchIt::OnMissedIt.Subscribe([this] { ++missed; });
    }

    /// The mode's interface parts as the scene has them: a target image and a pass button.
    void RegisterParts() {
        // The picture and the button are children of the root, and the parts component goes on
        // last, when both children already exist. The raw pointers kept here let a test look at
        // the sprite, the enabled flag and the interactable flag directly.
        GameObject& root = GameObject::Create("MatchItUIParts");
        GameObject& image = GameObject::Create("CubeToMatchImage", &root.transform());
        targetPicture = &image.AddComponent<Image>();
        image.AddComponent<CubeToMatchImage>();
        GameObject& pass = GameObject::Create("PassButton", &root.transform());
        passControl = &pass.AddComponent<Button>();
        passButton = &pass.AddComponent<MatchItPassButton>();
        parts = &root.AddComponent<GameSpecificUIParts>(type);
    }
    // Creates the game from the record as it stands, so a test must change the record before this
    // call. Pass false to play without the parts, or when the test has registered them itself. The
    // helper returns void because ASSERT macros cannot be used in a function that answers a value.
    void StartGame(bool withParts = true) {
        if (withParts) {
            RegisterParts();
        }
        game = std::dynamic_pointer_cast<MatchIt>(type->CreateGameInstance());
        ASSERT_TRUE(game);
        game->CreateGame(type);
        UIManager::SetState(UIManager::State::gameInProgress);
        // One frame of play passes here, so a test never sees an untouched bar: it has already
        // lost 0.063 / 60, about 0.001.
        Frames(1);
        block = game->gameBlock.Get();
        ASSERT_NE(block, nullptr);
    }
    /// The block's cubes of the target design, in block order.
    std::vector<Cube*> TargetCubes() const {
        // Designs are compared by texture index and not by cube identity, so both halves of a pair
        // are found. Without a target the result is empty, and a test that uses front() must be
        // sure there is one.
        std::vector<Cube*> found;
        for (const auto& cube : block->cubes) {
            if (game->cubeToMatch && cube->textureIndex() == game->cubeToMatch->textureIndex()) {
                found.push_back(cube.Get());
            }
        }
        return found;
    }
    // Takes the index as an argument because a give-away replaces the target: a test notes the old
    // index first and can still count that design afterwards.
    int CountDesign(int textureIndex) const {
        return static_cast<int>(std::count_if(
            block->cubes.begin(), block->cubes.end(),
            [textureIndex](const Ref<Cube>& c) { return c->textureIndex() == textureIndex; }));
    }
    // Calls the pass component's handler directly and not through the Button, so the tap arrives
    // even when the button is not interactable. That lets a test try one pass too many.
    void Pass() { passButton->OnPointerClick(PointerEventData{}); }

    std::shared_ptr<GameType> type;
    std::shared_ptr<MatchIt> game;
    // Borrowed from the game and set by StartGame. It must be fetched again when another game is
    // created.
    GameBlock* block = nullptr;
    GameSpecificUIParts* parts = nullptr;
    Image* targetPicture = nullptr;
    Button* passControl = nullptr;
    MatchItPassButton* passButton = nullptr;
    // Counts OnMissedIt. A pair given away by an empty bar raises it, while a pass, or an empty
    // bar with no pair to give, must leave it at zero.
    int missed = 0;
};

// A mode record names its class as text, and the registry turns that text into an instance. The
// casts at the end check that the name leads to the right type and not merely to some registered
// one.
TEST_F(MatchItTest, ShippedModesPlayTheirClasses) {
    for (const char* name : {"MatchIt", "PictureSearch"}) {
        auto record = GameType::Load(name);
        ASSERT_TRUE(record) << name;
        EXPECT_EQ(record->gameClassName, name);
        EXPECT_TRUE(GameClassRegistry::Has(name)) << name;
    }
    EXPECT_TRUE(
        std::dynamic_pointer_cast<MatchIt>(GameType::Load("MatchIt")->CreateGameInstance()));
    EXPECT_TRUE(std::dynamic_pointer_cast<PictureSearch>(
        GameType::Load("PictureSearch")->CreateGameInstance()));
}

TEST_F(MatchItTest, NewGameShowsATargetOnTheBlockWithAFullBarAndFivePasses) {
    StartGame();
    ASSERT_TRUE(game->cubeToMatch);
    // Two cubes are the least that can form a pair, so a target with fewer could not be matched.
    EXPECT_GE(TargetCubes().size(), 2u);
    EXPECT_EQ(targetPicture->sprite, CubesCollection::CubeSprites().at(
                                         static_cast<size_t>(game->cubeToMatch->textureIndex())));
    EXPECT_EQ(game->remainingPasses(), 5);
    EXPECT_FLOAT_EQ(game->timerSpeed, 0.063f);
    // One frame of play has drained the bar by a sixtieth of a second's worth.
    EXPECT_FLOAT_EQ(game->timerFillAmount, 1.0f - 0.063f / 60);
}

// A tap on another design is refused with the error sound before it reaches the selection. The
// same block then accepts a target cube, which shows that the refusal depends on the design and
// not on the state of the game.
TEST_F(MatchItTest, OnlyCubesOfTheTargetDesignCanBeTaken) {
    StartGame();
    auto other = std::find_if(block->cubes.begin(), block->cubes.end(), [this](const auto& c) {
        return c->textureIndex() != game->cubeToMatch->textureIndex();
    });
    ASSERT_NE(other, block->cubes.end());
    Cube::OnClicked.Raise(**other);
    EXPECT_TRUE(block->selectedCubes.empty());
    EXPECT_EQ(Sounds().back(), "BlockError");
    Cube::OnClicked.Raise(*TargetCubes().front());
    ASSERT_EQ(block->selectedCubes.size(), 1u);
    EXPECT_EQ(Sounds().back(), "CubeSelected");
}

// The score before and after one give-away. The charge is a tenth without its fraction: 1234 loses
// 123 and leaves 1111, while 9 loses nothing. A score below zero is not charged, so -50 stays -50.
struct EmptyBarCase {
    const char* name;
    int64_t scoreBefore;
    int64_t scoreAfter;
};

class EmptyBar : public MatchItTest, public ::testing::WithParamInterface<EmptyBarCase> {};

TEST_P(EmptyBar, GivesATargetPairAwayForATenthOfTheScore) {
    StartGame();
    game->UpdateScore(GetParam().scoreBefore, Game::ScoreUpdateType::always);
    // The index is noted now because the give-away picks a new target, after which cubeToMatch no
    // longer tells which design lost its pair.
    const int oldTarget = game->cubeToMatch->textureIndex();
    const int targetsBefore = CountDesign(oldTarget);
    const size_t cubesBefore = block->cubes.size();
    // A frame drains about 0.063 / 60 = 0.00105, ten times what is left here, so the very next
    // frame empties the bar.
    game->timerFillAmount = 0.0001f;
    Frames(1);
    EXPECT_EQ(game->score(), GetParam().scoreAfter);
    EXPECT_EQ(block->cubes.size(), cubesBefore - 2);
    EXPECT_EQ(CountDesign(oldTarget), targetsBefore - 2);
    EXPECT_EQ(missed, 1);
    EXPECT_FLOAT_EQ(game->timerFillAmount, 1.0f);
    // The speed goes from 0.063 to 0.064, so the refilled bar drains a little faster than the one
    // before it.
    EXPECT_FLOAT_EQ(game->timerSpeed, 0.064f);
    EXPECT_TRUE(game->cubeToMatch);
}

INSTANTIATE_TEST_SUITE_P(Scores, EmptyBar,
                         ::testing::Values(EmptyBarCase{"Score1234", 1234, 1111},
                                           EmptyBarCase{"NegativeScoreCostsNothing", -50, -50},
                                           EmptyBarCase{"ZeroScore", 0, 0},
                                           EmptyBarCase{"BelowTen", 9, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The part of the bar left at the second tap and the factor it gives. The cases fit five times the
// fill rounded up: 0.5 gives 2.5 and so 3, 0.25 gives 1.25 and so 2, and an empty bar gives 0.
struct BarValueCase {
    const char* name;
    float fill;
    int64_t timesPointsValue;
};

class PairValue : public MatchItTest, public ::testing::WithParamInterface<BarValueCase> {};

TEST_P(PairValue, GrowsWithTheBarLeft) {
    StartGame();
    std::vector<Cube*> pair = TargetCubes();
    // Read before the taps, because the match takes the pair off the block. A member with index 3
    // is worth 18, so half a bar makes it 54.
    const int64_t pointsValue = pair[1]->familyMemberIndex + 15;  // first pair: no speed factor
    Cube::OnClicked.Raise(*pair[0]);
    // Set between the two taps with no frame after it, so nothing drains and the second tap sees
    // exactly this fill.
    game->timerFillAmount = GetParam().fill;
    Cube::OnClicked.Raise(*pair[1]);
    EXPECT_EQ(game->score(), pointsValue * GetParam().timesPointsValue);
    EXPECT_FLOAT_EQ(game->timerFillAmount, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Bars, PairValue,
                         ::testing::Values(BarValueCase{"FullBarFiveTimes", 1.0f, 5},
                                           BarValueCase{"HalfBarThreeTimes", 0.5f, 3},
                                           BarValueCase{"QuarterBarTwice", 0.25f, 2},
                                           BarValueCase{"EmptyBarNothing", 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The number of passes depends on the rotation: 5 when the block turns freely and 15 when it is
// fixed. Fifteen passes take 30 of the 64 cubes of a four-wide block, so the block cannot run out
// during the test.
struct PassCase {
    const char* name;
    bool fixedRotation;
    int passes;
};

class Passes : public MatchItTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(Passes, AreFreeAndTheLastOneDisablesTheButton) {
    // Must come before StartGame, since the new game is created from this record and its passes
    // are checked right afterwards.
    type->isFixed = GetParam().fixedRotation;
    StartGame();
    game->UpdateScore(1000, Game::ScoreUpdateType::always);
    EXPECT_EQ(game->remainingPasses(), GetParam().passes);
    for (int i = 1; i <= GetParam().passes; ++i) {
        const size_t cubesBefore = block->cubes.size();
        Pass();
        EXPECT_EQ(block->cubes.size(), cubesBefore - 2) << "pass " << i;
        EXPECT_EQ(Sounds().back(), "Magic Game Bell Item Touch 4");
        EXPECT_EQ(game->remainingPasses(), GetParam().passes - i);
        // The button stays usable up to the last pass. With five passes it is on after the fourth
        // and off after the fifth.
        EXPECT_EQ(passControl->interactable, i < GetParam().passes) << "pass " << i;
    }
    EXPECT_EQ(game->score(), 1000);
    EXPECT_EQ(missed, 0);
    const size_t cubesLeft = block->cubes.size();
    // One pass more than allowed. The handler is called although the button is off, and still
    // neither the block nor the count may change, so the count does not go below zero.
    Pass();
    EXPECT_EQ(block->cubes.size(), cubesLeft);
    EXPECT_EQ(game->remainingPasses(), 0);

    game->RestartGame();
    EXPECT_TRUE(passControl->interactable);
    EXPECT_EQ(game->remainingPasses(), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Rotations, Passes,
                         ::testing::Values(PassCase{"FreeRotation", false, 5},
                                           PassCase{"FixedRotation", true, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ResumedPassesCase {
    const char* name;
    bool targetSaved;
};

class ResumedWithoutPasses : public MatchItTest,
                             public ::testing::WithParamInterface<ResumedPassesCase> {};

// A game saved after its last pass comes back with the pass button off, also when the record
// holds no target (the game then draws a new one).
TEST_P(ResumedWithoutPasses, KeepsThePassButtonDisabled) {
    StartGame();
    // Uses up the passes of a game with free rotation, whose number is kPasses.
    for (int i = 0; i < MatchIt::kPasses; ++i) {
        Pass();
    }
    ASSERT_FALSE(passControl->interactable);
    nlohmann::json state = nlohmann::json::object();
    game->WriteProgress(state);
    if (!GetParam().targetSaved) {
        // A target of -1 in the record stands for no target.
        state["target"] = -1;
    }
    game->Dispose();

    // The second game meets the same parts as the first, so the button is already off when it
    // starts. The test makes sure that resuming, and drawing a new target where none was saved,
    // does not switch it on again.
    game = std::dynamic_pointer_cast<MatchIt>(type->CreateGameInstance());
    ASSERT_TRUE(game);
    game->CreateGame(type);
    // Progress is read after CreateGame has built the game and before play begins. The three
    // frames that follow give the resumed game time to settle on its target.
    ASSERT_TRUE(game->ReadProgress(state));
    UIManager::SetState(UIManager::State::gameInProgress);
    Frames(3);
    EXPECT_EQ(game->remainingPasses(), 0);
    EXPECT_TRUE(game->cubeToMatch);
    EXPECT_FALSE(passControl->interactable);

    game->RestartGame();
    EXPECT_TRUE(passControl->interactable);
}

INSTANTIATE_TEST_SUITE_P(Records, ResumedWithoutPasses,
                         ::testing::Values(ResumedPassesCase{"WithItsTarget", true},
                                           ResumedPassesCase{"WithoutATarget", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GiveAwayCase {
    const char* name;
    bool pass;
};

// Covers both ways a pair can be given away, the empty bar and the pass, when the block holds no
// cube of the target design.
class GiveAwayWithoutTargetCubes : public MatchItTest,
                                   public ::testing::WithParamInterface<GiveAwayCase> {};

TEST_P(GiveAwayWithoutTargetCubes, RemovesAndChargesNothingAndPicksANewTarget) {
    StartGame();
    game->UpdateScore(1234, Game::ScoreUpdateType::always);
    // Puts a cube in the selection first, so that the empty selection checked below proves it was
    // cleared.
    Cube::OnClicked.Raise(*TargetCubes().front());
    // A target whose design has left the block: no pair of it can be given away.
    Cube& gone = *CubesCollection::GetFamilyMembers("Collectables 2").front();
    game->cubeToMatch = gone;
    const size_t cubesBefore = block->cubes.size();
    if (GetParam().pass) {
        Pass();
    } else {
        game->timerFillAmount = 0.0001f;
        Frames(1);
    }
    EXPECT_TRUE(block->selectedCubes.empty());
    EXPECT_EQ(block->cubes.size(), cubesBefore);
    EXPECT_EQ(game->score(), 1234);
    EXPECT_EQ(missed, 0);
    ASSERT_TRUE(game->cubeToMatch);
    EXPECT_NE(game->cubeToMatch.Get(), &gone);
    // The replacement comes from designs still on the block, with at least a pair of them, so the
    // game can go on.
    EXPECT_GE(TargetCubes().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ways, GiveAwayWithoutTargetCubes,
                         ::testing::Values(GiveAwayCase{"EmptyBar", false},
                                           GiveAwayCase{"Pass", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows a game whose interface parts arrive late. Taps are refused and logged, the wait for the
// parts gives up once, and the bar goes on draining without a target. A later tap looks for the
// parts again, so the timeout is not final.
TEST_F(MatchItTest, WithoutItsPartsTheGameHasNoTargetAndRefusesTaps) {
    ScopedLogCapture log;
    StartGame(false);
    EXPECT_FALSE(game->cubeToMatch);
    Cube& cube = *block->cubes.front();
    Cube::OnClicked.Raise(cube);
    EXPECT_TRUE(block->selectedCubes.empty());
    EXPECT_EQ(Sounds().back(), "BlockError");
    EXPECT_EQ(log->Count(MatchIt::kNoTargetOnTapError), 1);
    // Two seconds of frames, enough for the wait to time out. The bar loses only about 0.13
    // meanwhile, so no give-away happens before the one forced below.
    Frames(120);
    EXPECT_EQ(log->Count(MatchIt::kPartsTimeoutError), 1);
    // An empty bar without a target clears the selection and removes nothing.
    const size_t cubesBefore = block->cubes.size();
    game->timerFillAmount = 0.0001f;
    Frames(1);
    EXPECT_EQ(log->Count(MatchIt::kNoTargetOnGiveAwayError), 1);
    EXPECT_EQ(block->cubes.size(), cubesBefore);

    // Once the parts exist, the next tap finds a target.
    RegisterParts();
    Cube::OnClicked.Raise(cube);
    ASSERT_TRUE(game->cubeToMatch);
    // Still one: finding the target through the tap does not report the timeout a second time.
    EXPECT_EQ(log->Count(MatchIt::kPartsTimeoutError), 1);
}

TEST_F(MatchItTest, NoTargetIsChosenFromABlockWithoutCubes) {
    StartGame();
    ASSERT_TRUE(targetPicture->enabled());
    block->ClearBlock();
    // Called directly, since clearing the block by hand does not go through a match or a
    // give-away. With nothing to choose from, the old target must be dropped and not kept.
    game->SelectCubeToMatch();
    EXPECT_FALSE(game->cubeToMatch);
    // A cleared block leaves no design to find on the screen.
    EXPECT_FALSE(targetPicture->enabled());
    // A restart fills the block again. The parts are already registered, so the target is there at
    // once, with no frame in between.
    game->RestartGame();
    ASSERT_TRUE(game->cubeToMatch);
    EXPECT_TRUE(targetPicture->enabled());
}

struct EndCase {
    const char* name;
    bool dispose;
};

class WaitForParts : public MatchItTest, public ::testing::WithParamInterface<EndCase> {};

// The game ends while it is still waiting for its parts. They are then registered after 10 frames,
// and 130 more are played, which is longer than the 120 that bring the timeout. A wait that
// outlived the game would therefore either choose a target or log an error.
TEST_P(WaitForParts, EndsWithTheGame) {
    ScopedLogCapture log;
    StartGame(false);
    if (GetParam().dispose) {
        game->Dispose();
    } else {
        game->RestartGame();
    }
    Frames(10);
    RegisterParts();
    Frames(130);
    // The wait ended with the game: it neither timed out nor tried to choose a target.
    EXPECT_EQ(log->Count(MatchIt::kPartsTimeoutError), 0);
    EXPECT_EQ(log->Count(MatchIt::kSelectFailedError), 0);
    EXPECT_FALSE(game->cubeToMatch);
}

INSTANTIATE_TEST_SUITE_P(Ends, WaitForParts,
                         ::testing::Values(EndCase{"Dispose", true}, EndCase{"Restart", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchItTest, PartsShowOnlyDuringAGameOfTheirMode) {
    RegisterParts();
    Frames(1);
    EXPECT_FALSE(parts->gameObject().activeSelf());
    // Passes false because the parts already exist; a second set would leave the fixture's
    // pointers on the newer one.
    StartGame(false);
    EXPECT_TRUE(parts->gameObject().activeSelf());
    game->Dispose();
    // A game of another mode must leave these parts hidden. They stay registered for their own
    // mode even while inactive, so a later game of it can find them.
    auto standard = std::make_shared<GameType>(*GameType::Load("Standard"));
    standard->blockSize = 3;
    auto points = standard->CreateGameInstance();
    points->CreateGame(standard);
    EXPECT_FALSE(parts->gameObject().activeSelf());
    EXPECT_EQ(GameSpecificUIParts::RegisteredFor(*type), parts);
}

}  // namespace
