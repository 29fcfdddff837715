#pragma once
// Keeps the values of the settings controls in the preference store.

#include <string>

class ISettingsControl;

/// Class-wide service without data of its own: a control's value lives under its object's
/// name + "_value", as a float.
class SettingsManager {
public:
    /// Start-up: listens for changed controls, so each change is stored. Runs once; later calls
    /// do nothing until class-wide state is reset.
    static void Init();
    /// Whether Init has run.
    static bool IsInitialized();
    /// Gives `control` its stored value, or its DefaultValue when none is stored. Writes
    /// nothing. Runs Init first if it has not run, so no later change is lost.
    static void RegisterSettingsControl(ISettingsControl& control);
    /// The preference key of `control`.
    static std::string KeyOf(const ISettingsControl& control);

private:
    static void OnValueChanged(ISettingsControl& sender);
};
