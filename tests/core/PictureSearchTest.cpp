// The picture search mode: hidden faces, the block of nine designs, the peek penalty, the
// second a wrong pair stays on show, and what a finished game leaves in the pool.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Cube.h"
#include "core/Family.h"
#include "core/GameBlockTestSupport.h"
#include "core/PictureSearch.h"
#include "core/PictureSearchGameBlock.h"
#include "core/UVMapper.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/CubeRenderer.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;
using cataloguetest::Install;
using cataloguetest::MakeFamily;

// Fixture for the picture search. Four families of four designs give more than the three by three
// the mode uses, so a block has to leave some out. Whether a cube is hidden is read from its
// renderer's material, which is why the UVMapper is created before any cube is needed.
class PictureSearchTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        GameObject::Create("UVMapper").AddComponent<UVMapper>();
        Install({MakeFamily("A", 4), MakeFamily("B", 4), MakeFamily("C", 4), MakeFamily("D", 4)});
        type = std::make_shared<GameType>(*GameType::Load("PictureSearch"));
        type->blockSize = 3;
    }
    void StartGame() {
        game = std::dynamic_pointer_cast<PictureSearch>(type->CreateGameInstance());
        ASSERT_TRUE(game);
        game->CreateGame(type);
        UIManager::SetState(UIManager::State::gameInProgress);
        Frames(1);
        block = game->gameBlock.Get();
        ASSERT_NE(block, nullptr);
    }
    // Hidden and Shown each compare with their own material and are not opposites: a cube with
    // some third material would fail both.
    static bool Hidden(const Cube& cube) {
        return cube.gameObject().GetComponent<CubeRenderer>()->material ==
               UVMapper::hiddenCubeMaterial();
    }
    static bool Shown(const Cube& cube) {
        return cube.gameObject().GetComponent<CubeRenderer>()->material ==
               UVMapper::cubesAtlasMaterial();
    }
    bool AllHidden() const {
        for (const auto& cube : block->cubes) {
            if (!Hidden(*cube)) {
                return false;
            }
        }
        return true;
    }
    /// Two different cubes of one design, or of two designs.
    std::pair<Cube*, Cube*> TwoCubes(bool sameDesign) const {
        Cube& first = *block->cubes.front();
        for (const auto& other : block->cubes) {
            if (other.Get() != &first && first.Matches(*other) == sameDesign) {
                return {&first, other.Get()};
            }
        }
        ADD_FAILURE() << "no such cubes on the block";
        return {&first, &first};
    }
    void Tap(Cube& cube) { Cube::OnClicked.Raise(cube); }

    std::shared_ptr<GameType> type;
    std::shared_ptr<PictureSearch> game;
    GameBlock* block = nullptr;
};

TEST_F(PictureSearchTest, NewGameHidesEveryCubeOfItsOwnBlock) {
    StartGame();
    EXPECT_NE(dynamic_cast<PictureSearchGameBlock*>(block), nullptr);
    // Three cubed is 27 places, but cubes come in pairs, so one place stays empty.
    EXPECT_EQ(block->cubes.size(), 26u);
    EXPECT_TRUE(AllHidden());
    // The pool was first needed by this game; it holds the 20 pairs of every design that any
    // other first user would have made.
    EXPECT_EQ(game->poolElementCount(), 20);
    // Four designs with 20 pairs each make 80 pairs for a family, although the block itself uses
    // only a part of them.
    EXPECT_EQ(CubesCollection::Instance()->cubePairsByFamily().begin()->second.size(), 4u * 20);
}

struct DesignsCase {
    const char* name;
    int blockSize;
    // The pool was built before the game, as another mode or the compendium builds it.
    bool poolBuiltFirst = false;
};

class BlockDesigns : public PictureSearchTest, public ::testing::WithParamInterface<DesignsCase> {};

