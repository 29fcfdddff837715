// The zoom slider: the block's depth follows the held slider, the zoom is remembered per
// variant, and a held slider keeps the block from turning until the hold ends.
#include <gtest/gtest.h>

#include <memory>

#include "core/BlockRotation.h"
#include "core/GameBlockTestSupport.h"
#include "core/ZoomSlider.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/Slider.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;
using cataloguetest::Install;
using cataloguetest::MakeFamily;

constexpr float kY = 300;  // the slider runs from x = 300 (0) to x = 500 (1) at this height

// Drives a real slider with injected pointer events in a running game and reads the outcome from
// the block's depth, the holder's rotation and the stored preference.
class ZoomSliderTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        canvastest::UseScreen({800, 600});
        Install({MakeFamily("A", 16)});
        Canvas& canvas = canvastest::MakeCanvas("Canvas");
        // An element 200 wide in the middle of the 800 by 600 screen covers x = 300 to 500 around
        // y = 300. Every pointer position in these tests relies on this layout.
        RectTransform& rect =
            canvastest::MakeElement("ZoomSlider", canvas.transform(), {0, 0}, {200, 20});
        rect.gameObject().AddComponent<Image>();
        slider = &rect.gameObject().AddComponent<Slider>();
        zoom = &rect.gameObject().AddComponent<ZoomSlider>();
    }
    void TearDown() override {
        Engine::ResetAll();
        BlockTest::TearDown();
    }
    // The range makes the depth 8 - 5 * value: 8 at the far end, 3 at the near end and 5.5 in the
    // middle. Cube and sphere differ only in the flag.
    static std::shared_ptr<GameType> Variant(bool sphere) {
        auto type = Mode(3, sphere);
        type->zoomFar = 8;
        type->zoomNear = 3;
        return type;
    }
    float Depth() const { return game->gameBlock->transform().position().z; }
    Quaternion HolderRotation() const { return game->gameBlock->cubesHolder->rotation(); }
    // Each pointer helper runs one frame after its event, so the input has been handled by the
    // time a test checks the result.
    static void Press(float x, float y = kY) {
        Input::InjectPointerDown({x, y});
        Frames(1);
    }
    static void MoveTo(float x, float y = kY) {
        Input::InjectPointerMove({x, y});
        Frames(1);
    }
    static void Release(float x, float y = kY) {
        Input::InjectPointerUp({x, y});
        Frames(1);
    }
    std::shared_ptr<blocktest::ProbeGame> game;
    Slider* slider = nullptr;
    ZoomSlider* zoom = nullptr;
};

TEST_F(ZoomSliderTest, WithNothingStoredTheZoomIsAHalf) {
    game = Start(Variant(false));
    EXPECT_EQ(ZoomSlider::Instance.Get(), zoom);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(ZoomSlider::value(), 0.5f);
    EXPECT_FLOAT_EQ(Depth(), 5.5f);
    // The key is built from the variant's leaderboard ID, which is what keeps the zooms of
    // different variants apart.
    EXPECT_EQ(ZoomSlider::ZoomKey(), game->gameType->leaderboardID() + "Zoom_Slider_Value");
}

TEST_F(ZoomSliderTest, TheHeldSliderMovesTheBlockAndTheReleaseStoresTheValue) {
    game = Start(Variant(false));
    const Quaternion start = HolderRotation();

    Press(350);
    EXPECT_TRUE(ZoomSlider::zooming);
    EXPECT_FLOAT_EQ(Depth(), 6.75f);
    MoveTo(450);  // 100 pixels: a pan, but the slider is held
    EXPECT_FLOAT_EQ(Depth(), 4.25f);
    EXPECT_EQ(HolderRotation(), start);
    // The default of -1 comes back, which shows that nothing has been stored while the slider is
    // held.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(ZoomSlider::ZoomKey(), -1), -1);
    Release(450);

    EXPECT_FALSE(ZoomSlider::zooming);
    EXPECT_FLOAT_EQ(zoom->prevValue, 0.75f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(ZoomSlider::ZoomKey(), -1), 0.75f);
    EXPECT_EQ(HolderRotation(), start);

    // Once released, a drag turns the block again.
    Press(400, 100);
    // The drag runs at y = 100, well away from the slider at 300, so it belongs to the block.
    MoveTo(430, 100);
    Release(430, 100);
    EXPECT_NE(HolderRotation(), start);
}

