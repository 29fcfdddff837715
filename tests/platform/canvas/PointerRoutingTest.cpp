// The interface takes presses before the 3D scene: a press on a button never reaches the cube
// behind it, and pan gestures can be told to ignore such presses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "platform/canvas/EventSystem.h"
#include "platform/input/BoxCollider.h"
#include "platform/input/IScenePointerHandler.h"
#include "platform/input/PanRecognizer.h"
#include "platform/input/ScenePointer.h"
#include "platform/input/TouchGestures.h"

using namespace canvastest;

namespace {

/// Counts what a cube hears.
class CubeEars : public Component, public IScenePointerHandler {
public:
    // The log is kept by reference, so it has to outlive the component; the fixture passes its own
    // cubeLog.
    explicit CubeEars(std::vector<std::string>& log) : _log(log) {}
    void OnMouseDown(const PointerEvent&) override { _log.push_back("Down"); }
    void OnMouseUp(const PointerEvent&) override { _log.push_back("Up"); }
    void OnMouseUpAsButton(const PointerEvent&) override { _log.push_back("Click"); }

private:
    std::vector<std::string>& _log;
};

class PointerRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseScreen({800, 600});
        // Rays straight into the screen: window x right, window y down becomes world y up.
        ScenePointer::SetRaySource([](Vector2 p, Ray& ray) {
            // The window's centre (400, 300) becomes world (0, 0), and one pixel is one world
            // unit. A press at (440, 300) starts its ray at (40, 0, -500) and runs along +z.
            ray = {{p.x - 400, 300 - p.y, -500}, {0, 0, 1}};
            return true;
        });
        GameObject& cube = GameObject::Create("Cube");
        // With one unit per pixel, an unscaled cube would be too small a target for the points
        // used in these tests.
        cube.transform().SetLocalScale({100, 100, 100});
        cube.AddComponent<BoxCollider>();
        cube.AddComponent<CubeEars>(cubeLog);
        // The canvas starts without elements, so on its own it must not keep a press from the
        // cube.
        canvas = &MakeCanvas("Hud");
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> cubeLog;
};

TEST_F(PointerRoutingTest, APressOnTheCubeReachesIt) {
    Tap({400, 300});
    EXPECT_EQ(cubeLog, (std::vector<std::string>{"Down", "Up", "Click"}));
}

// The button covers x 380 to 420. The first press starts on it and is released at 440, which
// clicks nothing, and the cube must not hear that release either. The one click comes from the tap
// that follows.
TEST_F(PointerRoutingTest, APressOnAButtonDoesNotReachTheCubeBehindIt) {
    Button& button = MakeButton("Pause", canvas->transform(), {0, 0}, {40, 40});
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });

    Input::InjectPointerDown({400, 300});
    // Each injected event gets a frame of its own, so the press has been handled before the query
    // and before the move.
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    Input::InjectPointerMove({440, 300});  // off the button, over the cube
    Frame();
    Input::InjectPointerUp({440, 300});
    Frame();
    Tap({400, 300});

    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(cubeLog.empty());
}

// The button covers x 440 to 480, so the press at 400 belongs to the cube and the release at 460
// lies over the button. The cube still gets its Up, but no Click, since the pointer was let go
// elsewhere.
TEST_F(PointerRoutingTest, AReleaseOverAButtonStillEndsThePressOnTheCube) {
    MakeButton("Pause", canvas->transform(), {60, 0}, {40, 40});

    Input::InjectPointerDown({400, 300});
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
    Input::InjectPointerUp({460, 300});
    Frame();

    EXPECT_EQ(cubeLog, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(PointerRoutingTest, APanCanIgnorePressesThatStartOnTheInterface) {
    MakeButton("Pause", canvas->transform(), {0, 0}, {40, 40});
    auto everywhere = std::make_shared<PanRecognizer>(0.5f);
    auto sceneOnly = std::make_shared<PanRecognizer>(0.5f);
    // The only difference between the two recognizers, so it alone accounts for the different
    // counts.
    sceneOnly->ignoresPointersOverUi = true;
    int everywhereReports = 0;
    int sceneOnlyReports = 0;
    everywhere->gestureRecognized.Subscribe([&](PanRecognizer&) { ++everywhereReports; });
    sceneOnly->gestureRecognized.Subscribe([&](PanRecognizer&) { ++sceneOnlyReports; });
    TouchGestures::AddRecognizer(everywhere);
    TouchGestures::AddRecognizer(sceneOnly);

    // Both drags move 50 pixels to the right. Each gives one report to the unrestricted
    // recognizer, and only the one from (200, 100) counts for the other.
    for (Vector2 from : {Vector2{400, 300}, Vector2{200, 100}}) {  // on the button, then not
        Input::InjectPointerDown(from);
        Frame();
        Input::InjectPointerMove(from + Vector2{50, 0});
        Frame();
        Input::InjectPointerUp(from + Vector2{50, 0});
        Frame();
    }

    EXPECT_EQ(everywhereReports, 2);
    EXPECT_EQ(sceneOnlyReports, 1);
}

}  // namespace
