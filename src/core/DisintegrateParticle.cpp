// Playing a burst and freeing it when its pieces are gone.

#include "core/DisintegrateParticle.h"

#include "platform/engine/GameObject.h"
#include "platform/gfx/ParticleSystem.h"

// Plays a burst's particles on an object and switches that object off once the particle system
// reports nothing alive.
ParticleSystem* DisintegrateParticle::particleSystem() {
    if (_particleSystem == nullptr) {
        _particleSystem = gameObject().GetComponent<ParticleSystem>();
    }
    return _particleSystem;
}

void DisintegrateParticle::Play() {
    gameObject().SetActive(true);
    if (ParticleSystem* system = particleSystem()) {
        system->Play();
    }
    StartCoroutine(WaitUntilDead());
}

Routine DisintegrateParticle::WaitUntilDead() {
    // The wait comes before the first check, so the object stays on for at least one interval;
    // without a particle system it goes off after that one wait.
    do {
        co_await WaitSeconds{checkInterval};
    } while (particleSystem() != nullptr && particleSystem()->IsAlive(true));
    gameObject().SetActive(false);
}
