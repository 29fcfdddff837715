#pragma once
// The menu button that opens the compendium.

#include "ui/UIButton.h"

/// Sits on a menu button's object: a click plays the button sound and asks for the compendium.
class ShowCompendiumButton final : public UIButton {
public:
    /// Asks for the compendium state.
    void ButtonClicked();

protected:
    void OnButtonClicked() override;
};
