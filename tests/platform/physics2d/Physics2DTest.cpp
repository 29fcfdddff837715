// The 2D physics layer: bodies moving their objects, trigger reports, filters, activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace {

// Frames and physics steps do not match one to one. A frame lasts 1/60 s and a step 0.02 s, so one
// frame completes no step, two frames (0.033 s) complete one, and 60 frames complete 50.
void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    }
}

/// Writes "receiver<-other" for every report, and can react to it.
class Recorder : public Component, public ITriggerHandler2D {
public:
    // Not owned. Make points it at the test's vector before a frame runs, and the handler uses it
    // without a null check.
    std::vector<std::string>* log = nullptr;
    // What the handler does after logging, so that tests can change the pair in the middle of a
    // report.
    enum class Reaction {
        None,
        DeactivateOther,
        DestroyOther,
        DeactivateSelf
    } reaction = Reaction::None;

    void OnTriggerEnter2D(Collider2D& other) override {
        // Logged before the reaction, so the report counts even if the reaction switches this
        // object off.
        log->push_back(name() + "<-" + other.name());
        switch (reaction) {
            case Reaction::DeactivateOther:
                other.gameObject().SetActive(false);
                break;
            case Reaction::DestroyOther:
                Destroy(other.gameObject());
                break;
            case Reaction::DeactivateSelf:
                gameObject().SetActive(false);
                break;
            case Reaction::None:
                break;
        }
    }
};

// Borrowed pointers to one object's parts, not to be used once the object is destroyed. body is
// null for a Static object, which gets a collider but no Rigidbody2D.
struct Thing {
    GameObject* object;
    Rigidbody2D* body;
    BoxCollider2D* collider;
    Recorder* recorder;
};

// The defaults give a dynamic trigger in category 1 that accepts all categories, so two such
// objects report as soon as they overlap. The box is 50 wide and centred on the position: at x =
// 20 it covers -5 to 45 and overlaps one at 0, which covers -25 to 25.
Thing Make(const std::string& name, Vector2 at, std::vector<std::string>& log,
           RigidbodyType2D type = RigidbodyType2D::Dynamic, bool trigger = true,
           uint16_t category = 1, uint16_t mask = 0xFFFF) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition({at.x, at.y, 0});
    Rigidbody2D* body = nullptr;
    if (type != RigidbodyType2D::Static) {
        body = &go.AddComponent<Rigidbody2D>();
        body->SetBodyType(type);
        // Without gravity a dynamic body stays where it was put unless a test gives it a velocity,
        // so the expected positions and overlaps hold.
        body->SetGravityScale(0);
    }
    auto& collider = go.AddComponent<BoxCollider2D>();
    collider.size = {50, 50};
    collider.isTrigger = trigger;
    collider.categoryBits = category;
    collider.maskBits = mask;
    auto& recorder = go.AddComponent<Recorder>();
    recorder.log = &log;
    return {&go, body, &collider, &recorder};
}

TEST(Physics2DTest, AVelocityMovesTheObjectInWorldUnitsPerSecond) {
    std::vector<std::string> log;
    Thing shot = Make("Shot", {0, 0}, log);
    shot.body->SetVelocity({300, -120});
    Frames(60);  // one second of game time: 50 steps of 0.02 s
    Vector3 p = shot.object->transform().position();
    EXPECT_NEAR(p.x, 300, 1);
    EXPECT_NEAR(p.y, -120, 1);
    EXPECT_EQ(Physics2D::stepCount(), 50);
    EXPECT_NEAR(shot.body->velocity().x, 300, 1e-3);
}

TEST(Physics2DTest, ALaunchAddsItsVelocityOnce) {
    std::vector<std::string> log;
    Thing rock = Make("Rock", {0, 0}, log);
    rock.body->SetVelocity({0, 50});
    // The launch adds to the velocity already set: (0, 50) plus (100, 0) is (100, 50). Checking
    // after many steps shows that it is not added again on each one.
    rock.body->Launch({100, 0});
    Frames(30);
    EXPECT_NEAR(rock.body->velocity().x, 100, 1e-3);
    EXPECT_NEAR(rock.body->velocity().y, 50, 1e-3);
}

TEST(Physics2DTest, FacingFollowsTheBodysTurn) {
    std::vector<std::string> log;
    Thing rock = Make("Rock", {0, 0}, log);
    // 90 degrees per second for one second is a quarter turn, after which the object's right side
    // points along +y.
    rock.body->SetAngularVelocity(90);
    Frames(60);
    EXPECT_NEAR(rock.object->transform().eulerAngles().z, 90, 0.5);
    EXPECT_NEAR(rock.object->transform().right().y, 1, 1e-2);
}

