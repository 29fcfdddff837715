#include "ui/KeyboardShortcuts.h"

#include <algorithm>

#include "audio/SettingsUI.h"
#include "collection/CollectableInfoUIWindow.h"
#include "collection/CompendiumUI.h"
#include "collection/InsufficientFundsWindow.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Slider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "services/AchievementsWindow.h"
#include "services/LeaderboardsWindow.h"
#include "services/RequestGPGSigninWindow.h"
#include "ui/ComfortSettings.h"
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

/// The windows of choices, whose controls the keyboard focus moves through.
bool TakesKeyboardFocus(GameUI& ui) {
    return As<GameOptionsWindow>(ui) != nullptr || As<SettingsUI>(ui) != nullptr ||
           As<ChooseGameWindow>(ui) != nullptr || As<MessageDialogWindow>(ui) != nullptr ||
           As<ExitGameWindow>(ui) != nullptr || As<GamePausedUIWindow>(ui) != nullptr;
}

bool AnyPointerPressed() {
    const auto& events = Input::pointerEvents();
    return std::any_of(events.begin(), events.end(),
                       [](const PointerEvent& e) { return e.phase == PointerEvent::Phase::Down; });
}

// Canvas units the ring stands out of its control: clear of the button's own edge.
constexpr float kRingOutset = 10;
constexpr float kHighContrastRingOutset = 12;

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
        if (!CloseWindow(*top)) {
            return false;
        }
        _backTakenFrame = Time::frameCount();
        return true;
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

bool KeyboardShortcuts::BackTakenThisFrame() {
    return _backTakenFrame == Time::frameCount();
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

bool KeyboardShortcuts::FocusKeys(const Ref<GameUI>& top) {
    _focus.SetRoot(top && TakesKeyboardFocus(*top) ? &top->gameObject() : nullptr);
    if (_focus.root() == nullptr) {
        return false;
    }
    // The mouse or a finger takes over: the ring goes until a key brings it back.
    if (AnyPointerPressed()) {
        _focus.Clear();
    }
    // Space is the pause key there: it resumes, whatever has the focus.
    const bool spacePresses = As<GamePausedUIWindow>(*top) == nullptr;
    bool used = false;
    for (const KeyPress& press : Input::keysDown()) {
        if (press.ctrl) {
            continue;
        }
        const bool onSlider = dynamic_cast<Slider*>(_focus.focused()) != nullptr;
        switch (press.key) {
            case Key::Tab:
                used = _focus.Move(press.shift ? -1 : 1) || used;
                break;
            case Key::Left:
            case Key::Right:
                if (onSlider) {
                    _focus.Nudge(press.key == Key::Right ? 1 : -1);
                    used = true;
                } else {
                    used = _focus.Move(press.key == Key::Right ? 1 : -1) || used;
                }
                break;
            case Key::Up:
            case Key::Down:
                used = _focus.Move(press.key == Key::Down ? 1 : -1) || used;
                break;
            case Key::Enter:
            case Key::Space:
                if (_focus.focused() != nullptr && (press.key == Key::Enter || spacePresses)) {
                    // The press may close the window: the keys after it are not its own.
                    _focus.Press();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    const bool highContrast = ComfortSettings::highContrastOutline();
    _focus.Update({highContrast && focusRingHighContrast ? focusRingHighContrast : focusRing,
                   highContrast ? kHighContrastRingOutset : kRingOutset});
    return used;
}

void KeyboardShortcuts::Update() {
    // Most frames have no key and no focus to keep: nothing to look at.
    if (Input::keysDown().empty() && _focus.focused() == nullptr) {
        return;
    }
    const Ref<GameUI> top = TopWindow();
    if (Input::backPressed()) {
        _focus.Clear();
        Back();
    } else if (FocusKeys(top)) {
        return;
    } else if (Input::GetKeyDown(Key::Enter)) {
        Confirm();
    } else if (Input::GetKeyDown(Key::F5)) {
        ResumeGameButton::ResumeSavedGame();
    }
}
