// The scaler set-up by screen shape: every row of the table, the landscape matches, resizes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/null/NullRenderer.h"
#include "platform/input/Screen.h"
#include "ui/ScaleCanvas.h"

namespace {

// What the scene sets before the component adjusts it.
constexpr Vector2 kAuthoredResolution{1024, 768};
// No row of the table uses 0.5, so a test can tell an untouched scaler from an adjusted one.
constexpr float kAuthoredMatch = 0.5f;

// Width and height are in pixels, and ratio is height over width rounded to two decimals.
// Resolution and match are what the scaler must hold once the component has adjusted it.
struct ShapeCase {
    const char* name;
    int width;
    int height;
    float ratio;
    Vector2 resolution;
    float match;
};

// Rows are picked by the rounded ratio. 1920 / 1080 = 1.778 becomes 1.78 and has a row, while 1770
// / 1000 = 1.77 has none and leaves the authored values.
const ShapeCase kShapeCases[] = {
    // Upright screens, one per row of the table.
    {"Portrait4x3", 1536, 2048, 1.33f, {1075.2f, 806.4f}, 0.1f},
    {"Portrait5x3", 768, 1280, 1.67f, {800, 480}, 0},
    {"Portrait1_7", 1000, 1700, 1.7f, {800, 480}, 0},
    {"Portrait16x9", 1080, 1920, 1.78f, {800, 480}, 0},
    {"Portrait2_06", 1000, 2060, 2.06f, {800, 400}, 0},
    {"Portrait2x1", 1080, 2160, 2.0f, {800, 400}, 0},
    {"Portrait21x9", 1080, 2520, 2.33f, {800, 480}, 0},
    // Upright shapes without a row keep the authored values.
    {"Portrait1_5Unlisted", 1000, 1500, 1.5f, kAuthoredResolution, kAuthoredMatch},
    {"Portrait1_77Unlisted", 1000, 1770, 1.77f, kAuthoredResolution, kAuthoredMatch},
    // Wide screens: always 480 x 1500, the match by ratio.
    {"Landscape16x9", 1920, 1080, 0.56f, {480, 1500}, 0.916f},
    {"Landscape2x1", 2000, 1000, 0.5f, {480, 1500}, 0.916f},
    {"Landscape0_66", 1000, 660, 0.66f, {480, 1500}, 0.909f},
    {"Landscape4x3", 2048, 1536, 0.75f, {480, 1500}, 0.897f},
    // 3:2 rounds to 0.67, which is not 0.66.
    {"Landscape3x2", 1500, 1000, 0.67f, {480, 1500}, 0.924f},
    {"Square", 1000, 1000, 1.0f, {480, 1500}, 0.924f},
};

class ScaleCanvasTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    // The renderer must be current before Screen refreshes, since the refresh is there to pick up
    // the new size. It is kept in the fixture so that a test can resize it later.
    void UseScreen(int width, int height) {
        _renderer = std::make_shared<NullRenderer>(
            Vector2{static_cast<float>(width), static_cast<float>(height)});
        Renderer::SetCurrent(_renderer);
        Screen::Refresh();
    }

    // ScaleCanvas goes on last because it adjusts the scaler as it is added. Authored values set
    // after it would overwrite the row it had applied.
    CanvasScaler& MakeScaledCanvas() {
        GameObject& object = GameObject::Create("Canvas");
        object.AddComponent<Canvas>();
        CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
        scaler.referenceResolution = kAuthoredResolution;
        scaler.matchWidthOrHeight = kAuthoredMatch;
        object.AddComponent<ScaleCanvas>();
        return scaler;
    }

    std::shared_ptr<NullRenderer> _renderer;
};

// The ratio is a static function of the current screen, so this needs no canvas.
TEST_P(ScaleCanvasTest, RatioIsHeightOverWidthToTwoDecimals) {
    const ShapeCase& c = GetParam();
    UseScreen(c.width, c.height);
    EXPECT_FLOAT_EQ(ScaleCanvas::ratio(), c.ratio);
}

TEST_P(ScaleCanvasTest, AppliesTheRowForTheShapeWhenCreated) {
    const ShapeCase& c = GetParam();
    UseScreen(c.width, c.height);
    // No frame runs between this and the checks, so the row has to be applied while the component
    // is being added.
    CanvasScaler& scaler = MakeScaledCanvas();

    EXPECT_EQ(scaler.referenceResolution, c.resolution);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match);
}

// Each case starts from a wide screen, which has already replaced the authored values with 480 x
// 1500. The unlisted upright shapes expect the authored values back, so the component has to
// remember them from before its first change.
TEST_P(ScaleCanvasTest, AppliesTheRowAgainAfterAResize) {
    const ShapeCase& c = GetParam();
    UseScreen(1920, 1080);
    CanvasScaler& scaler = MakeScaledCanvas();
    // Proves that the wide row was in place, so the later checks can't pass on values left from
    // the start.
    ASSERT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.916f);

    _renderer->SetScreenSize({static_cast<float>(c.width), static_cast<float>(c.height)});
    Engine::RunFrame(1.0 / 60);

    EXPECT_EQ(scaler.referenceResolution, c.resolution);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScaleCanvasTest, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The 1080 x 1920 start gives a ratio of 1.78 and so 800 x 480 with match 0. A size of zero by
// zero has no ratio at all, and the scaler must keep what it had.
TEST(ScaleCanvasEdgeTest, AMinimisedWindowChangesNothing) {
    auto renderer = std::make_shared<NullRenderer>(Vector2{1080, 1920});
    Renderer::SetCurrent(renderer);
    GameObject& object = GameObject::Create("Canvas");
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    object.AddComponent<ScaleCanvas>();

    renderer->SetScreenSize({0, 0});
    Engine::RunFrame(1.0 / 60);

    EXPECT_EQ(scaler.referenceResolution, (Vector2{800, 480}));
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0);
}

TEST(ScaleCanvasEdgeTest, WithoutAScalerItWarnsAndDoesNothing) {
    // The capture has to start before the component is added, because the warning is logged at
    // that moment.
    ScopedLogCapture log;
    GameObject& object = GameObject::Create("Loose");
    ScaleCanvas& scale = object.AddComponent<ScaleCanvas>();

    EXPECT_FALSE(scale.scaler);
    EXPECT_TRUE(log->Contains("ScaleCanvas on 'Loose' has no canvas scaler beside it"));
    // A further frame must also pass without a scaler to write to.
    Engine::RunFrame(1.0 / 60);
}

TEST(ScaleCanvasEdgeTest, StopsFollowingResizesOnceDestroyed) {
    auto renderer = std::make_shared<NullRenderer>(Vector2{1080, 1920});
    Renderer::SetCurrent(renderer);
    GameObject& object = GameObject::Create("Canvas");
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    ScaleCanvas& scale = object.AddComponent<ScaleCanvas>();
    Destroy(scale);
    // This frame separates the destroy from the resize, so the test does not depend on how the two
    // would interact within one frame.
    Engine::RunFrame(1.0 / 60);

    renderer->SetScreenSize({2048, 1536});
    Engine::RunFrame(1.0 / 60);

    // At 2048 x 1536 a component still listening would have set 480 x 1500.
    EXPECT_EQ(scaler.referenceResolution, (Vector2{800, 480}));
}

}  // namespace
