#pragma once
// The in-game button that opens the instructions of the mode being played.

#include "ui/UIButton.h"

/// Plays the click sound, then asks for the instructions state.
class InstructionsButton final : public UIButton {
protected:
    void OnButtonClicked() override;
};
