// The building mode: the queue from the centre out, the first cubes, the pick ranges, the waves
// and their bonus, the early wave when no pair is shown, hidden pairs and the end of the game.
#include "core/CubeBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Cube.h"
#include "core/GameBlockTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using blocktest::BlockTest;
using cataloguetest::Install;
using cataloguetest::MakeFamily;
using Direction = CubeBuilder::Direction;
using Range = CubeBuilder::CubesRange;
using State = UIManager::State;

// Plays the building mode through its public calls on a block of 6, that is 216 cubes split
// between a shown list and a waiting queue. Waves move cubes from the queue to the shown list, a
// matched pair goes back into the queue, and the game ends once the queue is empty. The fixture
// starts a game and steps the engine by hand, and helpers find pairs, tap them and read the queue.
// The step is an eighth of a second, which binary floating point holds exactly, so adding up steps
// does not drift and waves can be timed to a single frame.
constexpr double kFrame = 0.125;

/// The shell a cube of a block of 6 lies in: 0 for the centre, 3 for the outermost cubes.
int Shell(const Cube& cube) {
    // Without the offset the coordinates are whole numbers, and the largest one by size names the
    // shell: (1, -2, 0) lies in shell 2. Rounding absorbs small float errors. The answer holds for
    // a cube at rest, not for one still flying in.
    const Vector3 p = cube.transform().localPosition() - GameBlock::CUBE_OFFSET;
    return static_cast<int>(std::lround(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)})));
}

/// The face of shell 2 that queues a cube of that shell (the first face, in queue order, that
/// it lies on).
Direction ShellTwoFace(const Cube& cube) {
    const Vector3 p = cube.transform().localPosition() - GameBlock::CUBE_OFFSET;
    // The order of the tests decides edges and corners: (2, 2, 2) counts as up, (2, -2, 0) as
    // down. Ask this of shell 2 cubes, since one with no coordinate at 2 or -2 falls through to
    // back.
    return std::lround(p.y) == 2    ? Direction::up
           : std::lround(p.y) == -2 ? Direction::down
           : std::lround(p.x) == -2 ? Direction::left
           : std::lround(p.x) == 2  ? Direction::right
           : std::lround(p.z) == 2  ? Direction::forward
                                    : Direction::back;
}

class CubeBuilderTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        // One family of 16 designs means that any 17 shown cubes hold at least one pair, which
        // several tests count on.
        Install({MakeFamily("A", 16)});
        type = Mode(6, false, "CubeBuilder");
        type->gameClassName = "CubeBuilder";
        PlayerPrefs::SetString("Cube Builder", "Played");
        // Read before the game is created, because the first wave is timed from that moment and
        // one frame has already run when a test begins.
        created = Time::time();
        game = std::dynamic_pointer_cast<CubeBuilder>(type->CreateGameInstance());
        ASSERT_TRUE(game);
        game->CreateGame(type);
        ASSERT_TRUE(game->gameBlock);
        block = game->gameBlock.Get();
        UIManager::SetState(State::gameInProgress);
        Engine::RunFrame(kFrame);
    }

    /// Runs frames until `done` or `seconds` have passed; answers whether `done` came.
    template <class Pred>
    bool RunUntil(Pred done, double seconds) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no time. A part frame counts as a whole one: 1.5 frames run two.
        // Time moves on even when the answer is false.
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) {
                return true;
            }
            Engine::RunFrame(kFrame);
        }
        return done();
    }
    /// Two shown cubes with the same design, or none.
    std::pair<Cube*, Cube*> ShownPair() const {
        std::map<int32_t, Cube*> seen;
        for (const auto& info : game->activeFaceCubes()) {
            // emplace refuses a design already seen and hands back the earlier cube, so the pair
            // comes in the order of the shown list.
            auto [it, fresh] = seen.emplace(info.cube->textureIndex(), info.cube.Get());
            if (!fresh) {
                return {it->second, info.cube.Get()};
            }
        }
        return {nullptr, nullptr};
    }
    /// Selects the first cube and taps the second.
    Game::MatchType Tap(Cube& first, Cube& second) {
        // The first cube must be selected before the match is asked for, as the second is compared
        // with the selection. Passing the same cube twice acts as a second tap on it.
        block->AddSelectedCube(first);
        return game->CheckForCubeMatch(second);
    }
    // Counts over the block's own cubes, not the game's lists, so it shows whether the objects
    // agree with the lists.
    int ActiveCubes() const {
        return static_cast<int>(
            std::count_if(block->cubes.begin(), block->cubes.end(),
                          [](const auto& c) { return c->gameObject().activeSelf(); }));
    }

    /// Lets the block's fly-in end, so every cube stands at its place.
    void Settle() {
        // 24 frames are 3 s, well before the first wave at 20 s.
        for (int i = 0; i < 24; ++i) {
            Engine::RunFrame(kFrame);
        }
    }
    /// Seconds since the game was created.
    double Since() const { return Time::time() - created; }

    std::shared_ptr<GameType> type;
    std::shared_ptr<CubeBuilder> game;
    // Borrowed from the game, so it must not be used once the game lets go of its block.
    GameBlock* block = nullptr;
    float created = 0;
};

