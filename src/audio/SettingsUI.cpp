/*
 * Hands the window's listed controls to the settings manager, two frames after Awake or whenever
 * RegisterControls is called. A listed control derived from SettingsControl also registers itself
 * from its own Awake, so the manager can receive the same control more than once.
 */
#include "audio/SettingsUI.h"

#include "audio/ISettingsControl.h"
#include "persistence/SettingsManager.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/UIManager.h"

namespace {
const ClassStateReset kResetSettingsUI{[] { SettingsUI::Instance.Reset(); }};
}  // namespace

void SettingsUI::Close() {
    UIManager::HideUI(this);
}

void SettingsUI::RegisterControls() {
    for (const Ref<GameObject>& object : settingsControls) {
        // An empty reference is skipped silently; only an existing object without a settings
        // control is logged.
        if (!object) {
            continue;
        }
        if (auto* control = object->GetComponent<ISettingsControl>()) {
            SettingsManager::RegisterSettingsControl(*control);
        } else {
            Log::Warning("Settings window lists '" + object->name() +
                         "', which has no settings control");
        }
    }
}

void SettingsUI::Awake() {
    GameUIWindow::Awake();
    Instance = this;
    // A delayed call, not a routine: the window hides itself now, which would stop a routine.
    DelayedCall::SkipFrames(
        2, [this] { RegisterControls(); }, this);
}
