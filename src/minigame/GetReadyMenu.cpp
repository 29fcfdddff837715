/*
 * Runs the screen before each run. On entering `getReady` it shows the panel and the best score,
 * asks the leaderboard for a higher one and starts a countdown, whose end moves the controller to
 * `spawnShip`. The leaderboard answer and the countdown finish later, so both carry a reference to
 * the menu and the visit's generation number and check them before going on.
 */
#include "minigame/GetReadyMenu.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "audio/SoundManager.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameBestScore.h"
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
    // The handler captures this menu, so the token is kept for OnDestroy to end the subscription
    // before the menu is gone.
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
    // The best score kept on this device shows at once; the leaderboard's answer replaces it
    // only when it holds a better one (a score from another device).
    ShowHiScore();
    const uint64_t generation = MiniGame::generation();
    GPG::GPGScoreManager::GetGPGHighScore(
        MiniGameSettings::Instance().leaderboardID,
        [menu = Ref<GetReadyMenu>(this), generation](const GPG::LeaderboardScoreData& data) {
            if (!menu || !MiniGame::IsCurrent(generation) || !data.playerScore) {
                return;
            }
            if (Ship* ship = Ship::Instance.Get()) {
                ship->TakeBestScore(static_cast<float>(*data.playerScore));
            }
            menu->ShowHiScore();
        });
    // The flag is still true the first time this menu is shown, so the instructions go on; on
    // later entries the same loop switches them off.
    for (const Ref<GameObject>& instruction : instructions) {
        if (GameObject* o = instruction.Get()) {
            o->SetActive(showInstructions);
        }
    }
    showInstructions = false;
    MiniGameRoutines::Start(CountDown(this, generation));
}

void GetReadyMenu::ShowHiScore() {
    Text* hi = hiScoreText.Get();
    if (hi == nullptr) {
        return;
    }
    // The first countdown can come before the ship's first frame has read the stored best.
    const Ship* ship = Ship::Instance.Get();
    // With no ship yet its side counts as 0, so the stored score decides. A ship best of 500
    // against a stored 300 shows 500.
    const float best =
        std::max(ship != nullptr ? ship->runtimeSettings.hiScore : 0.0f, StoredBestScore());
    if (best <= 0) {
        hi->text.clear();
        return;
    }
    builder = " Hi Score: ";
    fmt::format_to(std::back_inserter(builder), "{}", best);
    hi->text = builder;
}

// With readyCountDown at 5 the label stays empty for two seconds, then shows 5, 4, 3, 2, 1 for a
// second each, so the ship is sent for after seven seconds of waiting. A count of 0 skips the loop
// and goes on after the first two.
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
    // The last wait may have outlived the menu or the visit, so the check is repeated before the
    // state changes.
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
