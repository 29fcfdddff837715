/*
 * Shows and hides the pause screen, stopping game time and sound effects along with it. Show and
 * Hide both end in SetShown, which holds the only switch between the two states, and Update lets
 * Enter close the menu.
 */
#include "minigame/PausedMenu.h"

#include "audio/SoundManager.h"
#include "minigame/MiniGame.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace Brisko::MiniGame {

using Sound::SoundManager;

namespace {
const ClassStateReset kReset{[] { PausedMenu::Instance.Reset(); }};
}  // namespace

void PausedMenu::Awake() {
    // Returning here keeps the first menu registered, and the duplicate's OnDestroy then fails its
    // own instance check.
    if (Instance && Instance != this) {
        Destroy(this);
        return;
    }
    Instance = this;
    gameObject().SetActive(false);
}

void PausedMenu::OnDestroy() {
    if (Instance == this) {
        // A menu destroyed while shown would otherwise leave the time scale at 0.
        SetShown(false);
        Instance.Reset();
    }
}

void PausedMenu::Show() {
    if (PausedMenu* menu = Instance.Get()) {
        menu->SetShown(true);
    }
}

bool PausedMenu::IsVisible() {
    return Instance && Instance->_shown;
}

void PausedMenu::Hide() {
    SetShown(false);
}

void PausedMenu::MainMenu() {
    MiniGame::DestroyGame();
}

void PausedMenu::SetShown(bool shown) {
    // A repeated call stops here, so effects are paused and resumed once per change.
    if (shown == _shown) {
        return;
    }
    _shown = shown;
    if (shown) {
        SoundManager::PauseAllSFX();
        Time::SetTimeScale(0);
    } else {
        SoundManager::UnPauseAllSFX();
        Time::SetTimeScale(1);
    }
    if (!IsDestroyPending()) {
        gameObject().SetActive(shown);
    }
}

void PausedMenu::Update() {
    // Enter answers the menu: back to the game.
    if (_shown && Input::GetKeyDown(Key::Enter)) {
        Hide();
    }
}

}  // namespace Brisko::MiniGame
