/*
 * Switches the UI to the instructions state after the base click handling.
 */
#include "ui/menu/InstructionsButton.h"

#include "ui/UIManager.h"

void InstructionsButton::OnButtonClicked() {
    UIButton::OnButtonClicked();
    UIManager::SetState(UIManager::State::instructions);
}
