/*
 * Checks how particle systems emit, age, move and die. Most tests build a system through Burst,
 * start it with Play, which emits the burst at once, and then run engine frames of 1/60 s or call
 * Simulate with a single large step. Lifetimes and durations are chosen so that the number of
 * living pieces after a given frame can be worked out by hand. A system counts as alive while it
 * is playing, while a piece lives or, by default, while a child system is alive.
 */
#include "platform/gfx/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::RunFrame(kFrame);
    }
}

// A burst of fixed lifetime, so the frame it dies on is known.
ParticleSystem& Burst(int count, float lifetime, float duration) {
    auto& system = GameObject::Create("Burst").AddComponent<ParticleSystem>();
    system.burstCount = count;
    // The two values are the ends of a range; making them equal takes the chance out of the
    // lifetime. Other ranges keep their defaults unless a test sets them.
    system.startLifetime = {lifetime, lifetime};
    system.duration = duration;
    return system;
}

TEST(ParticleSystemTest, IsDeadUntilPlayed) {
    ParticleSystem& system = Burst(10, 0.5f, 0.25f);
    RunFrames(3);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(system.particleCount(), 0);
}

struct AliveCase {
    const char* name;
    int frames;  // frames run after Play
    bool playing;
    int count;
};

class ParticleLifeTest : public testing::TestWithParam<AliveCase> {};

// 20 pieces living 0.5 s (30 frames) from a play of 0.25 s (15 frames).
TEST_P(ParticleLifeTest, LivesWhileEmittingOrAnyPieceLives) {
    const AliveCase& c = GetParam();
    ParticleSystem& system = Burst(20, 0.5f, 0.25f);
    system.Play();
    RunFrames(c.frames);
    EXPECT_EQ(system.isPlaying(), c.playing);
    EXPECT_EQ(system.particleCount(), c.count);
    EXPECT_EQ(system.IsAlive(), c.playing || c.count > 0);
}

