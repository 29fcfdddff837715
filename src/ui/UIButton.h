#pragma once
// Base of the game's clickable buttons: a click plays the button's sound, then the button acts.

#include <functional>
#include <memory>

#include "platform/canvas/PointerHandlers.h"
#include "platform/engine/Component.h"

class AudioClip;

/// Sits on a button's object beside its control. A click while that control is not
/// interactable is ignored; otherwise `OnButtonClicked` runs.
class UIButton : public Component, public IPointerClickHandler {
public:
    /// Plays a button sound at a volume. The sound manager sets it when it starts; until
    /// then clicks are silent.
    using PlayClickHook = std::function<void(const std::shared_ptr<AudioClip>& clip, float volume)>;
    /// Gives the default button sound of the sound settings.
    using DefaultClipHook = std::function<std::shared_ptr<AudioClip>()>;

    /// Plays a click: set by the sound manager to its effects player (no pitch variation,
    /// source returned to its pool). Cleared with the rest of the class-wide state.
    static inline PlayClickHook playClick;
    /// The clip a button without its own takes on its first click: set by the sound manager.
    static inline DefaultClipHook defaultClip;

    /// The sound of this button; unset takes the default on the first click and keeps it.
    std::shared_ptr<AudioClip> clip;
    /// The volume the sound plays at.
    float clipVolume = 1.0f;

    /// Ignores the click when the control on this object is not interactable.
    void OnPointerClick(const PointerEventData& data) override;

protected:
    /// Plays the click sound. Subclasses call this first, then act.
    virtual void OnButtonClicked();
    bool WantsFrameCallbacks() const override { return false; }
};
