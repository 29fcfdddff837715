// A hint frames a pair the camera can see for two seconds and counts it; with none in sight
// it says so, charges nothing, and suggests turning only a block that can be turned.
#include "core/Hint.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Cube.h"
#include "core/GameBlockTestSupport.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/input/BoxCollider.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;

// Starts a small block in front of a camera, requests hints, and checks which cubes are framed,
// for how long, and what is charged. SolidFamily wraps the build function of each catalogue member
// so that its cubes carry a BoxCollider, and StartSettled waits until the block has assembled. The
// tests then turn the camera, move or remove cubes, or pause play to change the outcome. Results
// are read from the block's hintedCubes, the game's hintsUsed and a counter fed by the HintUsed
// event.
std::shared_ptr<Family> SolidFamily(const std::string& name) {
    auto family = cataloguetest::MakeFamily(name, 16);
    for (auto& member : family->members) {
        auto build = member->build;
        member = std::make_shared<Prefab>(Prefab{member->name, [build](GameObject& root) {
                                                     build(root);
                                                     root.AddComponent<BoxCollider>();
                                                 }});
    }
    return family;
}

class HintTest : public BlockTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the UIManager and registers the probe
        // class, both needed by Start.
        BlockTest::SetUp();
        canvastest::UseScreen({1280, 720});
        cataloguetest::Install({SolidFamily("A"), SolidFamily("B")});
        // The puzzle camera: at the origin, looking along +z at the block.
        camera = &GameObject::Create("Main Camera").AddComponent<Camera>();
        camera->fieldOfView = 60;
        hints = EventSubscription<Game&>(Game::HintUsed, [this](Game&) { ++announced; });
    }
    std::shared_ptr<blocktest::ProbeGame> StartSettled(bool fixed) {
        auto type = Mode(3);
        // Mode returns a copy of the shipped record, so setting the flag here does not reach other
        // tests.
        type->isFixed = fixed;
        auto game = Start(type);
        // At 60 frames a second, 121 frames last just over the 2 second assembleDuration of
        // Standard.
        Frames(121);  // the fly-in
        return game;
    }
    Camera* camera = nullptr;
    int announced = 0;
    // Declared after announced and therefore destroyed before it, since the callback writes to
    // that counter.
    EventSubscription<Game&> hints;
};

TEST_F(HintTest, FramesAVisiblePairForTwoSecondsAndCountsIt) {
    auto game = StartSettled(false);
    ASSERT_EQ(Hint::Request(), Hint::Outcome::shown);
    std::vector<Ref<Cube>> framed = game->gameBlock->hintedCubes();
    ASSERT_EQ(framed.size(), 2u);
    EXPECT_NE(framed[0], framed[1]);
    EXPECT_TRUE(framed[0]->Matches(*framed[1]));
    EXPECT_EQ(game->hintsUsed, 1);
    EXPECT_EQ(announced, 1);
    EXPECT_STREQ(Hint::LastMessage(), "");
    // For two seconds this runs 110 frames, just short of the end. The 12 frames after it bring
    // the total to 122, just past it.
    Frames(static_cast<int>(Hint::kShowSeconds * 60) - 10);
    EXPECT_EQ(game->gameBlock->hintedCubes().size(), 2u);
    Frames(12);
    EXPECT_TRUE(game->gameBlock->hintedCubes().empty());
}

TEST_F(HintTest, RemovingAFramedCubeEndsTheHint) {
    auto game = StartSettled(false);
    ASSERT_EQ(Hint::Request(), Hint::Outcome::shown);
    std::vector<Ref<Cube>> framed = game->gameBlock->hintedCubes();
    game->gameBlock->RemoveSpecificCubes(*framed[0], *framed[1]);
    // Two frames are far less than the display time, so the frames can only have gone because of
    // the removal.
    Frames(2);
    EXPECT_TRUE(game->gameBlock->hintedCubes().empty());
}

