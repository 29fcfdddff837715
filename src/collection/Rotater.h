#pragma once
// A spinner: turns its object about its own axes at steady speeds.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

/// Turns the object every frame by the three speeds (degrees per second) times the frame time.
/// With `randomRotation` the speeds are drawn once, on the first frame, between
/// `rotSpeedMinPercent` percent of each setting and the setting, each reversed at random.
/// Under reduced motion it stands still, turned as it was on its first frame.
class Rotater final : public Component {
public:
    float rotSpeedX = 0;
    float rotSpeedY = 25;
    float rotSpeedz = 0;
    bool randomRotation = false;
    float rotSpeedMinPercent = 50;

    /// The speeds in use (the drawn ones once a random spinner has started).
    Vector3 speeds() const { return _speeds; }

protected:
    void Start() override;
    void Update() override;

private:
    static float DrawSpeed(float setting, float minPercent);

    Vector3 _speeds{0, 25, 0};
    Quaternion _rest{1, 0, 0, 0};
};