// The coroutine keeps both raw pointers across its wait, so the body and the vector must live
// until it resumes.
Routine StepProbe(Rigidbody2D* body, std::vector<float>* seen) {
    float before = body->position().x;
    co_await NextPhysicsStep{};
    seen->push_back(body->position().x - before);
}

TEST(Physics2DTest, APhysicsStepWaitResumesAfterARealStep) {
    std::vector<std::string> log;
    Thing rock = Make("Rock", {0, 0}, log);
    rock.body->SetVelocity({100, 0});
    std::vector<float> moved;
    rock.recorder->StartCoroutine(StepProbe(rock.body, &moved));
    Frames(1);  // 1/60 s: not yet a whole 0.02 s step
    EXPECT_TRUE(moved.empty());
    Frames(1);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0], 2, 1e-3);  // 100 units/s over one 0.02 s step
}

struct PairCase {
    const char* name;
    RigidbodyType2D a, b;
    bool triggerA, triggerB;
    // Category says what an object is, and mask says which categories it accepts. A contact needs
    // both sides to agree: categories 2 and 4 with masks 4 and 2 pass both ways. With B's mask at
    // 0xFFFF & ~2, A's category 2 gives 0, so nothing is reported even though A accepts B.
    uint16_t categoryA, maskA, categoryB, maskB;
    int reports;  // reports in all (each object of a contact hears once)
};

// In these cases a report needs at least one Dynamic object, at least one trigger, and masks that
// let the pair meet. One trigger is enough for both objects to hear, so the count is 2 or 0.
const PairCase kPairs[] = {
    {"DynamicTriggerMeetsDynamic", RigidbodyType2D::Dynamic, RigidbodyType2D::Dynamic, true, false,
     1, 0xFFFF, 1, 0xFFFF, 2},
    {"TwoDynamicTriggers", RigidbodyType2D::Dynamic, RigidbodyType2D::Dynamic, true, true, 1,
     0xFFFF, 1, 0xFFFF, 2},
    {"DynamicTriggerMeetsStatic", RigidbodyType2D::Dynamic, RigidbodyType2D::Static, true, false, 1,
     0xFFFF, 1, 0xFFFF, 2},
    {"KinematicMeetsKinematicNever", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic, true,
     true, 1, 0xFFFF, 1, 0xFFFF, 0},
    {"KinematicMeetsStaticNever", RigidbodyType2D::Kinematic, RigidbodyType2D::Static, true, true,
     1, 0xFFFF, 1, 0xFFFF, 0},
    {"SolidShapesPushAndReportNothing", RigidbodyType2D::Dynamic, RigidbodyType2D::Dynamic, false,
     false, 1, 0xFFFF, 1, 0xFFFF, 0},
    {"SameKindMaskedOut", RigidbodyType2D::Dynamic, RigidbodyType2D::Dynamic, true, true, 2,
     0xFFFF & ~2, 2, 0xFFFF & ~2, 0},
    {"OneSideMasksTheOtherOut", RigidbodyType2D::Dynamic, RigidbodyType2D::Dynamic, true, true, 2,
     0xFFFF, 4, 0xFFFF & ~2, 0},
    {"DifferentKindsBothAllowed", RigidbodyType2D::Dynamic, RigidbodyType2D::Dynamic, true, true, 2,
     4, 4, 2, 2},
};

class PairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairTest, OverlapsReportOncePerContactToEachObject) {
    const PairCase& c = GetParam();
    std::vector<std::string> log;
    Make("A", {0, 0}, log, c.a, c.triggerA, c.categoryA, c.maskA);
    Make("B", {20, 0}, log, c.b, c.triggerB, c.categoryB, c.maskB);
    Frames(30);  // the overlap lasts: still one report each
    // Stops the test on a wrong count, since the code below indexes both entries.
    ASSERT_EQ(static_cast<int>(log.size()), c.reports);
    if (c.reports == 2) {
        // The order of the two reports is not fixed. The entry that does not start with A must be
        // "B<-A", and "A<-B" may stand in either place.
        EXPECT_EQ(log[0].substr(0, 1) == "A" ? log[1] : log[0], "B<-A");
        EXPECT_TRUE(log[0] == "A<-B" || log[1] == "A<-B");
    }
}

