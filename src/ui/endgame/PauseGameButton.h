#pragma once
// The in-game pause button: pauses a running game and resumes a paused one, showing which.

#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/UIButton.h"
#include "ui/UIManager.h"

class Image;
class Text;
struct Sprite;

/// Its look follows the screen state: the pause look while a game runs, the resume look while
/// it is paused. The pause look is what `image` and `buttonText` show when the button is
/// created, so set them before its object becomes active.
class PauseGameButton final : public UIButton {
public:
    /// Shown while a game runs (taken from `image` when the button is created).
    std::shared_ptr<Sprite> pauseSprite;
    /// Shown while the game is paused.
    std::shared_ptr<Sprite> unPauseSprite;
    /// The image that shows the sprites; may be unset.
    Ref<Image> image;
    /// The caption that shows the texts; may be unset.
    Ref<Text> buttonText;
    /// Caption while a game runs (taken from `buttonText` when the button is created).
    std::string pauseText;
    /// Caption while the game is paused.
    std::string unPauseText;

    /// Pauses a running game or resumes a paused one; in any other state only clicks.
    void OnButtonClicked() override;
    /// Shows the look of the current state (no change outside running and paused).
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowLook(const std::shared_ptr<Sprite>& sprite, const std::string& text);

    EventSubscription<UIManager::State> _stateChanged;
    bool _subscribed = false;
};