// The frame counts stay clear of the exact limits of 15 and 30, where the rounding of summed steps
// could tip the result. For example 14 / 60 = 0.233 s is still within the play of 0.25 s, and 31 /
// 60 = 0.517 s is past the life of 0.5 s.
INSTANTIATE_TEST_SUITE_P(Frames, ParticleLifeTest,
                         testing::Values(AliveCase{"JustPlayed", 0, true, 20},
                                         AliveCase{"Emitting", 14, true, 20},
                                         AliveCase{"DoneEmitting", 16, false, 20},
                                         AliveCase{"LastFrameOfLife", 29, false, 20},
                                         AliveCase{"Dead", 31, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystemTest, PiecesFallFadeAndGrowAsSet) {
    ParticleSystem& system = Burst(1, 1.0f, 0.1f);
    // With no start speed and no radius the piece begins at rest at the origin, so gravity alone
    // moves it.
    system.startSpeed = {0, 0};
    system.shapeRadius = 0;
    system.startSize = {0.5f, 0.5f};
    system.endSizeFactor = 3;
    system.gravityModifier = 1;
    system.Play();
    system.Simulate(0.5f);
    ASSERT_EQ(system.particleCount(), 1);
    const auto& piece = system.particles()[0];
    // v = -9.81 * 0.5 after one step; moved by v * 0.5.
    EXPECT_FLOAT_EQ(piece.velocity.y, -4.905f);
    EXPECT_FLOAT_EQ(piece.position.y, -2.4525f);
    // Half the life has passed, so alpha has dropped from 1 to 0.5. Size is halfway from 0.5 to
    // 0.5 * 3 = 1.5, which is 1.0.
    EXPECT_FLOAT_EQ(piece.color.a, 0.5f);
    EXPECT_FLOAT_EQ(piece.size, 1.0f);
}

TEST(ParticleSystemTest, EachPieceShowsOneCellOfTheTexture) {
    ParticleSystem& system = Burst(50, 1, 1);
    system.pieceColumns = 4;
    system.pieceRows = 2;
    system.Play();
    for (const auto& piece : system.particles()) {
        // In uvRect z and w are the size of a cell, 1 / 4 and 1 / 2 of the texture. Dividing x and
        // y by them must give whole numbers, or a piece would show parts of two cells.
        EXPECT_FLOAT_EQ(piece.uvRect.z, 0.25f);
        EXPECT_FLOAT_EQ(piece.uvRect.w, 0.5f);
        float column = piece.uvRect.x / 0.25f;
        float row = piece.uvRect.y / 0.5f;
        EXPECT_FLOAT_EQ(column, std::round(column));
        EXPECT_FLOAT_EQ(row, std::round(row));
        EXPECT_LT(column, 4);
        EXPECT_LT(row, 2);
    }
}

TEST(ParticleSystemTest, RateEmitsOverTheDurationOnly) {
    // 30.5 frames of emission: thirty whole frames, and half a piece owed that never comes.
    ParticleSystem& system = Burst(0, 10, 0.508f);
    // The burst is empty, so the rate alone makes pieces. Over the play that is 0.508 * 60 =
    // 30.48, of which 30 are emitted. The life of 10 s keeps them all in the count at the end.
    system.rateOverTime = 60;  // one a frame
    system.Play();
    RunFrames(60);
    EXPECT_EQ(system.particleCount(), 30);
}

TEST(ParticleSystemTest, LoopingKeepsBurstingAndStopLetsPiecesFinish) {
    ParticleSystem& system = Burst(5, 0.2f, 0.25f);
    system.loop = true;
    system.Play();
    RunFrames(61);  // bursts at 0, 0.25, 0.5, 0.75, 1.0 s: the last five pieces are alive
    EXPECT_TRUE(system.isPlaying());
    // After 61 frames, about 1.017 s, the burst of 0.75 s has died at 0.95 s and that of 1.0 s
    // lives until 1.2 s.
    EXPECT_EQ(system.particleCount(), 5);
    system.Stop();
    EXPECT_TRUE(system.IsAlive());
    // Thirteen frames are about 0.217 s, longer than a whole life of 0.2 s, so the last pieces are
    // gone however young they were at the stop.
    RunFrames(13);
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystemTest, StopWithClearEndsAtOnce) {
    ParticleSystem& system = Burst(5, 1, 1);
    system.Play();
    // With true the living pieces are removed too, so the system is dead without another frame.
    system.Stop(true);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(system.particleCount(), 0);
}

TEST(ParticleSystemTest, EmissionStopsAtMaxParticles) {
    ParticleSystem& system = Burst(30, 1, 1);
    system.maxParticles = 12;
    system.Play();
    // The burst of 30 has already filled the limit of 12, so the 5 asked for here add nothing.
    system.Emit(5);
    EXPECT_EQ(system.particleCount(), 12);
}

TEST(ParticleSystemTest, AChildStillAliveKeepsTheParentAlive) {
    ParticleSystem& parent = Burst(1, 0.1f, 0.1f);
    GameObject& childObject = GameObject::Create("Sparks", &parent.transform());
    auto& child = childObject.AddComponent<ParticleSystem>();
    child.burstCount = 1;
    child.startLifetime = {1, 1};
    child.duration = 0.1f;
    parent.Play();
    child.Play();
    RunFrames(30);
    // After 0.5 s the parent's own piece of 0.1 s is dead while the child's lives for 1 s. Passing
    // false leaves the children out of the answer; the default includes them.
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive());
    // This makes 61 frames in all, just past the child's life of 60.
    RunFrames(31);
    EXPECT_FALSE(parent.IsAlive());
}

TEST(ParticleSystemTest, APausedGameFreezesScaledEffectsOnly) {
    ParticleSystem& scaled = Burst(3, 0.1f, 0.05f);
    ParticleSystem& unscaled = Burst(3, 0.1f, 0.05f);
    unscaled.useUnscaledTime = true;
    scaled.Play();
    unscaled.Play();
    Time::SetTimeScale(0);
    // Ten frames are about 0.167 s of real time, enough to outlive 0.1 s. At a time scale of 0 the
    // scaled system does not age at all.
    RunFrames(10);
    EXPECT_EQ(scaled.particleCount(), 3);
    EXPECT_EQ(unscaled.particleCount(), 0);
}

TEST(ParticleSystemTest, PlayOnAwakeStartsWhenEnabled) {
    GameObject& object = GameObject::Create("Auto");
    // The object is switched off before the component is added, so that the fields are set before
    // the system is first enabled. On an active object it could start before the burst count is in
    // place.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = true;
    system.burstCount = 4;
    EXPECT_FALSE(system.IsAlive());
    object.SetActive(true);
    // No frame runs in between: enabling the object emits the burst directly.
    EXPECT_EQ(system.particleCount(), 4);
}

}  // namespace
