#include "ui/menu/GameOptionsWindow.h"

#include <utility>

#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/canvas/ToggleGroup.h"
#include "platform/engine/ClassState.h"
#include "ui/StringExtensions.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { GameOptionsWindow::Instance.Reset(); }};

}  // namespace

bool GameOptionsWindow::isSphere() const {
    return cubeToggle && !cubeToggle->isOn();
}

bool GameOptionsWindow::isFixed() const {
    return fixedToggle && fixedToggle->isOn();
}

void GameOptionsWindow::SetAllowSphere(bool allowed) {
    if (sphereToggle) {
        sphereToggle->interactable = allowed;
    }
}

void GameOptionsWindow::SetGameName(const std::string& assetName) {
    if (titleText) {
        titleText->text = assetName.empty()
                              ? std::string(kDefaultTitle)
                              : StringExtensions::SplitCamelCase(assetName) + " Options";
    }
}

void GameOptionsWindow::SetResultCallback(ResultCallback callback) {
    resultCallback = std::move(callback);
}

void GameOptionsWindow::Close(bool result) {
    UIManager::HideUI(this);
    // A copy: the answer may open the window again with a new call-back.
    if (ResultCallback report = resultCallback) {
        report(result);
    }
}

void GameOptionsWindow::DoShowActions(std::function<void()> callback) {
    // The group must allow none on while the toggles are set one by one, or switching the
    // sphere off before the cube is on would be refused.
    if (toggleGroup) {
        toggleGroup->allowSwitchOff = true;
    }
    if (cubeToggle) {
        cubeToggle->SetIsOn(true);
    }
    if (sphereToggle) {
        sphereToggle->SetIsOn(false);
    }
    if (fixedToggle) {
        fixedToggle->SetIsOn(false);
    }
    if (toggleGroup) {
        toggleGroup->allowSwitchOff = false;
    }
    if (callback) {
        callback();
    }
}

void GameOptionsWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
}
