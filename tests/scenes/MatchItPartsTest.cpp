// Match-it's parts of the in-game menu: they register for the mode, follow the game's target,
// bar and passes, and burst the missed-it text when the bar runs empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CubeToMatchImage.h"
#include "core/GameBlockTestSupport.h"
#include "core/GameSpecificUIParts.h"
#include "core/MatchIt.h"
#include "core/MatchItPassButton.h"
#include "core/MatchItTimerFillBar.h"
#include "core/MissedItText.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "scenes/main/MatchItParts.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;
using cataloguetest::Install;
using cataloguetest::MakeFamily;

// Builds Match-it's interface parts under a bare canvas and checks that they follow a real game
// object. SetUp makes the parts without a game, and StartGame then creates one and moves the
// interface to the in-progress state, so tests can look at the parts before and after. From there
// the tests change the game or press the pass button and read images, texts and fill amounts back.
// The shape tests repeat the start in several window sizes and check where the design and the pass
// button end up.
class MatchItPartsTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        Install({MakeFamily("A", 16), MakeFamily("B", 16)});
        GameObject& menu = GameObject::Create("GameMenu");
        menu.AddComponent<Canvas>();
        BuildMatchItUIParts(menu.transform());
        root = &menu;
    }
    void StartGame() {
        // Copies the loaded mode before shrinking its block, so the change stays with this test's
        // game and does not reach the object that Load returned.
        auto type = std::make_shared<GameType>(*GameType::Load("MatchIt"));
        type->blockSize = 4;
        game = std::dynamic_pointer_cast<MatchIt>(type->CreateGameInstance());
        // The cast yields null if the mode creates another kind of game. A fatal assertion ends
        // just this helper, not the test that called it.
        ASSERT_TRUE(game);
        game->CreateGame(type);
        UIManager::SetState(UIManager::State::gameInProgress);
        // Gives the parts a frame to react to the new state before a test reads them.
        Frames(1);
    }
    // Inactive children are searched too, because the parts are hidden until their game starts and
    // the missed-it text is hidden until a miss. The check is non-fatal since Google Test's fatal
    // ones cannot be used in a function that returns a value, so the part must exist.
    template <class T>
    T& Part() const {
        T* part = root->GetComponentInChildren<T>(true);
        EXPECT_NE(part, nullptr);
        return *part;
    }

    GameObject* root = nullptr;
    // Null until StartGame has run.
    std::shared_ptr<MatchIt> game;
};

TEST_F(MatchItPartsTest, RegisterForTheModeAndHideUntilItsGame) {
    Frames(1);
    GameSpecificUIParts* parts = GameSpecificUIParts::RegisteredFor(*GameType::Load("MatchIt"));
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->gameObject().name(), "MatchItUIParts");
    EXPECT_FALSE(parts->gameObject().activeSelf());
    EXPECT_EQ(Part<MatchItPassButton>().gameObject().name(), "PassButton");
    EXPECT_NE(Part<MatchItPassButton>().gameObject().GetComponent<Button>(), nullptr);
    EXPECT_NE(Part<CubeToMatchImage>().image(), nullptr);
    EXPECT_FALSE(Part<MissedItText>().gameObject().activeSelf());
    StartGame();
    EXPECT_TRUE(parts->gameObject().activeSelf());
}

TEST_F(MatchItPartsTest, FollowTheTargetTheBarAndThePasses) {
    StartGame();
    ASSERT_TRUE(game->cubeToMatch);
    // The picture is tied to the game's own target through its texture index, so the check holds
    // whichever cube was picked. An index out of range makes at() throw and fails the test.
    EXPECT_EQ(
        Part<CubeToMatchImage>().image()->sprite,
        CubesCollection::CubeSprites().at(static_cast<size_t>(game->cubeToMatch->textureIndex())));
    MatchItTimerFillBar& bar = Part<MatchItTimerFillBar>();
    ASSERT_TRUE(bar.passesText);
    EXPECT_EQ(bar.passesText->text, "5 Passes remaining");
    Frames(60);
    EXPECT_FLOAT_EQ(bar.fillImage->fillAmount(), game->timerFillAmount);
    // Agreement with the game alone would also hold for a bar that never moved, so this makes sure
    // that it has run down.
    EXPECT_LT(bar.fillImage->fillAmount(), 1.0f);
    // Calls the handler directly, and no frame runs before the text is read, so the count has to
    // be updated within the call.
    Part<MatchItPassButton>().OnPointerClick(PointerEventData{});
    EXPECT_EQ(bar.passesText->text, "4 Passes remaining");
}

TEST_F(MatchItPartsTest, EmptyBarBurstsTheMissedItTextForASecond) {
    StartGame();
    MissedItText& missed = Part<MissedItText>();
    // Set just above empty, so that the game's own countdown takes the bar to its end in the next
    // frame and triggers the miss.
    game->timerFillAmount = 0.0001f;
    Frames(1);
    EXPECT_TRUE(missed.gameObject().activeSelf());
    EXPECT_EQ(Sounds().back(), "MatchItFailed");
    Frames(30);
    EXPECT_GT(missed.transform().localScale().x, 0.0f);
    // With these, 61 frames have passed since the text appeared and it must be hidden again. Its
    // scale and alpha can still be read and must rest at the values where the burst ends.
    Frames(31);
    EXPECT_FALSE(missed.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(missed.transform().localScale().x, MissedItText::kEndScale);
    EXPECT_FLOAT_EQ(missed.text->color.a, 0.0f);
}

// The instructions tell the player the design to find is at the left of the screen and the
// pass button at the top: so it is, in a wide window and in a tall one.
class MatchItPartsShapeTest : public MatchItPartsTest,
                              public ::testing::WithParamInterface<Vector2> {};

TEST_P(MatchItPartsShapeTest, TheDesignIsAtTheLeftAndThePassButtonAtTheTop) {
    const Vector2 screen = GetParam();
    // SetUp has already built the menu, so the parts have to adapt to a size that changes after
    // they were made.
    canvastest::UseScreen(screen);
    StartGame();
    Frames(1);
    const Rect target = RectTransform::Of(Part<CubeToMatchImage>().gameObject()).WindowRect();
    const Rect pass = RectTransform::Of(Part<MatchItPassButton>().gameObject()).WindowRect();
    EXPECT_GE(target.xMin(), 0);
    // The bounds scale with the window: at 1280 by 720 the design must end before x = 640 and the
    // button above y = 244.8, while at 500 by 900 the limits are 250 and 306. Window y grows
    // downwards, so a small yMax means near the top.
    EXPECT_LT(target.xMax(), screen.x * 0.5f);
    EXPECT_LE(target.yMax(), screen.y);
    EXPECT_GE(pass.yMin(), 0);
    EXPECT_LT(pass.yMax(), screen.y * 0.34f);
    EXPECT_LE(pass.xMax(), screen.x);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MatchItPartsShapeTest,
                         ::testing::Values(Vector2{1280, 720}, Vector2{1920, 1080},
                                           Vector2{720, 1280}, Vector2{500, 900}));

}  // namespace
