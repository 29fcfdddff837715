/*
 * Passes a click to the base button first, then opens the settings window through UIManager.
 */
#include "ui/menu/ShowSettingsButton.h"

#include "audio/SettingsUI.h"
#include "ui/UIManager.h"

void ShowSettingsButton::OnButtonClicked() {
    UIButton::OnButtonClicked();
    UIManager::ShowUI(SettingsUI::Instance);
}
