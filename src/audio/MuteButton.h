#pragma once
// A settings button that switches one sound channel between silent and full.

#include <memory>
#include <string>

#include "audio/SettingsControl.h"
#include "platform/canvas/PointerHandlers.h"
#include "platform/engine/Ref.h"

class Image;
class Text;
struct Sprite;

/// Each click toggles the value between 1 (heard) and 0.0001 (−80 dB, muted), applies it and
/// stores it. The icon and the label show the state; the label names what the next click does.
class MuteButton final : public SettingsControl, public IPointerClickHandler {
public:
    /// The value of a muted channel.
    static constexpr float kMutedValue = 0.0001f;
    /// The value of a channel that is heard.
    static constexpr float kUnMutedValue = 1.0f;

    /// The image that shows the icon.
    Ref<Image> buttonImage;
    /// The icon while the channel is heard.
    std::shared_ptr<Sprite> unMutedIcon;
    /// The icon while the channel is muted.
    std::shared_ptr<Sprite> mutedIcon;
    /// Optional caption.
    Ref<Text> label;
    /// The caption while heard (the action a click performs).
    std::string unMutedStr = "Mute";
    /// The caption while muted.
    std::string mutedStr = "Unmute";

    /// 1 (heard), 0.0001 (muted), or a stored value taken as it was.
    float Value() const override { return _value; }
    /// Takes `value`, applies it and refreshes the look, without reporting a change.
    void SetValue(float value) override;
    /// True when the value is (approximately) the muted value.
    bool Muted() const;

    /// Toggles unless the control on this object is not interactable. A value that is neither
    /// heard nor muted (a slider-like value) becomes heard.
    void OnPointerClick(const PointerEventData& data) override;

private:
    void RefreshLook();

    float _value = kUnMutedValue;
};
