// Anchors, pivot and anchored position place elements in window pixels at any window size.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"

using namespace canvastest;

namespace {

// One layout and the window rectangle it must give. Anchors and positions count upwards from the
// bottom, while expected counts down from the top, so y flips: a top-left box at (10, -20) lands
// at window (10, 20).
struct AnchorCase {
    const char* name;
    Vector2 window;
    Vector2 anchorMin;
    Vector2 anchorMax;
    // The point of the element that anchoredPosition places. For the bottom-right box at 800 x 600
    // it is the box's own bottom-right corner: the right edge is at 800 - 10 = 790, so x = 790 -
    // 80 = 710, and the bottom is at 600 - 10 = 590, so y = 590 - 30 = 560.
    Vector2 pivot;
    Vector2 anchoredPosition;
    // Added to the span between the anchors, not a size in itself. The bottom bar spans the full
    // width, so it is 800 - 20 = 780 wide, while its equal y anchors make the height exactly 40.
    // Its y is 600 - 5 - 40 = 555.
    Vector2 sizeDelta;
    Rect expected;  // window pixels, top-left origin
};

// Four layouts at three window sizes: a centred box, a box hung from the top-left corner, a
// bar stretched along the bottom edge and a box tucked into the bottom-right corner.
const AnchorCase kAnchorCases[] = {
    {"CentreAt800x600",
     {800, 600},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {350, 275, 100, 50}},
    {"CentreAt1280x720",
     {1280, 720},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {590, 335, 100, 50}},
    {"CentreAt1080x1920",
     {1080, 1920},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {490, 935, 100, 50}},
    {"TopLeftAt800x600",
     {800, 600},
     {0, 1},
     {0, 1},
     {0, 1},
     {10, -20},
     {100, 50},
     {10, 20, 100, 50}},
    {"TopLeftAt1280x720",
     {1280, 720},
     {0, 1},
     {0, 1},
     {0, 1},
     {10, -20},
     {100, 50},
     {10, 20, 100, 50}},
    {"TopLeftAt1080x1920",
     {1080, 1920},
     {0, 1},
     {0, 1},
     {0, 1},
     {10, -20},
     {100, 50},
     {10, 20, 100, 50}},
    {"BottomBarAt800x600",
     {800, 600},
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 5},
     {-20, 40},
     {10, 555, 780, 40}},
    {"BottomBarAt1280x720",
     {1280, 720},
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 5},
     {-20, 40},
     {10, 675, 1260, 40}},
    {"BottomBarAt1080x1920",
     {1080, 1920},
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 5},
     {-20, 40},
     {10, 1875, 1060, 40}},
    {"BottomRightAt800x600",
     {800, 600},
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {80, 30},
     {710, 560, 80, 30}},
    {"BottomRightAt1280x720",
     {1280, 720},
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {80, 30},
     {1190, 680, 80, 30}},
    {"BottomRightAt1080x1920",
     {1080, 1920},
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {80, 30},
     {990, 1880, 80, 30}},
};

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTest, PlacesTheElementInWindowPixels) {
    const AnchorCase& c = GetParam();
    UseScreen(c.window);
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& object = GameObject::Create("Element", &canvas.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetLayout(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    // Runs the layout directly, so placement is tested without a whole frame.
    CanvasSystem::UpdateLayout();

    EXPECT_EQ(rect.WindowRect(), c.expected);
}

// Starts at 640 x 480, a size no row uses, so the expected rectangle can only come from a layout
// done again after the resize.
TEST_P(AnchorTest, FollowsTheWindowWhenItIsResized) {
    const AnchorCase& c = GetParam();
    auto renderer = UseScreen({640, 480});
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& object = GameObject::Create("Element", &canvas.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetLayout(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    // Lays the element out at the old size first; without this the test would only see a first
    // layout.
    Frame();

    renderer->SetScreenSize(c.window);
    Frame();

    EXPECT_EQ(rect.WindowRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, AnchorTest, ::testing::ValuesIn(kAnchorCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override { UseScreen({800, 600}); }
};

TEST_F(RectTransformTest, ChildStretchesInsideItsParentWithAnInset) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeElement("Panel", canvas.transform(), {100, 50}, {400, 300});
    GameObject& child = GameObject::Create("Inset", &panel.transform());
    RectTransform& inset = child.AddComponent<RectTransform>();
    inset.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    CanvasSystem::UpdateLayout();

    // The panel's centre is 100 right of and 50 above the window's centre (400, 300).
    EXPECT_EQ(panel.WindowRect(), (Rect{300, 100, 400, 300}));
    // The anchors span the whole panel and the size delta takes 20 off each dimension, which
    // leaves 380 x 280. The centred pivot splits that into 10 pixels on each side, hence 310 and
    // 110.
    EXPECT_EQ(inset.WindowRect(), (Rect{310, 110, 380, 280}));
    // rect() is in the element's own space, measured from its pivot: half of 380 and half of 280
    // lie on the negative side.
    EXPECT_EQ(inset.rect(), (Rect{-190, -140, 380, 280}));
}

TEST_F(RectTransformTest, MovingTheTransformBecomesTheAnchoredPositionAndSurvivesAResize) {
    // SetUp keeps no renderer, so the screen is set up again here to get one that can be resized.
    auto renderer = UseScreen({800, 600});
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& object = GameObject::Create("TopRight", &canvas.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetLayout({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    Frame();

    // What a tween does: move the transform itself.
    Vector3 local = object.transform().localPosition();
    // The step is added to the current local position, because an element anchored to a corner
    // need not have a local position equal to its anchored one.
    object.transform().SetLocalPosition(local + Vector3{-30, -10, 0});
    // Read with no frame or layout in between, so the move has to show up at once.
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{-30, -10}));

    renderer->SetScreenSize({1000, 700});
    Frame();
    // The offset from the top-right corner is kept: the right edge is at 1000 - 30 = 970, so x =
    // 970 - 50 = 920, and the top is 10 pixels down.
    EXPECT_EQ(rect.WindowRect(), (Rect{920, 10, 50, 50}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionAsTheNewAnchoredPosition) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& left = MakeElement("Left", canvas.transform(), {-200, 0}, {100, 100});
    RectTransform& right = MakeElement("Right", canvas.transform(), {200, 0}, {100, 100});
    RectTransform& marker = MakeElement("Marker", left.transform(), {10, 20}, {10, 10});
    CanvasSystem::UpdateLayout();
    // A copy, so it keeps the old rectangle while the marker changes parent.
    Rect before = marker.WindowRect();

    // The true asks for the world position to be kept. The marker's centre is at window x 400 -
    // 200 + 10 = 210 and Right's is at 600, so the new anchored x is 210 - 600 = -390; y stays 20
    // because both parents are at the same height.
    marker.transform().SetParent(&right.transform(), true);
    CanvasSystem::UpdateLayout();

    EXPECT_EQ(marker.WindowRect(), before);
    EXPECT_EQ(marker.anchoredPosition(), (Vector2{-390, 20}));
}

// Unrotated, the bar would cover x 300 to 500 and y 290 to 310, so both answers would be the other
// way round. They hold only if the test point is taken through the rotation.
TEST_F(RectTransformTest, ScaledAndRotatedElementsAreHitWhereTheyAreDrawn) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& bar = MakeElement("Bar", canvas.transform(), {0, 0}, {200, 20});
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    CanvasSystem::UpdateLayout();

    // Turned upright: 20 wide and 200 high about the window's centre (400, 300).
    EXPECT_TRUE(bar.ContainsWindowPoint({400, 390}));
    EXPECT_FALSE(bar.ContainsWindowPoint({480, 300}));
    // At zero scale the bar has no area, so even its centre must count as a miss.
    bar.transform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(bar.ContainsWindowPoint({400, 300}));
}

}  // namespace
