#pragma once
// The game-over screen: the reward paid, continue through a rewarded video, play again, exit.

#include <iterator>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "minigame/MiniGameController.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class Button;
class GameObject;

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

/// A HUD label: its caption followed by the latest value of a class-wide event, on every
/// change.
template <typename Value>
class ChangingValueLabel : public Component {
public:
    Ref<Text> scoreText;
    std::string builder;

protected:
    ChangingValueLabel(Event<Value>& changed, std::string caption)
        : _event(&changed), _caption(std::move(caption)) {}

    void Awake() override {
        // Room for the caption and any number, so a change in play never needs new memory.
        builder.reserve(_caption.size() + 32);
        _changed = EventSubscription<Value>(*_event, [this](Value value) {
            builder = _caption;
            fmt::format_to(std::back_inserter(builder), "{}", value);
            if (Text* text = scoreText.Get()) {
                text->text = builder;
            }
        });
    }
    void OnDestroy() override { _changed.Reset(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Event<Value>* _event;
    std::string _caption;
    EventSubscription<Value> _changed;
};

/// "Lives:" and the number, on every change.
class LivesUI final : public ChangingValueLabel<int> {
public:
    LivesUI();
};

/// "Score:" and the score, on every change.
class ScoreUI final : public ChangingValueLabel<float> {
public:
    ScoreUI();
};

}  // namespace Brisko::MiniGame
