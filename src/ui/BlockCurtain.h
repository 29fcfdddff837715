#pragma once
// Keeps a timed game's block out of sight while its clock stands or the window is away.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Camera;

/// One object of the scene carries it. While a game with a clock is paused (or its clock is
/// held by the instructions or a question), or the window has lost the focus or is minimised,
/// the puzzle camera draws nothing of the 3D scene, so a pause cannot be used to study the
/// block for free. Everything else (the interface, the pause window) draws as usual.
class BlockCurtain final : public Component {
public:
    /// True when the block is to be hidden now.
    static bool ShouldHide();
    /// True while the curtain holds the camera's drawing back.
    bool hiding() const { return _hiding; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Hide(bool hide);

    bool _hiding = false;
    // The camera whose drawing is held back, so the very same one gets its mask back.
    Ref<Camera> _camera;
    uint32_t _savedMask = 0xFFFFFFFFu;
};
