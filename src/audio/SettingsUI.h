#pragma once
// The settings window: sound level sliders and mute buttons.

#include <vector>

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

class GameObject;

/// Two frames after it is created the window gives every control in `settingsControls` its
/// stored value. The window starts hidden, so this is what applies the stored volumes at
/// start-up, before the window is ever opened.
class SettingsUI final : public GameUIWindow {
public:
    /// The scene's settings window, set when it is created.
    static inline Ref<SettingsUI> Instance;

    /// Objects that each carry one settings control.
    std::vector<Ref<GameObject>> settingsControls;

    /// Hides the window (the close button).
    void Close();
    /// Registers every listed control with the settings manager now (an object without a
    /// control is skipped with a warning).
    void RegisterControls();

protected:
    void Awake() override;
};
