#pragma once
// Base of the interface controls a player presses: buttons, toggles and sliders.

#include <memory>

#include "platform/canvas/PointerHandlers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Graphic;
class RectTransform;
struct Sprite;

/// The tints a control gives its target graphic in each state.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    /// Multiplies every state's colour.
    float colorMultiplier = 1;
};

/// Pictures a control's image swaps to in its states (unset: the image keeps its own sprite).
struct SpriteState {
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

/// A control with an interactable switch and a tinted target graphic. It looks pressed while a
/// pointer that went down on it is held over it, and disabled while it (or a canvas group
/// above it) is not interactable.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    /// False: the control ignores pointers and shows its disabled tint.
    bool interactable = true;
    /// The graphic that shows the state (the Graphic on the same object unless set).
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    /// When the target graphic is an Image, the pictures of the pressed and disabled looks.
    SpriteState spriteState;

    /// Interactable itself, enabled on an active object, and every canvas group above allows it.
    bool IsInteractable() const;
    /// A pointer that went down on it is still held over it.
    bool IsPressed() const;
    /// The rectangle that takes its presses.
    RectTransform& rectTransform() const;

    /// Tints the target graphic for the current state (the canvas does this before drawing).
    virtual void UpdateTransition(bool groupsAllowInteraction);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    mutable Ref<RectTransform> _rect;
    int _pressPointer = -1;
    // The image's own sprite, kept the first time a state picture replaces it.
    std::shared_ptr<Sprite> _normalSprite;
    bool _normalSpriteKnown = false;
};
