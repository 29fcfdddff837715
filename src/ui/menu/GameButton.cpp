#include "ui/menu/GameButton.h"

#include "ads/AdPlacement.h"
#include "core/Game.h"
#include "core/GameResume.h"
#include "core/GameType.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Ref.h"
#include "ui/CoroutineHost.h"
#include "ui/MessageDialogWindow.h"
#include "ui/UIManager.h"
#include "ui/menu/GameOptionsWindow.h"

namespace {

// Class-wide: one start at a time across every game button.
bool startRunning = false;
const ClassStateReset kResetStart{[] { startRunning = false; }};

}  // namespace

GameButton::StartGuard::StartGuard() {
    startRunning = true;
}

GameButton::StartGuard::~StartGuard() {
    startRunning = false;
}

bool GameButton::startInProgress() {
    return startRunning;
}

void GameButton::Awake() {
    wait = &CoroutineHost::GetWait(kStartDelay);
}

void GameButton::OnButtonClicked() {
    if (startRunning) {
        // The previous start has not made its game yet; a second one would race it.
        return;
    }
    UIButton::OnButtonClicked();
    // A new game from the menu would replace the saved one: the player is asked first (the
    // record itself goes once the new game is made).
    if (!Game::current() && GameResume::HasSavedGame() && MessageDialogWindow::Instance) {
        MessageDialogWindow::Instance->SetMessage(GameResume::kReplaceQuestion);
        UIManager::ShowUIAsync(MessageDialogWindow::Instance,
                               [button = Ref<GameButton>(this)](bool yes) {
                                   if (yes && button) {
                                       button->ShowAdThenStart();
                                   }
                               });
        return;
    }
    ShowAdThenStart();
}

void GameButton::ShowAdThenStart() {
    AdPlacement::ShowOrLoadAd(
        AdPlacement::kInterstitial,
        [button = Ref<GameButton>(this)] {
            if (button) {
                button->StartGame();
            }
        },
        Game::LastGameWon);
}

void GameButton::StartGame() {
    if (UIManager::GetState() == UIManager::State::gameOverChoices) {
        _optionsChosen = false;
        DoGameStartAction();
        return;
    }
    Ref<GameOptionsWindow> options = GameOptionsWindow::Instance;
    if (options) {
        options->SetAllowSphere(AllowSphere());
        options->SetGameName(GameName());
    }
    UIManager::ShowUIAsync(options, [button = Ref<GameButton>(this)](bool play) {
        if (play && button) {
            button->_optionsChosen = true;
            button->DoGameStartAction();
        }
    });
}