// A press without any movement is enough to set the value, and switching rotation off must not
// switch zooming off with it.
TEST_F(ZoomSliderTest, AFixedRotationGameStillZooms) {
    auto type = Variant(false);
    type->isFixed = true;
    game = Start(type);
    Press(450);
    Release(450);
    EXPECT_FLOAT_EQ(Depth(), 4.25f);
}

// One slider serves all four games. The 0.5 of the first sphere game must therefore come from
// loading that variant's zoom, as the cube game left the slider at 0.75.
TEST_F(ZoomSliderTest, CubeAndSphereRememberTheirOwnZoom) {
    game = Start(Variant(false));
    Press(450);
    Release(450);
    game->Dispose();

    game = Start(Variant(true));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(Depth(), 5.5f);
    Press(300);
    Release(300);
    game->Dispose();

    game = Start(Variant(false));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(Depth(), 4.25f);
    game->Dispose();
    game = Start(Variant(true));
    // A stored 0 is a real zoom, the far end at depth 8, and must not be taken for "nothing
    // stored", which would give 0.5.
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_FLOAT_EQ(Depth(), 8);
}

// Loading sets the slider alone. If the block followed, 0.2 would move it to depth 7 instead of
// leaving it at 5.5.
TEST_F(ZoomSliderTest, LoadingAValueDoesNotMoveTheBlock) {
    game = Start(Variant(false));
    PlayerPrefs::SetFloat(ZoomSlider::ZoomKey(), 0.2f);
    ZoomSlider::LoadZoomValue();
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    EXPECT_FLOAT_EQ(Depth(), 5.5f);
}

struct InterruptCase {
    const char* name;
    bool leaveGame;  // else the slider is switched off
};

class ZoomSliderInterrupt : public ZoomSliderTest,
                            public ::testing::WithParamInterface<InterruptCase> {};

// The hold ends without a pointer release, either by leaving the game state and coming back or by
// deactivating the slider. Both must clear `zooming` and store the 0.75 reached at x = 450.
TEST_P(ZoomSliderInterrupt, AnInterruptedHoldEndsTheZoomAndStoresIt) {
    game = Start(Variant(false));
    Press(450);
    // Makes sure that a hold is under way, since otherwise the check that zooming has ended would
    // prove nothing.
    ASSERT_TRUE(ZoomSlider::zooming);

    if (GetParam().leaveGame) {
        UIManager::SetState(UIManager::State::gamePaused);
        Frames(1);
        UIManager::SetState(UIManager::State::gameInProgress);
        Frames(1);
    } else {
        // No frame runs before the checks, so deactivating the slider has to end the zoom
        // immediately.
        slider->gameObject().SetActive(false);
    }

    EXPECT_FALSE(ZoomSlider::zooming);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(ZoomSlider::ZoomKey(), -1), 0.75f);
    // The pointer is still down from the interrupted hold. It is lifted here so that the drag
    // below begins with a fresh press.
    Input::InjectPointerUp({450, kY});
    Frames(1);
    // The block turns under the next drag.
    const Quaternion before = HolderRotation();
    Press(400, 100);
    MoveTo(430, 100);
    Release(430, 100);
    EXPECT_NE(HolderRotation(), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, ZoomSliderInterrupt,
                         ::testing::Values(InterruptCase{"LeavingTheGame", true},
                                           InterruptCase{"SwitchingTheSliderOff", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
