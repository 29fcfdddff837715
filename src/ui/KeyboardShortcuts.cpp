#include "ui/KeyboardShortcuts.h"

#include "audio/SettingsUI.h"
#include "collection/CollectableInfoUIWindow.h"
#include "collection/CompendiumUI.h"
#include "collection/InsufficientFundsWindow.h"
#include "platform/canvas/Button.h"
#include "platform/input/Input.h"
#include "services/AchievementsWindow.h"
#include "services/LeaderboardsWindow.h"
#include "services/RequestGPGSigninWindow.h"
#include "ui/HelpWindow.h"
#include "ui/MessageDialogWindow.h"
#include "ui/UIManager.h"
#include "ui/endgame/ExitGameWindow.h"
#include "ui/endgame/GameLostWindow.h"
#include "ui/endgame/GamePausedUIWindow.h"
#include "ui/endgame/HiScoreGameWindow.h"
#include "ui/endgame/PointsGameWonWindow.h"
#include "ui/endgame/TimedGameWonWindow.h"
#include "ui/menu/ChooseGameWindow.h"
#include "ui/menu/GameOptionsWindow.h"
#include "ui/menu/InstructionsWindow.h"
#include "ui/menu/ResumeGameButton.h"
#include "ui/menu/StatisticsWindow.h"

namespace {

using State = UIManager::State;

// A won window may only be left once its continue button is free, as with the mouse.
bool ContinueAllowed(const Ref<Button>& continueButton) {
    return !continueButton || continueButton->interactable;
}

template <class Window>
Window* As(GameUI& ui) {
    return dynamic_cast<Window*>(&ui);
}

// Esc on a window: what its own cancel, no or close button does. Windows without a way back
// (the game-over choices) keep Esc to themselves.
bool CloseWindow(GameUI& ui) {
    if (auto* message = As<MessageDialogWindow>(ui)) {
        message->Close(false);
    } else if (auto* exitWindow = As<ExitGameWindow>(ui)) {
        exitWindow->Close(false);
    } else if (auto* options = As<GameOptionsWindow>(ui)) {
        options->Close(false);
    } else if (As<GamePausedUIWindow>(ui) != nullptr) {
        // Leaving the pause window is resuming: the running state hides it.
        if (UIManager::GetState() != State::gamePaused) {
            return false;
        }
        UIManager::SetState(State::gameInProgress);
    } else if (auto* settings = As<SettingsUI>(ui)) {
        settings->Close();
    } else if (auto* choose = As<ChooseGameWindow>(ui)) {
        choose->CancelButtonClicked();
    } else if (auto* instructions = As<InstructionsWindow>(ui)) {
        instructions->Close();
    } else if (auto* lost = As<GameLostWindow>(ui)) {
        lost->Close();
    } else if (auto* pointsWon = As<PointsGameWonWindow>(ui)) {
        if (!ContinueAllowed(pointsWon->continueButton)) {
            return false;
        }
        pointsWon->Close();
    } else if (auto* timedWon = As<TimedGameWonWindow>(ui)) {
        if (!ContinueAllowed(timedWon->continueButton)) {
            return false;
        }
        timedWon->Close();
    } else if (auto* info = As<CollectableInfoUIWindow>(ui)) {
        info->Close();
    } else if (auto* funds = As<InsufficientFundsWindow>(ui)) {
        funds->Close();
    } else if (auto* hiScore = As<HiScoreGameWindow>(ui)) {
        hiScore->OnPointerClick(PointerEventData{});
    } else if (auto* signIn = As<Brisko::GPG::RequestGPGSigninWindow>(ui)) {
        signIn->CancelButtonClicked();
    } else if (auto* boards = As<Brisko::GPG::LeaderboardsWindow>(ui)) {
        boards->Back();
    } else if (auto* achievements = As<Brisko::GPG::AchievementsWindow>(ui)) {
        achievements->Close();
    } else if (auto* statistics = As<StatisticsWindow>(ui)) {
        statistics->Close();
    } else if (auto* help = As<HelpWindow>(ui)) {
        help->Close();
    } else {
        return false;
    }
    return true;
}

}  // namespace

Ref<GameUI> KeyboardShortcuts::TopWindow() {
    Ref<GameUI> top;
    for (const Ref<GameUI>& ui : UIManager::UIsList()) {
        if (!ui || ui->hideOtherUIs() || !ui->isShown() || !ui->isInteractable()) {
            continue;
        }
        // Later registrations win a tie, as they are drawn after the earlier ones.
        if (!top || ui->sortingOrder() >= top->sortingOrder()) {
            top = ui;
        }
    }
    return top;
}

bool KeyboardShortcuts::Back() {
    if (Ref<GameUI> top = TopWindow()) {
        return CloseWindow(*top);
    }
    if (UIManager::GetState() == State::gameInProgress) {
        UIManager::SetState(State::gamePaused);
        return true;
    }
    // The compendium is a full screen: Esc is its close button.
    if (UIManager::GetState() == State::compendium && CompendiumUI::Instance &&
        CompendiumUI::Instance->isShown()) {
        CompendiumUI::Instance->Close();
        return true;
    }
    return false;
}

bool KeyboardShortcuts::Confirm() {
    Ref<GameUI> top = TopWindow();
    if (!top) {
        return false;
    }
    if (auto* message = As<MessageDialogWindow>(*top)) {
        message->Close(true);
    } else if (auto* exitWindow = As<ExitGameWindow>(*top)) {
        exitWindow->Close(true);
    } else if (auto* options = As<GameOptionsWindow>(*top)) {
        options->Close(true);
    } else if (auto* signIn = As<Brisko::GPG::RequestGPGSigninWindow>(*top)) {
        signIn->OkayButtonClicked();
    } else {
        return false;
    }
    return true;
}

void KeyboardShortcuts::Update() {
    if (Input::backPressed()) {
        Back();
    } else if (Input::GetKeyDown(Key::Enter)) {
        Confirm();
    } else if (Input::GetKeyDown(Key::F5)) {
        ResumeGameButton::ResumeSavedGame();
    }
}
