/*
 * Decides after a game whether a chest opens, picks its reward and returns to the game-over
 * choices. DoShowActions makes the decision and starts RunChest as a coroutine, which presents the
 * reward, waits briefly and closes the window. The games since the last chest live on the current
 * game, while the coin countdown is kept in the preferences. Paths that open no chest also end in
 * Close, so the player is not left on an empty screen.
 */
#include "collection/TreasureChestGameWindow.h"

#include "audio/SoundManager.h"
#include "collection/ChestAnimator.h"
#include "collection/TreasureChestReward.h"
#include "config/RemoteConfigManager.h"
#include "core/Game.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { TreasureChestGameWindow::Instance.Reset(); }};

}  // namespace

int TreasureChestGameWindow::coinsCounter() {
    // A missing key means the countdown has not started, which differs from a stored 0, where
    // fragments are due.
    if (!PlayerPrefs::HasKey(kCoinsCounterKey)) {
        return RemoteConfigManager::settings().CoinsRewardCountdown;
    }
    return PlayerPrefs::GetInt(kCoinsCounterKey);
}

void TreasureChestGameWindow::SetCoinsCounter(int value) {
    PlayerPrefs::SetInt(kCoinsCounterKey, value);
    PlayerPrefs::Save();
}

void TreasureChestGameWindow::DoShowActions(std::function<void()> callback) {
    GameUIWindow::DoShowActions(std::move(callback));
    // A sequence left from an earlier showing is stopped first, so two cannot run for the same
    // window.
    StopSequence();
    const auto& game = Game::current();
    if (!game) {
        Log::Warning("TreasureChestGameWindow shown without a game; no chest");
        Close();
        return;
    }
    // Counts 0 to 4 go to the draw; after five misses in a row the count is 5 and the chest opens
    // without one.
    if (game->gamesSinceLastReward <= kMaxGamesWithoutChest) {
        const float r = forceShow ? 0.0f : Random::value();
        forceShow = false;
        // A higher frequency means more chests: at 0.3 a draw of 0.2 opens one and 0.7 does not. A
        // forced draw of 0 passes for any frequency from 0 up.
        if (r > game->GetTreasureChestFrequency()) {
            game->gamesSinceLastReward += 1;
            Close();
            return;
        }
    }
    // Also cleared when the draw was not needed, so the force does not carry over to a later game.
    forceShow = false;
    Brisko::Sound::SoundManager::PlaySFX(Brisko::Sound::SoundManager::TreasureChestSFX,
                                         kChestSoundVolume);
    game->gamesSinceLastReward = 0;
    TreasureChestReward* reward = SelectReward();
    if (reward == nullptr || chestAnimator() == nullptr) {
        Log::Error("TreasureChestGameWindow lacks its chest or a reward; no chest");
        Close();
        return;
    }
    // The sequence outlives the window's own hiding at its end, so it runs on the manager's
    // object (the window hosts it only where there is no manager).
    _host = UIManager::Instance ? Ref<Component>(UIManager::Instance.Get()) : Ref<Component>(this);
    _sequence = _host->StartCoroutine(RunChest(this, reward));
}

TreasureChestReward* TreasureChestGameWindow::SelectReward() {
    const int a = Random::Range(0, 100);
    Ref<TreasureChestReward> chosen;
    // The threshold is the percent chance of currency: at 70, draws below 70 pay coins or
    // fragments and the rest go to the collectable.
    if (a >= discoveryTypeModifier) {
        chosen = collectableReward;
    } else {
        int counter = coinsCounter();
        // From a counter of 2, two currency picks pay coins and bring it to 0; the next pays
        // fragments and draws a new counter near the remote countdown.
        if (counter <= 0) {
            chosen = fragmentsReward;
            const int countdown = RemoteConfigManager::settings().CoinsRewardCountdown;
            counter = Random::Range(countdown - 1, countdown + 1);
        } else {
            chosen = coinsReward;
            counter -= 1;
        }
        SetCoinsCounter(counter);
    }
    const auto& game = Game::current();
    // Replaces the initial threshold of 110 after the first pick, so later picks can reach the
    // collectable.
    discoveryTypeModifier = game ? game->defaultDiscoveryTypeModifier()
                                 : RemoteConfigManager::settings().DefaultDiscoveryTypeModifier;
    if (!chosen) {
        Log::Error("TreasureChestGameWindow has no presenter for the selected reward");
    }
    return chosen.Get();
}

ChestAnimator* TreasureChestGameWindow::chestAnimator() const {
    if (attachedObjects.empty() || !attachedObjects.front()) {
        return nullptr;
    }
    return attachedObjects.front()->GetComponent<ChestAnimator>();
}

void TreasureChestGameWindow::Close() {
    UIManager::HideUI(this);
    UIManager::SetState(UIManager::State::gameOverChoices);
}

void TreasureChestGameWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
    // The chest shows itself when a sequence starts, not with the window.
    autoShowAttachedObjects = false;
    UIManager::SetStateScreen(UIManager::State::treasureChest, this);
}

void TreasureChestGameWindow::OnDestroy() {
    // The coroutine usually runs on the manager's object and would not end with this window, so it
    // is stopped explicitly.
    StopSequence();
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

Routine TreasureChestGameWindow::RunChest(Ref<TreasureChestGameWindow> window,
                                          Ref<TreasureChestReward> reward) {
    if (!window) {
        co_return;
    }
    co_await TreasureChestReward::Show(reward, Ref<ChestAnimator>(window->chestAnimator()));
    co_await WaitSeconds{kCloseDelay};
    if (window) {
        // The handle is dropped before closing, so isRunning is already false while the state
        // changes.
        window->_sequence = RoutineHandle();
        window->Close();
    }
}

void TreasureChestGameWindow::StopSequence() {
    // The stop must go to the component that started the coroutine, which is why the host is
    // remembered.
    if (_sequence.IsRunning() && _host) {
        _host->StopCoroutine(_sequence);
    }
    _sequence = RoutineHandle();
}
