#pragma once
// What a mini-game object does to whatever it touches, and what it is worth when destroyed.

#include "platform/engine/Component.h"

namespace Brisko::MiniGame {

/// Carried by every object that can hurt or be hurt. In a contact, the side whose damager has
/// the higher priority leaves the contact to the other side's report.
class Damager final : public Component {
public:
    int damage = 10;
    int priority = 0;
    /// Whether what this destroys adds its points to the ship's score.
    bool affectsScore = true;
    /// Whether hitting the ship shakes the camera.
    bool causesShake = true;
    /// Whether an asteroid it destroys splits into fragments.
    bool causesFragments = false;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

/// The points an object is worth.
class ScoreValue final : public Component {
public:
    float points = 10;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace Brisko::MiniGame
