#include "minigame/GetReadyMenu.h"

#include <fmt/format.h>

#include "audio/SoundManager.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameRoutines.h"
#include "minigame/MiniGameSettings.h"
#include "minigame/Ship.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTween.h"
#include "services/GPGScoreManager.h"

namespace Brisko::MiniGame {

using State = MiniGameController::GameState;

void GetReadyMenu::Awake() {
    readyCountDown = MiniGameSettings::Instance().readyCountDown;
    if (GameObject* p = panel.Get()) {
        p->SetActive(false);
    }
    _stateChanged =
        MiniGameController::StateChanged.Subscribe([this](State s) { OnStateChanged(s); });
}

void GetReadyMenu::OnDestroy() {
    MiniGameController::StateChanged.Unsubscribe(_stateChanged);
}

void GetReadyMenu::OnStateChanged(State state) {
    const bool visible = state == State::getReady;
    if (GameObject* p = panel.Get()) {
        p->SetActive(visible);
    }
    if (!visible) {
        return;
    }
    if (Text* hi = hiScoreText.Get()) {
        hi->text.clear();
    }
    const uint64_t generation = MiniGame::generation();
    GPG::GPGScoreManager::GetGPGHighScore(
        MiniGameSettings::Instance().leaderboardID,
        [menu = Ref<GetReadyMenu>(this), generation](const GPG::LeaderboardScoreData& data) {
            if (!menu || !MiniGame::IsCurrent(generation) || !data.playerScore) {
                return;
            }
            if (Ship* ship = Ship::Instance.Get()) {
                ship->runtimeSettings.hiScore = static_cast<float>(*data.playerScore);
            }
            if (Text* hi = menu->hiScoreText.Get()) {
                menu->builder = " Hi Score: ";
                menu->builder += std::to_string(*data.playerScore);
                hi->text = menu->builder;
            }
        });
    for (const Ref<GameObject>& instruction : instructions) {
        if (GameObject* o = instruction.Get()) {
            o->SetActive(showInstructions);
        }
    }
    showInstructions = false;
    MiniGameRoutines::Start(CountDown(this, generation));
}

Routine GetReadyMenu::CountDown(Ref<GetReadyMenu> menu, uint64_t generation) {
    if (Text* text = menu->CountDownText.Get()) {
        text->text.clear();
    }
    co_await WaitSeconds{2};
    for (int n = menu ? menu->readyCountDown : 0; n >= 1; --n) {
        if (!menu || !MiniGame::IsCurrent(generation)) {
            co_return;
        }
        if (Text* text = menu->CountDownText.Get()) {
            text->text = std::to_string(n);
            TransformTween::PunchScale(text->transform(), {1.2f, 1.2f, 1.2f}, 0.5f, 5, 0.2f);
        }
        if (menu->countDownSFX) {
            Sound::SoundManager::PlaySFX(menu->countDownSFX, 1.0f);
        }
        co_await WaitSeconds{1};
    }
    if (!menu || !MiniGame::IsCurrent(generation)) {
        co_return;
    }
    if (Text* text = menu->CountDownText.Get()) {
        text->text.clear();
    }
    if (MiniGameController* controller = MiniGameController::Instance.Get()) {
        controller->TransitionTo(State::spawnShip);
    }
}

}  // namespace Brisko::MiniGame