// Checks the choice of designs over three games in a row, each disposed before the next. The order
// in which the pool came to exist must not matter, so two cases build it before the game does.
TEST_P(BlockDesigns, AreThreeOfEachOfThreeFamilies) {
    type->blockSize = GetParam().blockSize;
    if (GetParam().poolBuiltFirst) {
        CubesCollection::Instance()->GenerateAvailableBlocksPool();
    }
    for (int round = 0; round < 3; ++round) {
        StartGame();
        std::set<int> designs;
        std::set<std::string> families;
        for (const auto& cube : block->cubes) {
            designs.insert(cube->textureIndex());
            families.insert(cube->family->familyName());
        }
        const int places = GetParam().blockSize * GetParam().blockSize * GetParam().blockSize;
        // An odd number of places loses one: 27 gives 26 cubes, while 64 and 216 are filled
        // completely.
        EXPECT_EQ(static_cast<int>(block->cubes.size()), places - places % 2);
        EXPECT_LE(designs.size(), 9u);
        EXPECT_EQ(families.size(), 3u);
        // Six cubed is 216 places or 108 pairs, twelve for each of nine designs on average. A
        // three-wide block has just 13 pairs, so there the test only sets nine as the upper limit.
        if (places >= 216) {
            EXPECT_EQ(designs.size(), 9u) << "a block this size shows every chosen design";
        }
        game->Dispose();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockDesigns,
                         ::testing::Values(DesignsCase{"Three", 3}, DesignsCase{"Four", 4},
                                           DesignsCase{"Six", 6},
                                           DesignsCase{"FourAfterAnotherMode", 4, true},
                                           DesignsCase{"SixAfterAnotherMode", 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureSearchTest, TapShowsTheDesignAndATapAgainHidesIt) {
    StartGame();
    Cube& cube = *block->cubes.front();
    Tap(cube);
    EXPECT_TRUE(Shown(cube));
    EXPECT_EQ(game->revealedCubes.size(), 1u);
    ASSERT_EQ(block->selectedCubes.size(), 1u);
    Tap(cube);
    EXPECT_TRUE(Hidden(cube));
    EXPECT_TRUE(game->revealedCubes.empty());
    EXPECT_TRUE(block->selectedCubes.empty());
}

// A string of moves and the cost of each peek among them, in order. Pairs add no entry of their
// own; they show in the list by what the next peek costs.
struct PeekCase {
    const char* name;
    // P: a peek; W: a wrong pair (and its second on show); M: a matched pair.
    const char* moves;
    std::vector<int64_t> peekCosts;
};

class PeekPenalty : public PictureSearchTest, public ::testing::WithParamInterface<PeekCase> {};

TEST_P(PeekPenalty, GrowsByOneAndEveryPairAttemptResetsIt) {
    type->blockSize = 4;
    StartGame();
    std::vector<int64_t> costs;
    for (const char* move = GetParam().moves; *move != '\0'; ++move) {
        if (*move == 'P') {
            // A peek is a cube shown and hidden again without a second one. It uses the last cube,
            // and the cost is the drop in score over the two taps, so points won or lost by pairs
            // do not enter it.
            Cube& cube = *block->cubes.back();
            const int64_t before = game->score();
            Tap(cube);
            Tap(cube);
            costs.push_back(before - game->score());
        } else {
            auto [first, second] = TwoCubes(*move == 'M');
            Tap(*first);
            Tap(*second);
            // A second and one frame, so that a wrong pair is hidden again and the next tap is not
            // refused.
            Frames(61);
        }
    }
    EXPECT_EQ(costs, GetParam().peekCosts);
}

// The first peek is free and each further one costs a point more. In the long case the 26th peek
// is the first to cost 25, and the 27th and 28th cost the same.
INSTANTIATE_TEST_SUITE_P(Moves, PeekPenalty,
                         ::testing::Values(PeekCase{"ThreePeeks", "PPP", {0, 1, 2}},
                                           PeekCase{"WrongPairResets", "PPPWP", {0, 1, 2, 0}},
                                           PeekCase{"MatchedPairResets", "PPMPP", {0, 1, 0, 1}},
                                           PeekCase{"CappedAtTwentyFive",
                                                    "PPPPPPPPPPPPPPPPPPPPPPPPPPPP",
                                                    {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                     10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                                     20, 21, 22, 23, 24, 25, 25, 25}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks through the second a wrong pair stays visible: a tap halfway is refused, and after it both
// faces, the selection and the revealed list are cleared together.
TEST_F(PictureSearchTest, WrongPairStaysOnShowForASecondAndRefusesTaps) {
    StartGame();
    auto [first, second] = TwoCubes(false);
    Tap(*first);
    Tap(*second);
    EXPECT_EQ(game->score(), -25);
    EXPECT_TRUE(Shown(*first));
    EXPECT_TRUE(Shown(*second));
    // The second cube is revealed but never joins the selection, so the two lists differ in size
    // while the pair is on show.
    ASSERT_EQ(block->selectedCubes.size(), 1u);
    EXPECT_EQ(block->selectedCubes.front().Get(), first);

    Cube* third = nullptr;
    for (const auto& cube : block->cubes) {
        if (cube.Get() != first && cube.Get() != second) {
            third = cube.Get();
            break;
        }
    }
    ASSERT_NE(third, nullptr);
    Frames(30);
    Tap(*third);
    EXPECT_EQ(Sounds().back(), "BlockError");
    EXPECT_TRUE(Hidden(*third));
    EXPECT_EQ(game->revealedCubes.size(), 2u);
    EXPECT_TRUE(game->IsWrongPairShowing());

    // With the 30 frames before, this makes 61, one more than the second the pair is shown.
    Frames(31);
    EXPECT_FALSE(game->IsWrongPairShowing());
    EXPECT_TRUE(AllHidden());
    EXPECT_TRUE(block->selectedCubes.empty());
    EXPECT_TRUE(game->revealedCubes.empty());
    const auto sounds = Sounds();
    // The refused tap already played the error sound. Hiding the pair then adds the deselect sound
    // and another error sound, in this order.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[sounds.size() - 2], "CubeDeselected");
    EXPECT_EQ(sounds.back(), "BlockError");
    Tap(*third);
    EXPECT_TRUE(Shown(*third));
    EXPECT_EQ(block->selectedCubes.size(), 1u);
}

// No frame is stepped between the match and the next tap, so a matched pair must not start the
// wait that follows a wrong one.
TEST_F(PictureSearchTest, MatchedPairLeavesAtOnceAndTheNextTapFollows) {
    StartGame();
    auto [first, second] = TwoCubes(true);
    Tap(*first);
    Tap(*second);
    EXPECT_TRUE(game->revealedCubes.empty());
    EXPECT_EQ(block->cubes.size(), 24u);
    Cube& next = *block->cubes.front();
    Tap(next);
    EXPECT_TRUE(Shown(next));
    EXPECT_EQ(block->selectedCubes.size(), 1u);
}

TEST_F(PictureSearchTest, DisposeShowsEveryCubeAndDropsTheWrongPairHiding) {
    StartGame();
    // A copy of the list, since the cubes have to be looked at after Dispose has taken the block
    // down.
    std::vector<Ref<Cube>> onBlock = block->cubes;
    auto [first, second] = TwoCubes(false);
    Tap(*first);
    Tap(*second);
    game->Dispose();
    // A second and a half, well past the moment the wrong pair would have been hidden. The error
    // sound belongs to that hiding, so hearing it last would mean the wait had survived.
    Frames(90);
    for (const auto& cube : onBlock) {
        EXPECT_TRUE(Shown(*cube));
    }
    EXPECT_NE(Sounds().back(), "BlockError");
}

TEST_F(PictureSearchTest, RestartDropsTheWrongPairAndHidesTheNewBlock) {
    StartGame();
    auto [first, second] = TwoCubes(false);
    Tap(*first);
    Tap(*second);
    // A third of the way into the second, so the old hiding would still be due 40 frames after the
    // restart.
    Frames(20);
    game->RestartGame();
    EXPECT_FALSE(game->IsWrongPairShowing());
    EXPECT_TRUE(game->revealedCubes.empty());
    EXPECT_TRUE(AllHidden());
    // The pool keeps no hidden face: every pooled cube shows its design.
    for (const auto& pair : CubesCollection::Instance()->availableCubePairsPool) {
        for (const auto& cube : {pair.cube1, pair.cube2}) {
            // Cubes that are active belong to the new block and are rightly hidden. The inactive
            // ones wait in the pool, where another mode may take them.
            if (!cube->gameObject().activeSelf()) {
                EXPECT_FALSE(Hidden(*cube));
            }
        }
    }
    Cube& cube = *block->cubes.front();
    Tap(cube);
    EXPECT_TRUE(Shown(cube));
    // Passes the moment the old hiding was due. If it still ran, it would turn this newly shown
    // cube over and empty the selection.
    Frames(60);
    EXPECT_TRUE(Shown(cube));
    EXPECT_EQ(block->selectedCubes.size(), 1u);
}

}  // namespace