TEST_F(CubeBuilderTest, TheShippedModePlaysThisClassOnABlockOfSix) {
    EXPECT_TRUE(GameClassRegistry::Has("CubeBuilder"));
    EXPECT_EQ(GameType::Load("CubeBuilder")->gameClassName, "CubeBuilder");
    EXPECT_EQ(GameType::Load("CubeBuilder")->blockSize, 6);
    EXPECT_EQ(game->MinCoins(), 75);
    EXPECT_EQ(game->MaxFragments(), 18);
}

TEST_F(CubeBuilderTest, FaceCentres) {
    // The last case casts the number 6, which must give the zero vector and not one of the faces.
    const std::vector<std::pair<Direction, Vector3>> cases = {
        {Direction::up, {0, 1, 0}},
        {Direction::down, {0, -1, 0}},
        {Direction::left, {-1, 0, 0}},
        {Direction::right, {1, 0, 0}},
        {Direction::forward, {0, 0, 1}},
        {Direction::back, {0, 0, -1}},
        {static_cast<Direction>(6), {0, 0, 0}}};
    for (const auto& [direction, centre] : cases) {
        EXPECT_EQ(CubeBuilder::GetFaceCentre(direction), centre) << static_cast<int>(direction);
    }
}

TEST_F(CubeBuilderTest, TheFirst18CubesComeFromTheCentreAndTheInnerShell) {
    // Shell() reads positions, so the cubes must have landed first.
    Settle();
    ASSERT_EQ(block->cubes.size(), 216u);
    const auto& shown = game->activeFaceCubes();
    ASSERT_EQ(shown.size(), 24u);
    EXPECT_EQ(game->inactiveFaceCubes().size(), 192u);
    EXPECT_EQ(ActiveCubes(), 24);
    // A pick takes a cube out, so later ones move up. The 18th front pick finds 17 gone and
    // reaches at most place 17 + 2 = 19 of the full queue, inside the 27 cubes of the centre and
    // first shell. The 24th pick can reach 23 + 7 = 30, which is in shell 2.
    for (size_t i = 0; i < shown.size(); ++i) {
        // 18 from the front three places, then 6 from places 4 to 7.
        const int low = i < 18 ? 0 : 4;
        const int high = i < 18 ? 3 : 8;
        EXPECT_GE(shown[i].originalIndex, low) << i;
        EXPECT_LT(shown[i].originalIndex, high) << i;
        // The front picks never reach past the inner shell; the range picks may reach the next.
        EXPECT_LE(Shell(*shown[i].cube), i < 18 ? 1 : 2) << i;
        EXPECT_TRUE(shown[i].cube->gameObject().activeSelf());
    }
    for (const auto& cube : game->inactiveFaceCubes()) {
        EXPECT_FALSE(cube->gameObject().activeSelf());
    }
    EXPECT_EQ(game->rounds(), 0);
    EXPECT_FLOAT_EQ(game->nextInsertionTime(), created + 20.0f);  // still no wave
    // The start counts as an insertion: it sets the next wave 20 s ahead and then shortens the
    // delay to 19.5 s for the one after.
    EXPECT_FLOAT_EQ(game->insertionTimeDelay(), 19.5f);
}

