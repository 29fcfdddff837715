/*
 * Links settings controls to the preference store in both directions: registering a control loads
 * its value, and the ValueChanged event stores each later change.
 */
#include "persistence/SettingsManager.h"

#include "audio/SettingsControl.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

bool initialized = false;

// The event itself drops its subscribers on a reset; this lets Init subscribe again.
const ClassStateReset kResetSettingsManager{[] { initialized = false; }};

}  // namespace

void SettingsManager::Init() {
    // A second subscription would store every change twice.
    if (initialized) {
        return;
    }
    initialized = true;
    SettingsControl::ValueChanged.Subscribe(&SettingsManager::OnValueChanged);
}

bool SettingsManager::IsInitialized() {
    return initialized;
}

// The object's name alone makes the key, so controls with equal names share one value and a
// renamed object starts from its default.
std::string SettingsManager::KeyOf(const ISettingsControl& control) {
    return PreferenceKeys::SettingsControl(control.gameObject().name());
}

void SettingsManager::RegisterSettingsControl(ISettingsControl& control) {
    Init();
    control.SetValue(PlayerPrefs::GetFloat(KeyOf(control), control.DefaultValue()));
}

void SettingsManager::OnValueChanged(ISettingsControl& sender) {
    PlayerPrefs::SetFloat(KeyOf(sender), sender.Value());
    PlayerPrefs::Save();
}
