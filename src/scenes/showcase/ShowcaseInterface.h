#pragma once
// The showcase's interface: a title in rich text, a burst button, a spin toggle group, a zoom
// slider, and dragging the block to turn it.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Scene;
class PanRecognizer;
class ShowcaseBursts;
class Text;

/// Turns the block it sits on: by pan gestures that start outside the interface, and slowly on
/// its own at the chosen spin speed.
class ShowcaseTurner final : public Component {
public:
    /// Degrees per second of the automatic spin (0: still).
    float spinSpeed = 0;
    /// Degrees per pixel dragged.
    float dragDegreesPerPixel = 0.3f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPan(PanRecognizer& pan);
    std::shared_ptr<PanRecognizer> _pan;
};

/// Builds the interface over a showcase scene built by BuildShowcaseScene. Object names are
/// stable for the automation driver: "BurstButton", "SpinOff", "SpinSlow", "SpinFast",
/// "ZoomSlider", "StatusText".
void BuildShowcaseInterface(Scene& scene);
