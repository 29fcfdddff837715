// The block is framed in the part of the window the in-game interface leaves free.
#include "core/ViewFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/CanvasTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Screen.h"

namespace {

using ViewFit::Area;

struct FreeCase {
    const char* name;
    Vector2 window;
    std::vector<Area> parts;
    Area expected;
};

class FreeAreas : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FreeAreas, KeepClearOfTheParts) {
    const FreeCase& c = GetParam();
    const Area area = ViewFit::FreeAreaAround(c.window, c.parts);
    EXPECT_EQ(area.min, c.expected.min);
    EXPECT_EQ(area.max, c.expected.max);
}

// The in-game menu's pieces at 500 × 900 and 1280 × 720: the panel at the top left, the info
// and pause buttons at the top right, the hint button and the slider at the bottom right.
INSTANTIATE_TEST_SUITE_P(
    Windows, FreeAreas,
    ::testing::Values(
        FreeCase{"NothingShown", {800, 600}, {}, {{0, 0}, {800, 600}}},
        FreeCase{"UprightBandBetweenTopAndBottom",
                 {500, 900},
                 {{{20, 20}, {300, 285}},
                  {{320, 15}, {470, 85}},
                  {{400, 730}, {470, 800}},
                  {{95, 820}, {345, 865}}},
                 {{0, 285}, {500, 730}}},
        FreeCase{"WideColumnBetweenLeftAndRight",
                 {1280, 720},
                 {{{16, 16}, {236, 225}},
                  {{1138, 12}, {1256, 68}},
                  {{1200, 585}, {1255, 640}},
                  {{958, 660}, {1158, 692}}},
                 {{236, 0}, {958, 720}}},
        // A picture at the left edge, across the middle, narrows the band from
        // the left rather than ending it.
        FreeCase{"UprightBandNarrowedByASidePicture",
                 {500, 900},
                 {{{20, 20}, {300, 285}}, {{25, 390}, {140, 505}}, {{400, 730}, {470, 800}}},
                 {{140, 285}, {500, 730}}}),
    [](const auto& info) { return std::string(info.param.name); });

class ViewFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvastest::UseScreen({1000, 1000});
        camera = &GameObject::Create("Camera").AddComponent<Camera>();
        camera->fieldOfView = 60;
    }
    Camera* camera = nullptr;
};

TEST_F(ViewFitTest, ASphereFitsTheWholeWindowAtTwiceItsRadiusForSixtyDegrees) {
    const ViewFit::Placement fit = ViewFit::Fit(*camera, {{0, 0}, {1000, 1000}}, 1.5f);
    EXPECT_NEAR(fit.fitDepth, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(fit.shift.x, 0);
    EXPECT_FLOAT_EQ(fit.shift.y, 0);
}

TEST_F(ViewFitTest, AHalfWindowCentresTheBlockOnItsHalfAndFitsItSmaller) {
    // The right half: its centre is a quarter window right of the middle, and its shorter
    // side is half the window's.
    const ViewFit::Placement fit = ViewFit::Fit(*camera, {{500, 0}, {1000, 1000}}, 1);
    const float tanHalf = std::tan(glm::radians(30.0f));
    EXPECT_NEAR(fit.shift.x, tanHalf * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(fit.shift.y, 0);
    const float m = tanHalf * 0.5f;
    EXPECT_NEAR(fit.fitDepth, std::sqrt(1 + 1 / (m * m)), 1e-3f);
    // What lies above the middle moves up (y up in the world, down in the window).
    EXPECT_GT(ViewFit::Fit(*camera, {{0, 0}, {1000, 400}}, 1).shift.y, 0);
}

TEST_F(ViewFitTest, AboveABannersStripTheBlockIsFramedInTheViewLeft) {
    // The camera draws into the 800 pixels above a 200-pixel strip: that view, whole, frames
    // the sphere as a full window of 800 would, centred on it.
    Screen::SetBottomInset(200);
    const ViewFit::Placement fit = ViewFit::Fit(*camera, {{0, 0}, {1000, 800}}, 1.5f);
    EXPECT_NEAR(fit.fitDepth, 3.0f, 1e-4f);
    EXPECT_NEAR(fit.shift.x, 0, 1e-6f);
    EXPECT_NEAR(fit.shift.y, 0, 1e-6f);
    Screen::SetBottomInset(0);
}

TEST_F(ViewFitTest, AnEmptyAreaFramesNothing) {
    const ViewFit::Placement fit = ViewFit::Fit(*camera, {{300, 300}, {300, 600}}, 1);
    EXPECT_FLOAT_EQ(fit.fitDepth, 0);
}

}  // namespace