TEST_F(CubeBuilderTest, TheQueueRunsShellByShellAndFaceByFace) {
    Settle();
    // A set of pointers, so a cube listed twice or missing from both lists makes the total fall
    // short of 216.
    std::set<Cube*> all;
    std::map<int, int> perShell;
    std::map<Direction, int> shellTwoPerFace;
    auto count = [&](Cube& cube) {
        all.insert(&cube);
        ++perShell[Shell(cube)];
        if (Shell(cube) == 2) {
            ++shellTwoPerFace[ShellTwoFace(cube)];
        }
    };
    // Shown cubes were picked from varying places, so they are counted but not checked for order.
    for (const auto& info : game->activeFaceCubes()) {
        count(*info.cube);
    }
    int lastShell = 0;
    // The face check compares enum values, so the queue order of the faces must be the order of
    // their values, with up the lowest.
    Direction lastFace = Direction::up;
    for (const auto& cube : game->inactiveFaceCubes()) {
        count(*cube);
        const int shell = Shell(*cube);
        EXPECT_GE(shell, lastShell);
        lastShell = shell;
        if (shell == 2) {
            EXPECT_GE(ShellTwoFace(*cube), lastFace);
            lastFace = ShellTwoFace(*cube);
        }
    }
    EXPECT_EQ(all.size(), 216u);
    // Shells are the differences of nested cubes: 1, then 27 - 1 = 26, 125 - 27 = 98 and 216 - 125
    // = 91. The last is no full shell, as a side of 6 reaches distance 3 on one side of each axis.
    EXPECT_EQ(perShell, (std::map<int, int>{{0, 1}, {1, 26}, {2, 98}, {3, 91}}));
    // A cube on an edge belongs to the first face that has it. Up and down take 5 x 5, left and
    // right lose the two rows already taken and keep 3 x 5, forward and back keep 3 x 3: 50 + 30 +
    // 18 = 98.
    EXPECT_EQ(shellTwoPerFace, (std::map<Direction, int>{{Direction::up, 25},
                                                         {Direction::down, 25},
                                                         {Direction::left, 15},
                                                         {Direction::right, 15},
                                                         {Direction::forward, 9},
                                                         {Direction::back, 9}}));
}

// The range is given as places in the queue, the first included and the second not: {4, 8} means
// places 4 to 7.
struct RangeCase {
    int shown;
    int queue;
    Range range;
};

class CubeBuilderRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(CubeBuilderRange, PicksReachDeeperAsMoreCubesAreShown) {
    EXPECT_EQ(CubeBuilder::CalculateCubesRange(GetParam().shown, GetParam().queue),
              GetParam().range);
}

// The reach changes between 48 and 49 shown cubes and between 100 and 101. When the queue is
// shorter than the range, the range slides back to end with it: {15, 30} becomes {5, 20} for 20
// waiting cubes. Its start stops at 0, and an empty queue gives an empty range.
INSTANTIATE_TEST_SUITE_P(Counts, CubeBuilderRange,
                         ::testing::Values(RangeCase{18, 198, {4, 8}}, RangeCase{48, 100, {4, 8}},
                                           RangeCase{49, 100, {10, 20}},
                                           RangeCase{60, 100, {10, 20}},
                                           RangeCase{100, 100, {10, 20}},
                                           RangeCase{101, 100, {15, 30}},
                                           RangeCase{150, 20, {5, 20}}, RangeCase{10, 2, {0, 2}},
                                           RangeCase{60, 5, {0, 5}}, RangeCase{120, 0, {0, 0}}));

