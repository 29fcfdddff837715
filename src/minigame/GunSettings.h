#pragma once
// What a shooter fires: the shot it copies and the sound of a shot.

#include <memory>

class AudioClip;
struct Prefab;

namespace Brisko::MiniGame {

/// A data asset shared by the shooters that fire the same shot.
struct GunSettings {
    /// The shot (a `Missile`) every shot of the pool is made from.
    std::shared_ptr<const Prefab> missileTemplate;
    std::shared_ptr<AudioClip> fireSFX;
};

}  // namespace Brisko::MiniGame
