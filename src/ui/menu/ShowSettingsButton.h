#pragma once
// The button that opens the settings window.

#include "ui/UIButton.h"

/// Plays the click sound, then shows the settings window over what is shown.
class ShowSettingsButton final : public UIButton {
protected:
    void OnButtonClicked() override;
};
