// What a player sees of taps: the wrong pair's flash and shake, the selection's frame, a tap on
// empty space giving the selection up, and the shown cost of a peek in picture search.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ComboText.h"
#include "core/ComboTextManager.h"
#include "core/Cube.h"
#include "core/CubeFeedback.h"
#include "core/GameBlockTestSupport.h"
#include "core/PictureSearch.h"
#include "core/UVMapper.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/input/Input.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;
using cataloguetest::Install;
using cataloguetest::MakeFamily;

// Plays games and reads what taps leave on the screen: tint, position, scale, the selection's
// outline and the cost texts. Cube taps are raised straight on Cube::OnClicked, while taps on
// empty space go through injected pointer input. A test calls StartProbe before it uses block;
// PeekCostTest reuses the helpers but builds its own picture search, so there block belongs to
// search and game stays null.
class TapFeedbackTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        canvastest::UseScreen({800, 600});
        Install({MakeFamily("A", 16), MakeFamily("B", 16)});
    }
    // Kept out of SetUp so that PeekCostTest can inherit the fixture without starting this game.
    // The wait also means that positions read afterwards are resting places, not points on the way
    // in.
    void StartProbe() {
        game = Start(Mode(3));
        Frames(125);  // flown in
        block = game->gameBlock.Get();
    }
    Cube& OtherDesign(const Cube& cube) const {
        for (const auto& candidate : block->cubes) {
            if (!candidate->Matches(cube)) {
                return *candidate;
            }
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so a valid cube must still be
        // returned.
        ADD_FAILURE() << "one design only";
        return *block->cubes.front();
    }
    static Color Tint(const Cube& cube) {
        return cube.gameObject().GetComponent<CubeRenderer>()->color;
    }
    // The handlers run inside Raise, which is why a test can check the flash and the emptied
    // selection without stepping a frame.
    static void Tap(Cube& cube) { Cube::OnClicked.Raise(cube); }
    /// A press and release on empty space through the pointer path, `travel` pixels apart.
    static void TapEmptySpace(float travel = 0) {
        // Press, move and release get a frame each, so they are handled as separate steps of one
        // gesture.
        Input::InjectPointerDown({100, 100});
        Frames(1);
        Input::InjectPointerMove({100 + travel, 100});
        Frames(1);
        Input::InjectPointerUp({100 + travel, 100});
        Frames(1);
    }

    std::shared_ptr<Game> game;
    // Borrowed from the running game's gameBlock; null until StartProbe or PeekCostTest::SetUp
    // fills it.
    GameBlock* block = nullptr;
};

TEST_F(TapFeedbackTest, WrongPairFlashesRedAndShakesBackToItsPlace) {
    StartProbe();
    Cube& first = *block->cubes.front();
    Cube& second = OtherDesign(first);
    // The places are noted before the taps, because the shake moves localPosition itself.
    const Vector3 firstPlace = first.transform().localPosition();
    const Vector3 secondPlace = second.transform().localPosition();
    Tap(first);
    Tap(second);
    EXPECT_TRUE(block->selectedCubes.empty());
    for (Cube* cube : {&first, &second}) {
        EXPECT_EQ(Tint(*cube).r, 1);
        EXPECT_LT(Tint(*cube).g, 0.5f) << "red at once";
    }
    Frames(4);
    EXPECT_GT(glm::distance(first.transform().localPosition(), firstPlace), 0.01f) << "shaking";
    Frames(30);  // past the 0.45 s of both
    for (Cube* cube : {&first, &second}) {
        EXPECT_EQ(Tint(*cube), Color::White());
    }
    EXPECT_LT(glm::distance(first.transform().localPosition(), firstPlace), 1e-5f);
    EXPECT_LT(glm::distance(second.transform().localPosition(), secondPlace), 1e-5f);
}

// The second shake starts while the cubes are displaced. If it took the current position as its
// home, each cube would settle beside its place, and the error would grow with every wrong pair.
TEST_F(TapFeedbackTest, ASecondWrongPairInTheMiddleOfAShakeStillEndsWhereTheCubeStood) {
    StartProbe();
    Cube& first = *block->cubes.front();
    Cube& second = OtherDesign(first);
    const Vector3 firstPlace = first.transform().localPosition();
    const Vector3 secondPlace = second.transform().localPosition();
    Tap(first);
    Tap(second);
    Frames(4);  // the first shake is under way, away from the place
    ASSERT_GT(glm::distance(first.transform().localPosition(), firstPlace), 0.01f);
    // The same two taps form a new pair because the first wrong pair has already emptied the
    // selection.
    Tap(first);
    Tap(second);
    Frames(4);
    EXPECT_GT(glm::distance(first.transform().localPosition(), firstPlace), 0.01f)
        << "the second shake plays";
    Frames(30);
    EXPECT_LT(glm::distance(first.transform().localPosition(), firstPlace), 1e-5f);
    EXPECT_LT(glm::distance(second.transform().localPosition(), secondPlace), 1e-5f);
}

