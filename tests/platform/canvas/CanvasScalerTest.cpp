// The canvas scaler's factor: the reference resolution fitted to the window by the match blend.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/engine/Log.h"

using namespace canvastest;

namespace {

// `window` is handed straight to ScaleFactorFor, so these cases need no renderer or screen.
struct ScaleCase {
    const char* name;
    CanvasScaler::ScaleMode mode;
    Vector2 reference;
    float match;
    Vector2 window;
    float expected;
};

const ScaleCase kScaleCases[] = {
    {"SameSize", CanvasScaler::ScaleMode::ScaleWithScreenSize, {800, 600}, 0, {800, 600}, 1},
    {"TwiceBoth", CanvasScaler::ScaleMode::ScaleWithScreenSize, {800, 600}, 0, {1600, 1200}, 2},
    {"WideMatchWidth", CanvasScaler::ScaleMode::ScaleWithScreenSize, {800, 600}, 0, {1600, 600}, 2},
    {"WideMatchHeight",
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     {800, 600},
     1,
     {1600, 600},
     1},
    {"WideMatchHalfway",
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     {800, 600},
     0.5f,
     {1600, 600},
     1.41421356f},
    {"PhoneUpright",
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     {800, 480},
     0,
     {1080, 1920},
     1.35f},
    {"TabletLandscape",
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     {480, 1500},
     0.897f,
     {2048, 1536},
     1.18614614f},
    {"MatchAboveOneIsOne",
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     {800, 600},
     2,
     {1600, 600},
     1},
    {"MatchBelowZeroIsZero",
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     {800, 600},
     -1,
     {1600, 600},
     2},
    {"ConstantPixelSize",
     CanvasScaler::ScaleMode::ConstantPixelSize,
     {800, 600},
     0,
     {1600, 1200},
     1},
};

class ScaleFactorTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleFactorTest, BlendsTheWidthAndHeightRatios) {
    const ScaleCase& c = GetParam();
    GameObject& object = GameObject::Create("Canvas");
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = c.mode;
    scaler.referenceResolution = c.reference;
    scaler.matchWidthOrHeight = c.match;

    // Compares within a few float steps, as a blended factor such as 1.41421356 is rounded.
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(c.window), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleFactorTest, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScalerTest, ScalesEveryElementOfItsCanvas) {
    UseScreen({1600, 1200});
    Canvas& canvas = MakeCanvas("Canvas");
    CanvasScaler& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    // The match is left at its default, which cannot matter here: both ratios are 2, so any blend
    // of them is 2.
    scaler.referenceResolution = {800, 600};
    RectTransform& box = MakeElement("Box", canvas.transform(), {100, 0}, {100, 50});
    // No frame runs in this test, so layout is brought up to date by hand before the sizes are
    // read.
    CanvasSystem::UpdateLayout();

    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);
    EXPECT_EQ(canvas.CanvasSize(), (Vector2{800, 600}));
    // In canvas units the box is centred at (400 + 100, 300) and covers 450..550 x 275..325;
    // doubled, that starts at (900, 550) and measures 200 x 100.
    EXPECT_EQ(box.WindowRect(), (Rect{900, 550, 200, 100}));
}

TEST(CanvasScalerTest, AReferenceWithoutSizeScalesByOneAndWarnsOnce) {
    // Has to exist before the first ScaleFactorFor call, or the warning would go uncounted.
    ScopedLogCapture log;
    GameObject& object = GameObject::Create("Menu Canvas");
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    // One zero side is enough to drop the whole reference, though the height alone would give 1200
    // / 600 = 2.
    scaler.referenceResolution = {0, 600};

    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({1600, 1200}), 1);
    // The same call again: the factor stays 1, but the log count below must not rise to 2.
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({1600, 1200}), 1);
    EXPECT_EQ(log->Count("Canvas scaler on 'Menu Canvas' has a reference resolution without a "
                         "size; using scale 1"),
              1);
}

}  // namespace
