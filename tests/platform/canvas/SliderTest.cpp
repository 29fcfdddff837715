// Sliders: the value clamped to the range, its events, and pressing and dragging along it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CanvasTestSupport.h"
#include "platform/canvas/Slider.h"

using namespace canvastest;

namespace {

// One value set on a slider with the given range. events counts only the changes raised by that
// one call, because the test subscribes after the range is in place.
struct ClampCase {
    const char* name;
    float min;
    float max;
    bool wholeNumbers;
    float set;
    float expected;
    int events;
};

const ClampCase kClampCases[] = {
    {"InRange", 0, 1, false, 0.25f, 0.25f, 1},
    {"AboveMaxIsMax", 0, 1, false, 1.5f, 1, 1},
    {"BelowMinIsMin", 0.2f, 1, false, -3, 0.2f, 0},
    {"WholeNumbersRound", 0, 10, true, 2.5f, 3, 1},
    {"WholeNumbersClamp", 0, 10, true, 12.7f, 10, 1},
    {"RangeTheWrongWayRound", 1, 0, false, -2, 0, 1},
    {"InfinityIsMax", 0, 5, false, std::numeric_limits<float>::infinity(), 5, 1},
    {"NotANumberIsIgnored", 0, 1, false, std::nanf(""), 0, 0},
    {"SameValueRaisesNothing", 0, 1, false, 0, 0, 0},
};

class SliderClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SliderClampTest, HoldsTheValueInItsRange) {
    const ClampCase& c = GetParam();
    UseScreen({800, 600});
    Canvas& canvas = MakeCanvas("Canvas");
    Slider& slider = MakeElement("Zoom", canvas.transform(), {0, 0}, {200, 20})
                         .gameObject()
                         .AddComponent<Slider>();
    // The range and the rounding come before the subscription; any adjustment they make to the
    // value stays out of changes.
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.wholeNumbers);
    std::vector<float> changes;
    slider.onValueChanged.Subscribe([&](float v) { changes.push_back(v); });

    slider.SetValue(c.set);

    EXPECT_FLOAT_EQ(slider.value(), c.expected);
    EXPECT_EQ(static_cast<int>(changes.size()), c.events);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderClampTest, ::testing::ValuesIn(kClampCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A slider 200 units wide from x = 300 to 500 (window), y = 290 to 310, with a fill and a
/// handle 20 units wide, built as its parts usually are.
class SliderDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseScreen({800, 600});
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& root = MakeElement("Zoom Slider", canvas.transform(), {0, 0}, {200, 20});
        root.gameObject().AddComponent<Image>();
        RectTransform& fillArea = Stretched("Fill Area", root);
        RectTransform& fill = Stretched("Fill", fillArea);
        fill.gameObject().AddComponent<Image>();
        RectTransform& slideArea = Stretched("Handle Slide Area", root);
        RectTransform& handle = Stretched("Handle", slideArea);
        // The slider moves the handle's x anchors together to one point, so this 20 becomes its
        // full width, while the y anchors stay apart and keep it as high as the slide area.
        handle.SetSizeDelta({20, 0});
        handle.gameObject().AddComponent<Image>();
        slider = &root.gameObject().AddComponent<Slider>();
        slider->SetFillRect(&fill);
        slider->SetHandleRect(&handle);
        // Subscribed after both rects are set, so values starts empty for each test.
        slider->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
        slider->onPointerDown.Subscribe([this] { ++downs; });
        slider->onPointerUp.Subscribe([this] { ++ups; });
    }
    // A slider still held when the scene goes reports its release to this fixture.
    void TearDown() override { Engine::ResetAll(); }

    // Anchors at opposite corners and a zero size delta make the element cover exactly its
    // parent's rectangle, so the nested areas all match the root.
    static RectTransform& Stretched(const char* name, RectTransform& parent) {
        GameObject& object = GameObject::Create(name, &parent.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        return rect;
    }

    // Leaves the pointer down after its frame, so tests can chain moves and a release. y = 300 is
    // the middle of the slider.
    void Press(float x) {
        Input::InjectPointerDown({x, 300});
        Frame();
    }
    void MoveTo(float x) {
        Input::InjectPointerMove({x, 300});
        Frame();
    }
    void Release(float x) {
        Input::InjectPointerUp({x, 300});
        Frame();
    }

    Slider* slider = nullptr;
    std::vector<float> values;
    int downs = 0;
    int ups = 0;
};

// The value is (x - 300) / 200: 350 gives 0.25, 353 gives 0.265 and 450 gives 0.75. At 640 it
// would be 1.7 and is clamped to 1; the release at the same x adds no further change.
TEST_F(SliderDragTest, PressSetsTheValueAndTheDragFollowsThePointerAtOnce) {
    Press(350);
    EXPECT_EQ(downs, 1);
    MoveTo(353);  // below the drag threshold, still followed
    MoveTo(450);
    MoveTo(640);  // past the end
    Release(640);

    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.265f, 0.75f, 1}));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(slider->fillRect()->anchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(slider->handleRect()->anchorMin(), (Vector2{1, 0}));
}

TEST_F(SliderDragTest, WholeNumbersStepAlongTheFill) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // Drops whatever changes the new range and rounding may have reported.
    values.clear();

    Press(363);   // 3.15 of 10
    MoveTo(369);  // 3.45: still 3
    MoveTo(371);  // 3.55: 4

    EXPECT_EQ(values, (std::vector<float>{3, 4}));
    // The fill follows the rounded value, 4 of 10, and not the pointer's own 0.355.
    EXPECT_EQ(slider->fillRect()->anchorMax(), (Vector2{0.4f, 1}));
}

// At 0.5 the handle's centre is x = 400, so a press at 405 grabs it 5 pixels off centre and must
// not move it. At 425 the offset comes off again: (420 - 300) / 200 = 0.6.
TEST_F(SliderDragTest, APressOnTheHandleKeepsItsOffset) {
    slider->SetValue(0.5f);
    values.clear();
    // Puts the handle's rectangle at its new place before the press is tested against it.
    CanvasSystem::UpdateLayout();

    Press(405);
    EXPECT_TRUE(values.empty());
    MoveTo(425);

    EXPECT_EQ(values, (std::vector<float>{0.6f}));
}

// The release is checked too: a press that was never taken must not report an up.
TEST_F(SliderDragTest, ANonInteractableSliderIgnoresThePress) {
    slider->interactable = false;
    Press(350);
    MoveTo(450);
    Release(450);

    EXPECT_TRUE(values.empty());
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(ups, 0);
}

TEST_F(SliderDragTest, SwitchingTheSliderOffWhileHeldEndsThePress) {
    Press(350);
    // No frame runs before the checks, so the held press has to end within this call.
    slider->gameObject().SetActive(false);

    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(slider->isHeld());
}

}  // namespace
