#include "ui/endgame/HiScoreGameWindow.h"

#include "audio/SoundManager.h"
#include "platform/engine/ClassState.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { HiScoreGameWindow::Instance.Reset(); }};

}  // namespace

void HiScoreGameWindow::DoShowActions(std::function<void()> callback) {
    if (callback) {
        callback();
    }
    Brisko::Sound::SoundManager::PlaySFX("Hi-Score", 1);
    // A timer left from an earlier showing must not close this one early.
    StopTimer();
    // The manager's object outlives the window's showings; without a manager the window
    // hosts its own timer.
    _timerHost =
        UIManager::Instance ? Ref<Component>(UIManager::Instance.Get()) : Ref<Component>(this);
    closeCR = _timerHost->StartCoroutine(CloseAfterDelay(this));
}

void HiScoreGameWindow::Close() {
    UIManager::HideUI(this);
    UIManager::SetState(UIManager::State::treasureChest);
}

void HiScoreGameWindow::OnPointerClick(const PointerEventData&) {
    StopTimer();
    Close();
}

void HiScoreGameWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
    UIManager::SetStateScreen(UIManager::State::hiScore, this);
}

Routine HiScoreGameWindow::CloseAfterDelay(Ref<HiScoreGameWindow> window) {
    co_await WaitSeconds{kAutoCloseSeconds};
    if (window) {
        window->closeCR = RoutineHandle();
        window->Close();
    }
}

void HiScoreGameWindow::StopTimer() {
    if (closeCR.IsRunning() && _timerHost) {
        _timerHost->StopCoroutine(closeCR);
    }
    closeCR = RoutineHandle();
}