// A cube behind two nearer ones shows the centre of its face through the slit between them,
// but the player cannot see it there: the hint passes over it until the slit is wide.
TEST_F(HintTest, PassesOverAFaceSeenOnlyThroughASlit) {
    auto game = StartSettled(false);
    std::vector<Ref<Cube>>& cubes = game->gameBlock->cubes;
    Cube* seen = nullptr;
    Cube* behind = nullptr;
    // Takes the first two matching cubes; setting behind ends both loops.
    for (size_t i = 0; i < cubes.size() && !behind; ++i) {
        for (size_t j = i + 1; j < cubes.size() && !behind; ++j) {
            if (cubes[i]->Matches(*cubes[j])) {
                seen = cubes[i].Get();
                behind = cubes[j].Get();
            }
        }
    }
    ASSERT_NE(behind, nullptr);
    // Two walls of designs that match neither the pair nor each other.
    std::vector<Cube*> walls;
    for (const Ref<Cube>& cube : cubes) {
        // A wall that matched the pair or the other wall would form a visible pair of its own, and
        // the narrow slit would then wrongly yield a hint.
        bool matches = cube->Matches(*seen);
        for (Cube* wall : walls) {
            matches = matches || cube->Matches(*wall);
        }
        if (!matches && walls.size() < 2) {
            walls.push_back(cube.Get());
        }
    }
    ASSERT_EQ(walls.size(), 2u);
    const float size = walls[0]->gameObject().GetComponent<BoxCollider>()->size.x;
    auto place = [](Cube& cube, Vector3 position) {
        // Detaching from the block first makes the scale, rotation and position below world
        // values. With unit scale, the collider width read above is also the width in the world.
        cube.transform().SetParent(nullptr);
        cube.transform().SetLocalScale(Vector3(1));
        cube.transform().SetRotation(QuaternionIdentity());
        cube.transform().SetPosition(position);
    };
    for (const Ref<Cube>& cube : cubes) {
        const bool kept = cube.Get() == seen || cube.Get() == behind || cube.Get() == walls[0] ||
                          cube.Get() == walls[1];
        // Only the pair and the two walls stay active, so no other cube can block the view or
        // offer a match.
        cube->gameObject().SetActive(kept);
    }
    // One cube of the pair stands off to the left in plain view, while the other is straight
    // ahead, one unit further away than the walls.
    place(*seen, {-3, 0, 10});
    place(*behind, {0, 0, 11});
    for (float slit : {0.08f, 0.6f}) {
        // Moving each centre out by half of width plus slit leaves a gap of exactly slit. For a
        // width of 1 and a slit of 0.08, the centres are at -0.54 and 0.54 and the inner edges at
        // -0.04 and 0.04.
        place(*walls[0], {-(size + slit) * 0.5f, 0, 10});
        place(*walls[1], {(size + slit) * 0.5f, 0, 10});
        SCOPED_TRACE(slit);
        if (slit < 0.1f) {
            EXPECT_EQ(Hint::Request(), Hint::Outcome::noPairInSight);
        } else {
            ASSERT_EQ(Hint::Request(), Hint::Outcome::shown);
            std::vector<Ref<Cube>> framed = game->gameBlock->hintedCubes();
            ASSERT_EQ(framed.size(), 2u);
            // The order of the framed cubes is not fixed, so each is looked for in both places.
            EXPECT_TRUE(framed[0] == Ref<Cube>(seen) || framed[1] == Ref<Cube>(seen));
            EXPECT_TRUE(framed[0] == Ref<Cube>(behind) || framed[1] == Ref<Cube>(behind));
        }
    }
}

struct NoPairCase {
    const char* name;
    bool fixed;
    const char* message;
};

class HintWithoutPair : public HintTest, public ::testing::WithParamInterface<NoPairCase> {};

TEST_P(HintWithoutPair, SaysSoAndChargesNothing) {
    auto game = StartSettled(GetParam().fixed);
    // The camera looks away from the block: nothing of it is on screen.
    camera->transform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Hint::Request(), Hint::Outcome::noPairInSight);
    EXPECT_STREQ(Hint::LastMessage(), GetParam().message);
    EXPECT_EQ(game->hintsUsed, 0);
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(game->gameBlock->hintedCubes().empty());
}

INSTANTIATE_TEST_SUITE_P(Rotation, HintWithoutPair,
                         ::testing::Values(NoPairCase{"Free", false, Hint::kNoPairTurnText},
                                           NoPairCase{"Fixed", true, Hint::kNoPairFixedText}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintTest, NothingHappensOutsidePlay) {
    auto game = StartSettled(false);
    UIManager::SetState(UIManager::State::gamePaused);
    // The camera still faces the settled block, so the paused state alone makes the hint
    // unavailable.
    Frames(1);
    EXPECT_EQ(Hint::Request(), Hint::Outcome::unavailable);
    EXPECT_EQ(game->hintsUsed, 0);
}

}  // namespace
