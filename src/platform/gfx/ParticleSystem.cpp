/*
 * Simulates short-lived pieces and keeps them in _particles, which the frame builder reads. Play
 * restarts the clock and emits the burst; Simulate, run from Update, first emits what the elapsed
 * time has earned, then moves, ages and removes pieces. Enabling goes through Drawable first so
 * that the system is listed for drawing. Stopping ends the timed emission only, and living pieces
 * run on unless cleared.
 */
#include "platform/gfx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

constexpr float kGravity = 9.81f;

float Draw(const Vector2& range) {
    return Random::Range(range.x, range.y);
}

}  // namespace

void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Play() {
    _playing = true;
    _playTime = 0;
    _emitCarry = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::ReserveForPlay() {
    // The rate adds pieces for the play's duration, or for a piece's longest life when looping.
    const float emitting = loop ? std::max(startLifetime.y, 0.0f) : std::max(duration, 0.0f);
    const float fromRate = std::ceil(std::max(rateOverTime, 0.0f) * emitting);
    // The rate's share is capped at a million before the cast, since converting a float too large
    // for int is undefined.
    const int wanted = std::max(burstCount, 0) + static_cast<int>(std::min(fromRate, 1e6f));
    _particles.reserve(static_cast<size_t>(std::clamp(wanted, 0, std::max(maxParticles, 0))));
}

void ParticleSystem::Emit(int count) {
    // Room is limited by maxParticles; what does not fit is dropped, not emitted later.
    count = std::min(count, maxParticles - particleCount());
    if (count <= 0) {
        return;
    }
    Vector3 centre = transform().position();
    int columns = std::max(pieceColumns, 1);
    int rows = std::max(pieceRows, 1);
    float cellWidth = 1.0f / static_cast<float>(columns);
    float cellHeight = 1.0f / static_cast<float>(rows);
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vector3 offset = Random::insideUnitSphere();
        // Fly away from the centre; a piece born exactly on it picks any direction.
        Vector3 direction =
            glm::length(offset) > 1e-4f ? glm::normalize(offset) : Random::onUnitSphere();
        p.position = centre + offset * shapeRadius;
        p.velocity = direction * Draw(startSpeed);
        p.rotation = Draw(startRotation);
        p.angularVelocity = Draw(angularVelocity);
        p.startSize = Draw(startSize);
        p.size = p.startSize;
        p.age = 0;
        // A lifetime above zero keeps the division by it in Simulate valid.
        p.lifetime = std::max(Draw(startLifetime), 1e-3f);
        int cell = Random::Range(0, columns * rows);
        p.uvRect = {static_cast<float>(cell % columns) * cellWidth,
                    static_cast<float>(cell / columns) * cellHeight, cellWidth, cellHeight};
        p.color = startColor;
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) {
        return;
    }
    if (_playing) {
        _playTime += seconds;
        if (rateOverTime > 0) {
            // In the last step only the time before the end counts: with duration 1 s and the
            // clock at 1.1 after a 0.2 s step, 0.1 s emits.
            float emitFor =
                loop ? seconds : std::max(0.0f, seconds - std::max(0.0f, _playTime - duration));
            // The fraction is carried over, or low rates would never emit: 10 a second at 0.02 s a
            // step adds 0.2, about one piece every fifth step.
            _emitCarry += rateOverTime * emitFor;
            int whole = static_cast<int>(_emitCarry);
            _emitCarry -= static_cast<float>(whole);
            Emit(whole);
        }
        if (_playTime >= duration) {
            if (loop) {
                _playTime -= duration;
                Emit(burstCount);
            } else {
                _playing = false;
            }
        }
    }
    Vector3 gravity{0, -kGravity * gravityModifier, 0};
    // The floor of 0 stops a piece in a long step instead of reversing it; drag 2 over 0.1 s keeps
    // 0.8 of the velocity.
    float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * seconds) : 1.0f;
    for (auto& p : _particles) {
        p.age += seconds;
        p.velocity = (p.velocity + gravity * seconds) * keep;
        p.position += p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
        float t = std::min(p.age / p.lifetime, 1.0f);
        p.size = p.startSize * (1.0f + (endSizeFactor - 1.0f) * t);
        p.color.a = fadeOut ? startColor.a * (1.0f - t) : startColor.a;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_playing || !_particles.empty()) {
        return true;
    }
    if (withChildren) {
        for (const ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>()) {
            // The search may return this system, already checked above; passing false keeps each
            // child from starting a search of its own.
            if (child != this && child->IsAlive(false)) {
                return true;
            }
        }
    }
    return false;
}
