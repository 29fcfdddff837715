// The spinner under the player's reduced motion: it turns with motion on, and stands still,
// facing the way it was put, once reduced motion is chosen (also mid-turn).
#include "collection/Rotater.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/ComfortSettings.h"

namespace {

TEST(RotaterTest, TurnsUntilReducedMotionThenStandsAsItWasPut) {
    GameObject& object = GameObject::Create("Display");
    const Quaternion put = QuaternionFromEuler({0, 0, 10});
    object.transform().SetLocalRotation(put);
    object.AddComponent<Rotater>();
    for (int frame = 0; frame < 10; ++frame) {
        Engine::RunFrame(1.0 / 60);
    }
    EXPECT_NE(object.transform().localRotation(), put) << "it turns with motion on";
    EXPECT_EQ(FrameDemand::SecondsUntilDue(), 0) << "a waiting window keeps drawing the turn";
    ComfortSettings::SetReducedMotion(true);
    for (int frame = 0; frame < 10; ++frame) {
        Engine::RunFrame(1.0 / 60);
        EXPECT_EQ(object.transform().localRotation(), put) << "frame " << frame;
    }
}

}  // namespace