TEST_F(CubeBuilderTest, WaveIntervalsShortenToTheirFloor) {
    // Delay after n further insertions (the start made the first).
    const std::vector<std::pair<int, float>> cases = {
        {1, 19.0f}, {2, 18.5f}, {35, 2.0f}, {36, 1.8f}, {44, 0.2f}, {45, 0.2f}, {60, 0.2f}};
    // Carried over from case to case, so each case adds just the insertions still lacking.
    int done = 0;
    for (const auto& [count, delay] : cases) {
        float before = game->insertionTimeDelay();
        for (; done < count; ++done) {
            before = game->insertionTimeDelay();
            // Asks for no cubes, so the timing advances while the queue stays long enough for 60
            // calls.
            game->InsertCubes(0, 0, false);
        }
        // The delay falls by 0.5 s from 19.5 to 2.0 after 35 calls, then by 0.2 s until it rests
        // at 0.2 after 44. Steps of 0.2 are not exact in floats, hence the tolerance.
        EXPECT_NEAR(game->insertionTimeDelay(), delay, 1e-4f) << count;
        // The next wave is set with the delay as it was before this insertion shortened it.
        EXPECT_FLOAT_EQ(game->nextInsertionTime(), Time::time() + before) << count;
    }
}

TEST_F(CubeBuilderTest, WavesComeAfterTheirIntervalsWithFiveFrontAndFiveOrSixRangeCubes) {
    // A block of 16 designs always shows a pair once more than 16 cubes are shown.
    const std::vector<double> waveTimes = {20.0, 39.5, 58.5};
    size_t before = game->activeFaceCubes().size();
    // Each due time adds the current delay to the last one: 20, then 20 + 19.5 = 39.5, then 39.5 +
    // 19 = 58.5.
    for (size_t wave = 0; wave < waveTimes.size(); ++wave) {
        const auto rounds = static_cast<int32_t>(wave);
        // Stops one frame short of the due time: for the wave at 20 s the last look is at 19.875
        // s, so a wave even one frame early fails.
        EXPECT_FALSE(RunUntil([&] { return game->rounds() > rounds; },
                              waveTimes[wave] - Since() - kFrame * 1.5))
            << "wave " << wave << " came early";
        // One and a half frames run at most two, which covers the due time and one frame beyond
        // it.
        EXPECT_TRUE(RunUntil([&] { return game->rounds() > rounds; }, kFrame * 1.5));
        const size_t added = game->activeFaceCubes().size() - before;
        EXPECT_TRUE(added == 10 || added == 11) << added;
        EXPECT_EQ(game->insertedCubes().size(), added);
        for (const auto& cube : game->insertedCubes()) {
            EXPECT_TRUE(cube->gameObject().activeSelf());
        }
        before = game->activeFaceCubes().size();
    }
}

// The pairs are removed after wavesBefore waves have come, and the bonus is what the following
// wave must add to the score.
struct BonusCase {
    const char* name;
    int32_t wavesBefore;
    int pairs;
    int64_t bonus;
};

class CubeBuilderBonus : public CubeBuilderTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(CubeBuilderBonus, AWavePaysForTheCubesRemovedSinceTheLastWeightedByEarlierWaves) {
    const BonusCase& c = GetParam();
    ASSERT_TRUE(RunUntil([&] { return game->rounds() == c.wavesBefore; }, 200));
    // With no wave yet, 24 cubes are shown. Three pairs leave 18, still more than the 16 designs,
    // so a pair can be found each time and one remains to keep the wave from coming early.
    for (int i = 0; i < c.pairs; ++i) {
        auto [first, second] = ShownPair();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(Tap(*first, *second), Game::MatchType::matchedPair);
    }
    EXPECT_EQ(game->blocksRemovedThisRound(), 2 * c.pairs);
    // Taken after the matches, so their own points stay out of the difference.
    const int64_t scoreBefore = game->score();
    ASSERT_TRUE(RunUntil([&] { return game->rounds() == c.wavesBefore + 1; }, 30));
    EXPECT_EQ(game->score() - scoreBefore, c.bonus);
    EXPECT_EQ(game->blocksRemovedThisRound(), 0);
}

