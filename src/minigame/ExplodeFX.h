#pragma once
// The effect an object plays when it is hit (ImpactFX) or meets the ground (GroundHitFX).

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class AudioClip;
class ParticleSystem;
struct Prefab;

namespace Brisko::MiniGame {

/// A particle burst made once (at the object's creation) and replayed, and a clip.
class ExplodeFX : public Component {
public:
    std::shared_ptr<const Prefab> vfxTemplate;
    Vector3 vfxScale{30, 30, 30};
    std::shared_ptr<AudioClip> sfx;
    float volume = 1;
    float pitchVariationPercent = 0;
    /// The burst's instance (hidden while it does not play).
    Ref<ParticleSystem> vfx;

    /// Makes the burst from the template, hidden, under the play field.
    void InstantiateVFX();
    /// Plays the burst at the owner's position and the clip once.
    void Play();

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

class ImpactFX final : public ExplodeFX {};
class GroundHitFX final : public ExplodeFX {};

}  // namespace Brisko::MiniGame
