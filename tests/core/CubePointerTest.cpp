// Taps on a shipped cube through the whole pointer path: press, move, release.
#include <gtest/gtest.h>

#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/ScenePointer.h"
#include "ui/UIManager.h"

namespace {

using canvastest::Frame;

// One release point for a press at (400, 300), with the number of click events expected for that
// cube.
struct PathCase {
    const char* name;
    Vector2 release;
    int clicks;
};

class CubePointerPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(CubePointerPath, ReleaseCloserThanFiftyPixelsClicks) {
    canvastest::UseScreen({800, 600});
    // Rays straight into the screen: window x right, window y down becomes world y up.
    ScenePointer::SetRaySource([](Vector2 p, Ray& ray) {
        ray = {{p.x - 400, 300 - p.y, -500}, {0, 0, 1}};
        return true;
    });
    GameObject::Create("UIManager").AddComponent<UIManager>();
    UIManager::SetState(UIManager::State::gameInProgress);
    auto collection = CubesCollection::Instance();
    ASSERT_NE(collection, nullptr);
    Transform& holder = GameObject::Create("Holder").transform();
    // The collider reaches 138 pixels to each side of the press, so releases at 449 and 450 are
    // both still over the cube and only the distance rule can tell them apart.
    holder.SetLocalScale({300, 300, 300});  // the collider covers window x 262..538
    Cube* cube = collection->ActivateSingleCube(0, holder);
    ASSERT_NE(cube, nullptr);
    Frame();
    int clicks = 0;
    // Compares addresses, so a click reported for some other cube would not be counted.
    Cube::OnClicked.Subscribe([&](Cube& tapped) { clicks += &tapped == cube ? 1 : 0; });

    // Press, move and release each get a frame of their own, so the pointer code handles them as
    // separate steps of one gesture.
    Input::InjectPointerDown({400, 300});
    Frame();
    Input::InjectPointerMove(GetParam().release);
    Frame();
    Input::InjectPointerUp(GetParam().release);
    Frame();
    EXPECT_EQ(clicks, GetParam().clicks);
}

// The limit is exclusive: 449 - 400 = 49 pixels clicks, while exactly 50 does not. The last case
// is 300 pixels away and also beyond the collider's edge at 538.
INSTANTIATE_TEST_SUITE_P(Releases, CubePointerPath,
                         ::testing::Values(PathCase{"OnThePress", {400, 300}, 1},
                                           PathCase{"FortyNineAway", {449, 300}, 1},
                                           PathCase{"FiftyAway", {450, 300}, 0},
                                           PathCase{"OffTheCube", {700, 300}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
