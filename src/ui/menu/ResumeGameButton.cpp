// Showing the Resume button while there is a saved game, and resuming it.

#include "ui/menu/ResumeGameButton.h"

#include "core/GameResume.h"
#include "platform/engine/GameObject.h"

bool ResumeGameButton::ResumeSavedGame() {
    if (!GameResume::CanResume()) {
        return false;
    }
    return GameResume::Resume();
}

void ResumeGameButton::OnEnable() {
    Refresh();
}

void ResumeGameButton::Update() {
    Refresh();
}

void ResumeGameButton::Refresh() {
    const bool saved = GameResume::HasSavedGame();
    if (button && button->activeSelf() != saved) {
        button->SetActive(saved);
    }
}