TEST_F(TapFeedbackTest, TheSelectedCubeWearsAFrameThatFollowsItsPulse) {
    StartProbe();
    // The outline does not exist until something is first selected, so the pointer is fetched
    // after the tap.
    EXPECT_EQ(block->selectionOutline().outline(), nullptr);
    Cube& cube = *block->cubes.front();
    Tap(cube);
    Frames(10);  // the pulse has grown the cube
    GameObject* outline = block->selectionOutline().outline();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->activeInHierarchy());
    EXPECT_EQ(outline->transform().localPosition(), cube.transform().localPosition());
    EXPECT_GT(cube.transform().localScale().x, 1.01f);
    // The expected size comes from the cube's scale at this moment, so a frame with a fixed size
    // would fail once the pulse has grown the cube.
    EXPECT_FLOAT_EQ(outline->transform().localScale().x,
                    cube.transform().localScale().x * SelectionOutline::kScale);
    EXPECT_EQ(outline->GetComponent<CubeRenderer>()->material, SelectionOutline::OutlineMaterial());
    Tap(cube);  // given up
    Frames(1);
    // Giving the selection up switches the outline off but keeps the object, so the same pointer
    // serves for the rest of the test.
    EXPECT_FALSE(outline->activeSelf());
    // A found pair takes the frame away with it.
    Tap(cube);
    Frames(1);
    EXPECT_TRUE(outline->activeSelf());
    for (const auto& other : block->cubes) {
        // The cube itself must be passed over: a second tap on it would give the selection up and
        // hide the frame too, and the test would pass without a pair being found.
        if (other.Get() != &cube && other->Matches(cube)) {
            Tap(*other);
            break;
        }
    }
    Frames(1);
    EXPECT_FALSE(outline->activeSelf());
}

// A travel of 60 pixels keeps the selection and one of 10 gives it up, so the limit between tap
// and drag lies between the two.
TEST_F(TapFeedbackTest, TapOnEmptySpaceGivesTheSelectionUpButADragDoesNot) {
    StartProbe();
    Cube& cube = *block->cubes.front();
    Tap(cube);
    TapEmptySpace(60);  // a drag turns the block
    ASSERT_EQ(block->selectedCubes.size(), 1u);
    // Forgets the sounds so far, so a CubeDeselected found below must come from the short tap.
    null->ClearPlays();
    TapEmptySpace(10);
    EXPECT_TRUE(block->selectedCubes.empty());
    EXPECT_FALSE(cube.IsPulsing());
    std::vector<std::string> sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "CubeDeselected"), sounds.end());
    // Outside play the tap does nothing.
    Tap(cube);
    UIManager::SetState(UIManager::State::gamePaused);
    Frames(1);
    TapEmptySpace();
    EXPECT_EQ(block->selectedCubes.size(), 1u);
}

class PeekCostTest : public TapFeedbackTest {
protected:
    void SetUp() override {
        TapFeedbackTest::SetUp();
        GameObject::Create("UVMapper").AddComponent<UVMapper>();
        texts = &ComboTextManager::CreateManager();
        Install({MakeFamily("A", 4), MakeFamily("B", 4), MakeFamily("C", 4), MakeFamily("D", 4)});
        // The loaded type is copied, so the block size set here does not reach the object Load
        // returned.
        auto type = std::make_shared<GameType>(*GameType::Load("PictureSearch"));
        type->blockSize = 3;
        search = std::dynamic_pointer_cast<PictureSearch>(type->CreateGameInstance());
        search->CreateGame(type);
        // This game is not begun through Start, so the state is set by hand; outside play a tap on
        // empty space would be ignored.
        UIManager::SetState(UIManager::State::gameInProgress);
        Frames(125);
        block = search->gameBlock.Get();
    }
    // Skips the pool's inactive texts and lists the rest in pool order, which the expected lists
    // rely on.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& item : ComboTextManager::pool()) {
            if (item->gameObject().activeSelf()) {
                shown.push_back(item->text->text);
            }
        }
        return shown;
    }
    ComboTextManager* texts = nullptr;
    std::shared_ptr<PictureSearch> search;
};

// A peek is one tap to reveal and one to hide. The costs run 0, 1, 2, so the score goes 0, -1, -3,
// and each text shows the cost of its own peek, not the total.
TEST_F(PeekCostTest, APeekShowsWhatItCostAndEmptySpaceCountsAsThePeek) {
    Cube& cube = *block->cubes.front();
    Tap(cube);
    Tap(cube);  // the first peek is free
    EXPECT_TRUE(Shown().empty());
    Tap(cube);
    TapEmptySpace();  // the second costs 1, whichever way the cube is hidden again
    EXPECT_EQ(search->score(), -1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-1"}));
    EXPECT_TRUE(search->revealedCubes.empty());
    Tap(cube);
    Tap(cube);
    EXPECT_EQ(search->score(), -3);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-1", "-2"}));
    // The second pool entry is the text of the latest peek, "-2". Comparing red with green leaves
    // the exact shade free to change.
    ComboText* cost = ComboTextManager::pool()[1].Get();
    EXPECT_GT(cost->text->color.r, cost->text->color.g) << "a cost is red";
}

}  // namespace
