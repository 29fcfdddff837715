/*
 * Turns a click into a request for the compendium state, after UIButton's own handling.
 */
#include "collection/ShowCompendiumButton.h"

#include "ui/UIManager.h"

void ShowCompendiumButton::ButtonClicked() {
    UIManager::SetState(UIManager::State::compendium);
}

void ShowCompendiumButton::OnButtonClicked() {
    UIButton::OnButtonClicked();
    ButtonClicked();
}
