// Pieces of the shared look: the slider's knob stays on its track, a disabled toggle looks
// disabled as a whole, and a panel too large for its canvas shrinks to fit it.
#include "scenes/main/UiKit.h"

#include <gtest/gtest.h>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/Toggle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scenes/main/DimWhenDisabled.h"
#include "scenes/main/FitInCanvas.h"

namespace {

// Builds single pieces of the interface kit on an empty canvas and checks how they are drawn: a
// slider's knob against its track, a toggle's opacity, and a panel's scale. Changes are made on
// the component, then a frame runs before the result is read. The scaling rule is tested twice, as
// a bare calculation and on a real panel.
class UiKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvastest::UseScreen({1280, 720});
        root = &canvastest::MakeCanvas("Canvas").gameObject();
    }
    GameObject* root = nullptr;
};

TEST_F(UiKitTest, TheSliderKnobStaysOnItsTrackAtBothEnds) {
    RectTransform& rect = kit::Centered("Zoom", root->transform(), {0, 0}, {360, 26});
    Slider& slider = kit::MakeSlider("Zoom", rect);
    for (float value : {0.0f, 0.5f, 1.0f}) {
        slider.SetValue(value);
        canvastest::Frame();
        const Rect track = rect.WindowRect();
        const Rect knob = slider.handleRect()->WindowRect();
        EXPECT_GE(knob.xMin(), track.xMin() - 0.5f) << value;
        EXPECT_LE(knob.xMax(), track.xMax() + 0.5f) << value;
    }
    // The knob's centre still follows the value across the whole track it may use.
    slider.SetValue(0.5f);
    canvastest::Frame();
    EXPECT_NEAR(slider.handleRect()->WindowCenter().x, rect.WindowCenter().x, 0.5f);
}

TEST_F(UiKitTest, ADisabledToggleIsDimmedAsAWhole) {
    RectTransform& rect = kit::Centered("Sphere", root->transform(), {0, 0}, {300, 64});
    Toggle& toggle = kit::MakeToggle("Sphere", rect, "Sphere");
    canvastest::Frame();
    // The group sits on the toggle's own object, so its alpha covers everything drawn beneath it,
    // caption included.
    CanvasGroup* group = rect.gameObject().GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Setting the field changes nothing visible by itself; the dimming follows when the next frame
    // runs.
    toggle.interactable = false;
    canvastest::Frame();
    EXPECT_FLOAT_EQ(group->alpha, DimWhenDisabled::kDimmedAlpha);
    toggle.interactable = true;
    canvastest::Frame();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

// Panel size, the room it is given, and the scale expected from the two.
struct FitCase {
    Vector2 panel;
    Vector2 room;
    float scale;
};

class FitInCanvasTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitInCanvasTest, ShrinksOnlyWhatDoesNotFit) {
    EXPECT_NEAR(FitInCanvas::ScaleFor(GetParam().panel, GetParam().room, 40), GetParam().scale,
                1e-4f);
}

// The results fit room / (panel + 2 × 40), using the tighter axis and never exceeding 1: 390 /
// (700 + 80) = 0.5 by width, and 540 / (1000 + 80) = 0.5 by height. An empty room or panel gives
// 1, which avoids a scale of zero or a panel blown up.
INSTANTIATE_TEST_SUITE_P(Sizes, FitInCanvasTest,
                         ::testing::Values(FitCase{{700, 480}, {2310, 1300}, 1.0f},
                                           FitCase{{700, 480}, {780, 560}, 1.0f},
                                           FitCase{{700, 480}, {390, 1000}, 0.5f},
                                           FitCase{{780, 1000}, {2000, 540}, 0.5f},
                                           FitCase{{700, 480}, {0, 0}, 1.0f},
                                           FitCase{{0, 0}, {500, 500}, 1.0f}));

TEST_F(UiKitTest, APanelTooLargeForItsCanvasShrinksToFit) {
    canvastest::UseScreen({500, 900});
    RectTransform& body = kit::Panel("Big", root->transform(), {780, 400}, "Big");
    canvastest::Frame();
    // kit::Panel returns the body inside the panel, while the shrinking is applied to its parent.
    Transform& panel = *body.transform().parent();
    // 860 is the 780 panel plus a margin of 40 on both sides, giving about 0.581, so the panel is
    // drawn roughly 453 pixels wide.
    EXPECT_NEAR(panel.localScale().x, 500.0f / 860.0f, 1e-3f);
    const Rect drawn = RectTransform::Of(panel.gameObject()).WindowRect();
    EXPECT_GE(drawn.xMin(), 0);
    EXPECT_LE(drawn.xMax(), 500);
}

}  // namespace
