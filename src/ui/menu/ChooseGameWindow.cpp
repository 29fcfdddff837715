/*
 * Registers the choose-game window as Instance on Awake and hides it on cancel; a class-state
 * reset drops that reference.
 */
#include "ui/menu/ChooseGameWindow.h"

#include "platform/engine/ClassState.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { ChooseGameWindow::Instance.Reset(); }};

}  // namespace

void ChooseGameWindow::CancelButtonClicked() {
    UIManager::HideUI(this);
}

void ChooseGameWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
}
