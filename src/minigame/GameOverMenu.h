#pragma once
// The game-over screen: the reward paid, continue through a rewarded video, play again, exit.

#include <string>

#include "minigame/MiniGameController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Button;
class GameObject;
class Text;

namespace Brisko::MiniGame {

/// Shown exactly while the state is `gameOver`; every entry pays the reward for the share of
/// the difficulty clock played.
class GameOverMenu final : public Component {
public:
    Ref<Button> continueButton;
    Ref<Text> coinsRewardText;
    Ref<Text> fragmentsRewardText;
    std::string builder;
    Ref<GameObject> panel;

    /// One more life after a finished rewarded video.
    void Continue();
    /// A fresh run after the interstitial (shown when loaded).
    void PlayAgain();
    /// Back to the puzzle.
    void Exit();

    /// The last reward paid (tests and the driver).
    int lastCoins() const { return _coins; }
    int lastFragments() const { return _fragments; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnStateChanged(MiniGameController::GameState state);
    EventToken _stateChanged;
    int _coins = 0;
    int _fragments = 0;
};

/// "Lives:" and the number, on every change.
class LivesUI final : public Component {
public:
    Ref<Text> scoreText;
    std::string builder;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventToken _changed;
};

/// "Score:" and the score, on every change.
class ScoreUI final : public Component {
public:
    Ref<Text> scoreText;
    std::string builder;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventToken _changed;
};

}  // namespace Brisko::MiniGame