INSTANTIATE_TEST_SUITE_P(Physics2D, PairTest, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Physics2DTest, ASwitchedOffObjectLeavesTheWorldAndMeetsAgainWhenBackOn) {
    std::vector<std::string> log;
    Thing a = Make("A", {0, 0}, log);
    Thing b = Make("B", {20, 0}, log);
    Frames(2);
    ASSERT_EQ(log.size(), 2u);
    b.object->SetActive(false);
    // Switching off acts at once, with no frame in between: the body still exists but no longer
    // counts as enabled.
    EXPECT_FALSE(b.body->simulated());
    EXPECT_EQ(Physics2D::enabledBodyCount(), 1);
    Frames(5);
    EXPECT_EQ(log.size(), 2u);
    // Coming back starts a new contact although neither object has moved, so each side hears again
    // and 2 reports become 4.
    b.object->SetActive(true);
    Frames(2);
    EXPECT_EQ(log.size(), 4u);
    (void)a;
}

TEST(Physics2DTest, MovingAnObjectByCodeTeleportsItsBody) {
    std::vector<std::string> log;
    Make("A", {0, 0}, log);
    Thing b = Make("B", {500, 0}, log);
    Frames(5);
    EXPECT_TRUE(log.empty());
    // Only the transform is written here. The body must pick up the new place by the next step,
    // where the boxes overlap because 30 is less than their width of 50.
    b.object->transform().SetPosition({30, 10, 0});
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_NEAR(b.body->position().x, 30, 1e-3);
}

TEST(Physics2DTest, ShapesFollowTheObjectsScale) {
    std::vector<std::string> log;
    Make("A", {0, 0}, log);
    Thing b = Make("B", {100, 0}, log);  // 50-wide boxes 100 apart: no overlap
    Frames(3);
    EXPECT_TRUE(log.empty());
    // A's right side is also at x = 25, so the boxes only just touch, and the test expects that to
    // count as an overlap.
    b.object->transform().SetLocalScale({3, 3, 1});  // now 150 wide, reaching to x = 25
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST(Physics2DTest, ABodyTypeSwitchChangesWhatItMeets) {
    std::vector<std::string> log;
    Make("Ground", {0, 0}, log, RigidbodyType2D::Static);
    Thing rock = Make("Rock", {20, 0}, log, RigidbodyType2D::Kinematic);
    Frames(3);
    EXPECT_TRUE(log.empty());
    // The objects overlap from the start, but Kinematic and Static do not meet. Three frames leave
    // 0.01 s over after two steps, so the single frame that follows completes the step that finds
    // the new contact.
    rock.body->SetBodyType(RigidbodyType2D::Dynamic);
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST(Physics2DTest, DestroyingTheOtherInAReportIsSafe) {
    std::vector<std::string> log;
    Thing a = Make("A", {0, 0}, log);
    Make("B", {20, 0}, log);
    a.recorder->reaction = Recorder::Reaction::DestroyOther;
    Frames(2);
    // Destruction waits for the end of the frame, so both sides still hear the contact.
    EXPECT_EQ(log.size(), 2u);
    // B is gone by now, so no further report arrives and A's body is the only one left.
    Frames(3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(Physics2D::bodyCount(), 1);
}

TEST(Physics2DTest, ADeactivatedOtherDoesNotHearItsReport) {
    std::vector<std::string> log;
    Thing a = Make("A", {0, 0}, log);
    Thing b = Make("B", {20, 0}, log);
    // Both get the reaction because either of them may be the first to hear.
    a.recorder->reaction = Recorder::Reaction::DeactivateOther;
    b.recorder->reaction = Recorder::Reaction::DeactivateOther;
    Frames(2);
    // The first to hear switches the other off, so exactly one report is heard.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(a.object->activeSelf() != b.object->activeSelf());
}

TEST(Physics2DTest, DestroyingObjectsFreesTheirBodies) {
    std::vector<std::string> log;
    Thing a = Make("A", {0, 0}, log);
    // A Static object has no Rigidbody2D, yet its collider still counts as a body, hence the 2
    // below.
    Make("B", {300, 0}, log, RigidbodyType2D::Static);
    EXPECT_EQ(Physics2D::bodyCount(), 2);
    Destroy(*a.object);
    // Destruction waits for the end of a frame, so the count drops only after one has run.
    Frames(1);
    EXPECT_EQ(Physics2D::bodyCount(), 1);
}

TEST(Physics2DTest, TheWorldGoesWithAClassWideResetWhileObjectsStand) {
    std::vector<std::string> log;
    Thing a = Make("A", {0, 0}, log);
    a.body->SetVelocity({10, 0});
    Frames(2);
    // The pointers in a must not be used after this. The objects made next show that a new world
    // is set up on demand.
    Engine::ResetAll();  // destroys the scene's objects and then the world
    EXPECT_EQ(Physics2D::bodyCount(), 0);
    Thing b = Make("B", {0, 0}, log);
    Frames(2);
    EXPECT_EQ(Physics2D::bodyCount(), 1);
    (void)b;
}

}  // namespace
