/*
 * Opens the end-of-run menu, pays the bonus and carries out the player's choice. Entering the
 * game-over state shows the panel, works out the reward and banks it. Continuing and playing again
 * both go through an ad, whose callback moves the controller to its next state. Such a callback
 * can come late, so it first compares the game's generation with the one noted at the press.
 */
#include "minigame/GameOverMenu.h"

#include "ads/AdPlacement.h"
#include "collection/Bank.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameSettings.h"
#include "minigame/PausedMenu.h"
#include "minigame/Ship.h"
#include "minigame/ShipSettings.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "ui/KeyboardShortcuts.h"

namespace Brisko::MiniGame {

using State = MiniGameController::GameState;

void GameOverMenu::Awake() {
    if (GameObject* p = panel.Get()) {
        p->SetActive(false);
    }
    _stateChanged =
        MiniGameController::StateChanged.Subscribe([this](State s) { OnStateChanged(s); });
}

void GameOverMenu::OnDestroy() {
    MiniGameController::StateChanged.Unsubscribe(_stateChanged);
}

void GameOverMenu::OnStateChanged(State state) {
    const bool visible = state == State::gameOver;
    if (GameObject* p = panel.Get()) {
        p->SetActive(visible);
    }
    if (!visible) {
        return;
    }
    if (Button* button = continueButton.Get()) {
        // Continuing is paid for with a rewarded ad, so the button works only if one is loaded
        // already.
        button->interactable = AdPlacement::IsLoaded(AdPlacement::kRewarded);
    }
    MiniGameSettings::Instance().GetBonusReward(MiniGameController::NormalisedTimePlayed(), _coins,
                                                _fragments);
    if (Text* text = coinsRewardText.Get()) {
        text->text = std::to_string(_coins);
    }
    if (Text* text = fragmentsRewardText.Get()) {
        text->text = std::to_string(_fragments);
    }
    // Paid on entering the state, not by a button, so the reward does not depend on the choice
    // that follows.
    Bank::AddCoins(_coins, true);
    Bank::AddFragments(_fragments, true);
}

void GameOverMenu::Continue() {
    if (MiniGameController::currentState != State::gameOver) {
        return;
    }
    if (Button* button = continueButton.Get()) {
        // Switched off at once, so a second press cannot ask for the ad again while this one is
        // open.
        button->interactable = false;
    }
    const uint64_t generation = MiniGame::generation();
    AdPlacement::Show(AdPlacement::kRewarded, [menu = Ref<GameOverMenu>(this),
                                               generation](TempShowResult result) {
        // The menu or its game may be gone when the ad ends; the `Ref` tells this, where a plain
        // `this` would dangle.
        if (!menu || !MiniGame::IsCurrent(generation)) {
            return;
        }
        if (result == TempShowResult::Finished) {
            if (Ship* ship = Ship::Instance.Get()) {
                // Added before the change of state, so what reacts to `spawnShip` finds the extra
                // life already there.
                ship->runtimeSettings.IncreaseLives();
            }
            if (MiniGameController* controller = MiniGameController::Instance.Get()) {
                controller->TransitionTo(State::spawnShip);
            }
            return;
        }
        // Any other result gives no life, and the button comes back only when another ad has
        // loaded.
        AdPlacement::LoadAd(AdPlacement::kRewarded, [menu, generation](bool loaded) {
            if (loaded && menu && MiniGame::IsCurrent(generation) && menu->continueButton) {
                menu->continueButton->interactable = true;
            }
        });
    });
}

void GameOverMenu::PlayAgain() {
    if (MiniGameController::currentState != State::gameOver) {
        return;
    }
    const uint64_t generation = MiniGame::generation();
    AdPlacement::ShowOrLoadAd(
        AdPlacement::kInterstitial,
        [generation] {
            MiniGameController* controller = MiniGameController::Instance.Get();
            // The state is checked again because the menu may have been left since the press.
            if (!MiniGame::IsCurrent(generation) || controller == nullptr ||
                MiniGameController::currentState != State::gameOver) {
                return;
            }
            // Controller and ship are both reset before the transition, so `getReady` begins with
            // the last run cleared.
            controller->Reset();
            if (Ship* ship = Ship::Instance.Get()) {
                ship->Reset();
            }
            controller->TransitionTo(State::getReady);
        },
        true);
}

void GameOverMenu::Exit() {
    MiniGame::DestroyGame();
}

void GameOverMenu::Update() {
    // Enter answers the menu with its main choice: another run. A window over the menu (the
    // sign-in question after the score's post) is answered first.
    if (MiniGameController::currentState == State::gameOver && !PausedMenu::IsVisible() &&
        !KeyboardShortcuts::TopWindow() && Input::GetKeyDown(Key::Enter)) {
        // Takes the same path as the button, ad included.
        PlayAgain();
    }
}

LivesUI::LivesUI() : ChangingValueLabel(ShipSettings::LivesChanged, "Lives:") {}

ScoreUI::ScoreUI() : ChangingValueLabel(ShipSettings::ScoreChanged, "Score:") {}

}  // namespace Brisko::MiniGame
