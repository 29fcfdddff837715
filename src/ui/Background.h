#pragma once
// The backdrop image that takes one colour on the main menu and another everywhere else.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/UIManager.h"

class Image;

/// Follows the screen state from creation to destruction: `mainMenuColour` on the main menu,
/// `gameColour` on every other state. The colour changes only when a state becomes current.
class Background final : public Component {
public:
    /// The image that is tinted (the one on the same object unless set).
    Ref<Image> image;
    /// The colour while the main menu is current.
    Color mainMenuColour = Color::White();
    /// The colour on every other state.
    Color gameColour = Color::White();

    /// Tints the image for `state`.
    void ApplyState(UIManager::State state);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventToken _stateChanged;
};