// The figures fit removed cubes times earlier waves times 35: 2 x 1 x 35 = 70 and 6 x 4 x 35 =
// 840. With no earlier wave, or nothing removed, the product is zero.
INSTANTIATE_TEST_SUITE_P(Waves, CubeBuilderBonus,
                         ::testing::Values(BonusCase{"FirstWavePaysNothing", 0, 3, 0},
                                           BonusCase{"SecondWaveOnePair", 1, 1, 70},
                                           BonusCase{"FifthWaveSixCubes", 4, 3, 840},
                                           BonusCase{"NothingRemoved", 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EarlyWaveCase {
    const char* name;
    bool clearPairs;
    double waveWithin;  // seconds after the last match (or the start)
};

class CubeBuilderEarlyWave : public CubeBuilderTest,
                             public ::testing::WithParamInterface<EarlyWaveCase> {};

TEST_P(CubeBuilderEarlyWave, NoPairShownBringsTheWaveForward) {
    if (GetParam().clearPairs) {
        // Each match takes two cubes off the shown list, so the loop ends, at the latest when no
        // cube is left.
        for (auto pair = ShownPair(); pair.first != nullptr; pair = ShownPair()) {
            ASSERT_EQ(Tap(*pair.first, *pair.second), Game::MatchType::matchedPair);
        }
    }
    // Both cases measure from here. No frame runs during the taps, so this is also the time of the
    // last match, which sets the pair check 5 s ahead. With a pair left shown, the wave comes at
    // 20 s from creation, one frame less from here because SetUp ran one.
    const float from = Time::time();
    // Nothing comes while the pair check is not yet due.
    EXPECT_FALSE(RunUntil([&] { return game->rounds() > 0; }, 4.875));
    ASSERT_TRUE(RunUntil([&] { return game->rounds() > 0; }, 20));
    EXPECT_NEAR(Time::time() - from, GetParam().waveWithin, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Pairs, CubeBuilderEarlyWave,
                         ::testing::Values(
                             // The check at 5 s finds no pair; the wave follows in the next frame.
                             EarlyWaveCase{"NoPairShown", true, 5.0 + kFrame},
                             EarlyWaveCase{"APairShown", false, 20.0 - kFrame}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The queue a matched pair leaves: `cube` back at its old place, then the selected cube,
/// each at the end when the queue has grown shorter than that place.
std::vector<Cube*> Requeued(const CubeBuilder& game, Cube& selected, Cube& cube) {
    // Must be called before the tap: it reads the old places from the shown list, which the match
    // removes.
    std::vector<Cube*> queue;
    for (const auto& c : game.inactiveFaceCubes()) {
        queue.push_back(c.Get());
    }
    // The order matters, because the second insertion can push the first cube back: with both
    // places at 3, the selected cube ends at 3 and the other at 4.
    for (Cube* c : {&cube, &selected}) {
        // Find answers null for a cube that is not shown, so both cubes must be shown here.
        const auto* info = CubeBuilder::ActivatedCubesInfo::Find(*c, game.activeFaceCubes());
        // A cube taken from place 25 goes to the end of a queue that now holds 10.
        const auto place = std::min(static_cast<size_t>(info->originalIndex), queue.size());
        queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(place), c);
    }
    return queue;
}

// Plain pointers let two queues be compared by identity and order, not by design.
std::vector<Cube*> Queue(const CubeBuilder& game) {
    std::vector<Cube*> queue;
    for (const auto& c : game.inactiveFaceCubes()) {
        queue.push_back(c.Get());
    }
    return queue;
}

TEST_F(CubeBuilderTest, AMatchedPairHidesAndGoesBackToItsQueuePlace) {
    auto [selected, cube] = ShownPair();
    ASSERT_NE(selected, nullptr);
    const std::vector<Cube*> expected = Requeued(*game, *selected, *cube);
    const int member = cube->familyMemberIndex;
    null->ClearPlays();
    EXPECT_EQ(Tap(*selected, *cube), Game::MatchType::matchedPair);
    EXPECT_EQ(Queue(*game), expected);
    EXPECT_FALSE(selected->gameObject().activeSelf());
    EXPECT_FALSE(cube->gameObject().activeSelf());
    EXPECT_EQ(CubeBuilder::ActivatedCubesInfo::Find(*cube, game->activeFaceCubes()), nullptr);
    EXPECT_EQ(game->activeFaceCubes().size(), 22u);
    // Matched cubes are hidden and queued again, so the block keeps all of them.
    EXPECT_EQ(block->cubes.size(), 216u);
    EXPECT_TRUE(block->selectedCubes.empty());
    // The pair pays 15 plus the design's index in its family: index 4 gives 19.
    EXPECT_EQ(game->score(), 15 + member);
    EXPECT_EQ(game->blocksRemovedThisRound(), 2);
    // A match puts the pair check off to a full 5 s from now.
    EXPECT_FLOAT_EQ(game->nextPairCheckTime(), Time::time() + 5);
    EXPECT_EQ(Sounds(),
              (std::vector<std::string>{"Magic Game Bell Item Touch 4", "CubeDeselected"}));
}

TEST_F(CubeBuilderTest, LateInTheGameARemovedPairGoesToTheEndOfTheShortQueue) {
    // Wait until some shown pair was taken from deeper than the queue now reaches.
    std::pair<Cube*, Cube*> late{nullptr, nullptr};
    auto findLate = [&] {
        const size_t q = game->inactiveFaceCubes().size();
        std::map<int32_t, Cube*> seen;
        for (const auto& info : game->activeFaceCubes()) {
            auto [it, fresh] = seen.emplace(info.cube->textureIndex(), info.cube.Get());
            if (!fresh) {
                const auto* a =
                    CubeBuilder::ActivatedCubesInfo::Find(*it->second, game->activeFaceCubes());
                // One cube of the two is enough. This arises late on, when picks come from as deep
                // as place 29 while the queue keeps shrinking. An empty queue is passed over.
                if (q > 0 && (static_cast<size_t>(a->originalIndex) > q ||
                              static_cast<size_t>(info.originalIndex) > q)) {
                    late = {it->second, info.cube.Get()};
                    return true;
                }
            }
        }
        return false;
    };
    ASSERT_TRUE(RunUntil(findLate, 400));
    const std::vector<Cube*> expected = Requeued(*game, *late.first, *late.second);
    EXPECT_EQ(Tap(*late.first, *late.second), Game::MatchType::matchedPair);
    EXPECT_EQ(Queue(*game), expected);
}

TEST_F(CubeBuilderTest, ACubeHiddenWhileFlyingInLandsOnItsPlaceWhenShownAgain) {
    Settle();
    // The resting places, recorded while nothing moves, are the reference for the landing check.
    std::map<Cube*, Vector3> homes;
    for (const auto& cube : block->cubes) {
        homes[cube.Get()] = cube->transform().localPosition();
    }
    // Stops on the frame that brings the wave, so its cubes have barely left their starting
    // points.
    ASSERT_TRUE(RunUntil([&] { return game->rounds() == 1; }, 30));
    // A cube of the wave that has just started flying, and a shown partner.
    Cube* flying = nullptr;
    Cube* partner = nullptr;
    for (const auto& inserted : game->insertedCubes()) {
        for (const auto& info : game->activeFaceCubes()) {
            if (info.cube != inserted && info.cube->Matches(*inserted)) {
                flying = inserted.Get();
                partner = info.cube.Get();
            }
        }
    }
    ASSERT_NE(flying, nullptr);
    // If the cube were already home, hiding it would not interrupt a flight and the test would
    // prove nothing.
    ASSERT_NE(flying->transform().localPosition(), homes[flying]);
    ASSERT_EQ(Tap(*partner, *flying), Game::MatchType::matchedPair);
    // The hidden cube went back near the front of the queue, so taking 60 from the front should
    // show it again, which the next line makes sure of.
    game->InsertCubes(60, 0, true);
    ASSERT_TRUE(flying->gameObject().activeSelf());
    for (int i = 0; i < 10; ++i) {
        Engine::RunFrame(kFrame);
    }
    // Looks at all shown cubes, so a disturbed partner or newcomer is caught as well as the
    // interrupted cube.
    for (const auto& info : game->activeFaceCubes()) {
        const Vector3 at = info.cube->transform().localPosition();
        const Vector3 home = homes[info.cube.Get()];
        EXPECT_NEAR(at.x, home.x, 1e-4f);
        EXPECT_NEAR(at.y, home.y, 1e-4f);
        EXPECT_NEAR(at.z, home.z, 1e-4f);
    }
}

TEST_F(CubeBuilderTest, AWrongPairCostsAndASecondTapDeselects) {
    const auto& shown = game->activeFaceCubes();
    Cube* first = shown.front().cube.Get();
    Cube* other = nullptr;
    for (const auto& info : shown) {
        if (!info.cube->Matches(*first)) {
            other = info.cube.Get();
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    null->ClearPlays();
    EXPECT_EQ(Tap(*first, *other), Game::MatchType::unmatchedPair);
    // The penalty is taken from a score of zero, so the score may go negative.
    EXPECT_EQ(game->score(), -25);
    // The helper selects the cube and then taps it again, which must empty the selection without
    // hiding anything.
    EXPECT_EQ(Tap(*first, *first), Game::MatchType::sameCube);
    EXPECT_TRUE(block->selectedCubes.empty());
    EXPECT_EQ(game->activeFaceCubes().size(), 24u);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"CubeDeselected", "BlockError", "CubeDeselected",
                                                  "CubeDeselected"}));
}

struct EndCase {
    const char* name;
    bool removeAPair;
    bool legal;
};

class CubeBuilderEnd : public CubeBuilderTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(CubeBuilderEnd, TheGameIsWonWhenEveryCubeIsShown) {
    if (GetParam().removeAPair) {
        // Removed in the second round, so the next wave pays for it.
        ASSERT_TRUE(RunUntil([&] { return game->rounds() == 1; }, 30));
        auto [first, second] = ShownPair();
        ASSERT_EQ(Tap(*first, *second), Game::MatchType::matchedPair);
    }
    // A removed pair returns to the queue and is shown again by a later wave, so the game still
    // reaches all 216 cubes, just later.
    ASSERT_TRUE(RunUntil([] { return UIManager::state() == State::pointsGameWon; }, 600));
    EXPECT_TRUE(game->inactiveFaceCubes().empty());
    EXPECT_EQ(game->activeFaceCubes().size(), 216u);
    EXPECT_EQ(ActiveCubes(), 216);
    EXPECT_TRUE(Game::LastGameWon);
    EXPECT_EQ(game->totalScore(), game->score() + game->collectionBonus());
    // A game in which nothing was removed is won but not legal, and its total leaves the high
    // score at 0.
    EXPECT_EQ(game->scoreResult.isLegal, GetParam().legal);
    EXPECT_EQ(game->scoreResult.newHighScore, GetParam().legal ? game->totalScore() : 0);
}

INSTANTIATE_TEST_SUITE_P(Games, CubeBuilderEnd,
                         ::testing::Values(EndCase{"NothingRemovedScoresNothing", false, false},
                                           EndCase{"APairRemoved", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CubeBuilderTest, ARestartPreparesTheBlockAgain) {
    // Two waves and a match first, so that the lists, the round count and the score all differ
    // from a fresh game before the restart.
    ASSERT_TRUE(RunUntil([&] { return game->rounds() == 2; }, 60));
    auto [first, second] = ShownPair();
    ASSERT_EQ(Tap(*first, *second), Game::MatchType::matchedPair);
    game->RestartGame();
    EXPECT_EQ(game->rounds(), 0);
    EXPECT_EQ(game->blocksRemovedThisRound(), 0);
    EXPECT_EQ(game->score(), 0);
    EXPECT_EQ(game->activeFaceCubes().size(), 24u);
    EXPECT_EQ(game->inactiveFaceCubes().size(), 192u);
    // The block pointer from SetUp is used again here: the restart prepares the same block and
    // does not add cubes to it.
    EXPECT_EQ(block->cubes.size(), 216u);
    EXPECT_EQ(ActiveCubes(), 24);
    // The first interval is back to the full 20 s, counted from the restart and not from the
    // creation.
    EXPECT_FLOAT_EQ(game->nextInsertionTime(), Time::time() + 20);
}

}  // namespace
