#pragma once
// Bursts of small textured pieces that fly apart, fall and fade (a cube breaking up, sparks).

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Material.h"

/// Simulated on the CPU every frame in world space; the pieces face the camera and are drawn
/// together in one call per system. Each piece shows one cell of the material's texture cut
/// into `pieceColumns` x `pieceRows` cells, so a burst shows its source picture in fragments.
class ParticleSystem final : public Drawable {
public:
    /// One live piece.
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float rotation;         // degrees about the view axis
        float angularVelocity;  // degrees per second
        float startSize;        // world units
        float size;
        float age;       // seconds lived
        float lifetime;  // seconds it lives in all
        Vector4 uvRect;  // the piece of the texture it shows (u, v, width, height)
        Color color;
    };

    ParticleSystem() : Drawable(Kind::Particles) {}

    std::shared_ptr<Material> material;
    /// Seconds one play emits for; a non-looping system stops emitting after it.
    float duration = 1;
    bool loop = false;
    /// Play when the object is enabled.
    bool playOnAwake = false;
    /// Pieces emitted at once when a play starts (and at each loop).
    int burstCount = 30;
    /// Pieces emitted per second while playing.
    float rateOverTime = 0;
    /// Ranges (minimum, maximum) drawn uniformly for each new piece.
    Vector2 startLifetime{0.6f, 1.0f};
    Vector2 startSpeed{1.0f, 3.0f};
    Vector2 startSize{0.1f, 0.2f};
    Vector2 startRotation{0.0f, 360.0f};
    Vector2 angularVelocity{-180.0f, 180.0f};
    /// Pieces start inside a sphere of this radius around the object and fly outwards.
    float shapeRadius = 0.5f;
    /// Multiplies the pull of gravity (9.81 units per second squared, downwards).
    float gravityModifier = 1;
    /// Share of the speed lost per second to drag (0: none).
    float drag = 0;
    Color startColor = Color::White();
    /// Fade each piece's alpha from full to nothing over its life.
    bool fadeOut = true;
    /// A piece's size at the end of its life as a share of its start size.
    float endSizeFactor = 1;
    int pieceColumns = 4;
    int pieceRows = 4;
    int maxParticles = 1000;
    /// Run on real time, so a paused game (time scale 0) does not freeze the effect.
    bool useUnscaledTime = false;

    /// Starts (or restarts) emitting: the burst, then the rate for `duration` seconds.
    void Play();
    /// Stops emitting; live pieces finish their lives unless `clear`.
    void Stop(bool clear = false);
    /// Removes every live piece.
    void Clear();
    /// Makes room for the pieces one play keeps alive at once (its burst and what its rate adds),
    /// so playing it later does not grow the list; pooled effects call it when they are made.
    void ReserveForPlay();
    /// Emits `count` pieces now (up to maxParticles).
    void Emit(int count);
    /// Advances the effect by `seconds` (called every frame by Update).
    void Simulate(float seconds);

    /// Still emitting.
    bool isPlaying() const { return _playing; }
    /// Emitting or any piece alive; with children, the same for every system below it.
    bool IsAlive(bool withChildren = true) const;
    /// Pieces alive now.
    int particleCount() const { return static_cast<int>(_particles.size()); }
    /// The live pieces, for drawing.
    const std::vector<Particle>& particles() const { return _particles; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<Particle> _particles;
    bool _playing = false;
    float _playTime = 0;   // seconds into the current loop
    float _emitCarry = 0;  // fractional pieces owed by the rate
};
