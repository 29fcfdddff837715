#include "scenes/main/SettingsWindow.h"

#include <string>
#include <utility>
#include <vector>

#include "audio/MuteButton.h"
#include "audio/SettingsUI.h"
#include "audio/VolumeControl.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scenes/main/UiKit.h"
#include "ui/AwayPause.h"
#include "ui/UIButton.h"

namespace {

// Sizes in canvas units. An upright phone's canvas is 800 units wide, so the panel stays
// narrower than that.
constexpr Vector2 kPanelSize{760, 620};
constexpr Vector2 kRowSize{700, 140};
constexpr float kFirstRowTop = 50;
constexpr float kRowStep = 180;
constexpr float kControlsLeft = 110;

/// One sound channel: what the row says, the art it shows, and the mixer volume it drives.
struct Channel {
    const char* rowName;
    const char* caption;
    const char* icon;
    const char* sliderName;
    const char* muteName;
    const char* mixerGroup;
    const char* volumeParameter;
};

constexpr Channel kChannels[] = {
    {"MusicRow", "Music", "icon_music", kMusicVolumeSlider, kMusicMuteButton, "Music",
     "MusicVolume"},
    {"SfxRow", "Sound Effects", "icon_sound", kSfxVolumeSlider, kSfxMuteButton, "SFX", "SFXVolume"},
};

std::shared_ptr<AudioMixerGroup> FindGroup(const char* name) {
    AudioSystem* audio = AudioSystem::Current();
    return audio != nullptr ? audio->mixer()->FindGroup(name) : nullptr;
}

void Drive(SettingsControl& control, const Channel& channel) {
    control.mixerGroup = FindGroup(channel.mixerGroup);
    control.volumeParamName = channel.volumeParameter;
}

GameObject& BuildSlider(Transform& row, const Channel& channel) {
    RectTransform& rect =
        kit::Element(channel.sliderName, row, {0, 0.5f}, {kControlsLeft, -34}, {320, 36});
    Slider& slider = kit::MakeSlider(channel.sliderName, rect);
    // The bottom of the range is the mute level: a slider at 0 would ask for minus infinity dB.
    slider.SetMinValue(SettingsControl::kMinValue);
    slider.SetValueWithoutNotify(SettingsControl::kMaxValue);
    Drive(rect.gameObject().AddComponent<VolumeControl>(), channel);
    return rect.gameObject();
}

GameObject& BuildMuteButton(Transform& row, const Channel& channel) {
    RectTransform& rect = kit::Element(channel.muteName, row, {1, 0.5f}, {0, 0}, {220, 90});
    kit::MakeButton(channel.muteName, rect, "Mute", kit::ButtonStyle::Normal, channel.icon);
    GameObject& object = rect.gameObject();
    object.AddComponent<UIButton>();  // the click sound
    MuteButton& mute = object.AddComponent<MuteButton>();
    Drive(mute, channel);
    const std::string name = channel.muteName;
    if (Transform* icon = rect.transform().Find(name + " Icon")) {
        mute.buttonImage = icon->gameObject().GetComponent<Image>();
    }
    if (Transform* caption = rect.transform().Find(name + " Text")) {
        mute.label = caption->gameObject().GetComponent<Text>();
    }
    // The muted picture is the channel's own, greyed and struck through.
    mute.unMutedIcon = kit::UISprite(channel.icon);
    mute.mutedIcon = kit::UISprite(std::string(channel.icon) + "_off");
    return object;
}

void BuildRow(Transform& body, const Channel& channel, float top,
              std::vector<Ref<GameObject>>& controls) {
    RectTransform& row = kit::Element(channel.rowName, body, {0.5f, 1}, {0, -top}, kRowSize);
    kit::Picture(kit::Element(std::string(channel.rowName) + " Icon", row.transform(), {0, 0.5f},
                              {0, 0}, {90, 90}),
                 channel.icon);
    RectTransform& caption =
        kit::Element(std::string(channel.rowName) + " Caption", row.transform(), {0, 0.5f},
                     {kControlsLeft, 34}, {360, 50});
    kit::Label(std::string(channel.rowName) + " Caption Text", caption.transform(), channel.caption,
               kit::kHeadingSize, TextAnchor::MiddleLeft);
    controls.emplace_back(&BuildSlider(row.transform(), channel));
    controls.emplace_back(&BuildMuteButton(row.transform(), channel));
}

/// Whether the game pauses when its window loses the focus (on unless the player turns it off).
void BuildFocusPauseToggle(Transform& body, float top) {
    RectTransform& rect =
        kit::Element(kFocusPauseToggle, body, {0.5f, 1}, {0, -top}, {kRowSize.x, 70});
    Toggle& toggle = kit::MakeToggle(kFocusPauseToggle, rect, "Pause when the window is left");
    toggle.SetIsOnWithoutNotify(AwayPause::PauseOnFocusLoss());
    toggle.onValueChanged.Subscribe([](bool on) { AwayPause::SetPauseOnFocusLoss(on); });
}

}  // namespace

Ref<SettingsUI> BuildSettingsWindow(Transform& canvasRoot) {
    GameObject& root = canvasRoot.gameObject();
    kit::Veil(canvasRoot);
    RectTransform& body = kit::Panel("SettingsPanel", canvasRoot, kPanelSize, "Settings");
    Transform& panel = *body.transform().parent();

    std::vector<Ref<GameObject>> controls;
    float top = kFirstRowTop;
    for (const Channel& channel : kChannels) {
        BuildRow(body.transform(), channel, top, controls);
        top += kRowStep;
    }
    BuildFocusPauseToggle(body.transform(), top);
    Button& close = kit::MakeButton(kSettingsCloseButton, panel, {1, 1}, {12, 30}, {90, 90}, "",
                                    kit::ButtonStyle::Round, "icon_close");
    close.gameObject().AddComponent<UIButton>();

    // The window goes on last: it hides itself when created, and the controls above have then
    // been set up (and have scheduled their own registration) while their objects were active.
    SettingsUI& window = root.AddComponent<SettingsUI>();
    window.settingsControls = std::move(controls);
    Ref<SettingsUI> handle(&window);
    close.onClick.Subscribe([handle] {
        if (handle) {
            handle->Close();
        }
    });
    return handle;
}
