#pragma once
// One pooled burst: a removed cube breaking apart in pieces of its own picture.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class ParticleSystem;

/// The component on a burst object. It is free again (inactive) once its pieces have died.
class DisintegrateParticle final : public Component {
public:
    /// Seconds between checks whether the burst has ended.
    float checkInterval = 0.25f;

    /// The burst's particle system, found on first use.
    ParticleSystem* particleSystem();
    /// Starts the burst where the object stands; it switches itself off when done.
    void Play();

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine WaitUntilDead();
    ParticleSystem* _particleSystem = nullptr;
};
