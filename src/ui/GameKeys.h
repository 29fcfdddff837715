#pragma once
// The desktop's keys and wheel for playing: zoom, turn, pause, hint, help and a new game.

#include "platform/engine/Component.h"

/// One object of the scene carries it, beside the Esc and Enter keys. During a game with no
/// window on top: the wheel and +/- zoom (through the slider's zoom, so it is remembered), the
/// arrows and W/A/S/D turn a block with free rotation, Space or P pauses, H asks for a hint.
/// Space or P on the pause window resumes. F1 opens the help window anywhere; Ctrl+N asks to
/// start the running game's mode and shape again.
class GameKeys final : public Component {
public:
    /// Zoom per notch of the wheel, and per press of + or -.
    static constexpr float kWheelZoomStep = 0.05f;
    static constexpr float kKeyZoomStep = 0.1f;
    /// Degrees a second a held arrow or W/A/S/D key turns the block.
    static constexpr float kTurnDegreesPerSecond = 90.0f;

protected:
    void Update() override;
};
