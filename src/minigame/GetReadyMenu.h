#pragma once
// The get-ready screen: the best score, the instructions on the first visit, a countdown.

#include <memory>
#include <string>
#include <vector>

#include "minigame/MiniGameController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AudioClip;
class GameObject;
class Text;

namespace Brisko::MiniGame {

class MiniGameSettings;

/// Shown exactly while the state is `getReady`; at its end the ship is sent in.
class GetReadyMenu final : public Component {
public:
    /// The countdown's first number (from the mini-game settings unless a scene sets another).
    int readyCountDown = 5;
    Ref<Text> CountDownText;
    Ref<Text> hiScoreText;
    std::vector<Ref<GameObject>> instructions;
    std::shared_ptr<AudioClip> countDownSFX;
    std::string builder;
    bool showInstructions = true;
    /// The part that is shown and hidden (the component's object stays on to listen).
    Ref<GameObject> panel;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnStateChanged(MiniGameController::GameState state);
    /// " Hi Score: " and the best score, or nothing before a first score.
    void ShowHiScore();
    static Routine CountDown(Ref<GetReadyMenu> menu, uint64_t generation);
    EventToken _stateChanged;
};

}  // namespace Brisko::MiniGame
