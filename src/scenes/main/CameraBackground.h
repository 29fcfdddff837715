#pragma once
// The colour behind the block: one on the main menu, another in every other state.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

/// Sits on the camera and sets its clear colour whenever a screen state becomes current. The
/// interface draws over the scene, so the backdrop is the camera's own colour rather than an
/// image that would cover the block.
class CameraBackground final : public Component {
public:
    Color mainMenuColour{0.09f, 0.08f, 0.20f, 1};
    Color gameColour{0.05f, 0.07f, 0.13f, 1};

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventToken _stateChanged;
};
