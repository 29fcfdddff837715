/*
 * Lays out the settings panel from the top down and connects each control to the component that
 * applies it. Each channel in the table gets a slider and a mute button that share one mixer
 * parameter, the comfort toggles report to ComfortControl components, and the focus switch writes
 * straight to AwayPause. The sound and comfort builders also append their objects to one list,
 * which is handed to SettingsUI at the end. The caller receives a Ref to that window.
 */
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
#include "platform/canvas/ToggleGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scenes/main/UiKit.h"
#include "ui/AwayPause.h"
#include "ui/ComfortControl.h"
#include "ui/ComfortSettings.h"
#include "ui/UIButton.h"

namespace {

// Sizes in canvas units. An upright phone's canvas is 800 units wide, so the panel stays
// narrower than that.
constexpr Vector2 kPanelSize{760, 820};
constexpr Vector2 kRowSize{700, 140};
constexpr float kFirstRowTop = 50;
// Rows are 140 units high, so this step leaves 30 between them.
constexpr float kRowStep = 170;
constexpr float kControlsLeft = 110;
constexpr float kComfortCaptionSize = 28;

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

// BuildSettingsWindow makes one row per entry, in this order. Another entry pushes everything
// below it down by kRowStep, so kPanelSize has to have the room.
constexpr Channel kChannels[] = {
    {"MusicRow", "Music", "icon_music", kMusicVolumeSlider, kMusicMuteButton, "Music",
     "MusicVolume"},
    {"SfxRow", "Sound Effects", "icon_sound", kSfxVolumeSlider, kSfxMuteButton, "SFX", "SFXVolume"},
};

// Gives null when no audio system is current, so the controls can still be built but have no group
// to drive.
std::shared_ptr<AudioMixerGroup> FindGroup(const char* name) {
    AudioSystem* audio = AudioSystem::Current();
    return audio != nullptr ? audio->mixer()->FindGroup(name) : nullptr;
}

// Both controls of a channel pass through here, which keeps the slider and the mute button on the
// same group and parameter.
void Drive(SettingsControl& control, const Channel& channel) {
    control.mixerGroup = FindGroup(channel.mixerGroup);
    control.volumeParamName = channel.volumeParameter;
}

GameObject& BuildSlider(Transform& row, const Channel& channel) {
    // The slider spans 110 to 430 across the row. The mute button takes the last 220 of the 700
    // units, from 480 on, so 50 stay free between them.
    RectTransform& rect =
        kit::Element(channel.sliderName, row, {0, 0.5f}, {kControlsLeft, -34}, {320, 36});
    Slider& slider = kit::MakeSlider(channel.sliderName, rect);
    // The bottom of the range is the mute level: a slider at 0 would ask for minus infinity dB.
    slider.SetMinValue(SettingsControl::kMinValue);
    // A starting position only, set silently and before VolumeControl is added; the stored value
    // replaces it later.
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
    // The icon and caption are found by the names MakeButton gives its children, the button's name
    // plus " Icon" or " Text". If that naming changes, the lookups fail quietly and the mute
    // button has no picture or label to update.
    if (Transform* icon = rect.transform().Find(name + " Icon")) {
        mute.buttonImage = icon->gameObject().GetComponent<Image>();
    }
    if (Transform* caption = rect.transform().Find(name + " Text")) {
        mute.label = caption->gameObject().GetComponent<Text>();
    }
    // The muted picture is the channel's own, greyed and struck through.
    mute.unMutedIcon = kit::UISprite(channel.icon);
    // For example, "icon_music" is paired with "icon_music_off", so a new channel icon needs a
    // sprite with that suffix as well.
    mute.mutedIcon = kit::UISprite(std::string(channel.icon) + "_off");
    return object;
}

void BuildRow(Transform& body, const Channel& channel, float top,
              std::vector<Ref<GameObject>>& controls) {
    RectTransform& row = kit::Element(channel.rowName, body, {0.5f, 1}, {0, -top}, kRowSize);
    kit::Picture(kit::Element(std::string(channel.rowName) + " Icon", row.transform(), {0, 0.5f},
                              {0, 0}, {90, 90}),
                 channel.icon);
    // The caption is centred 34 units above the row's middle and the slider 34 below it. Both
    // start at kControlsLeft, 20 units clear of the 90-unit icon.
    RectTransform& caption =
        kit::Element(std::string(channel.rowName) + " Caption", row.transform(), {0, 0.5f},
                     {kControlsLeft, 34}, {360, 60});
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
    // Shows the current setting without raising a change, and comes before the subscription, so
    // building the window writes nothing back. This toggle is not in the controls list, because it
    // reads and writes AwayPause directly.
    toggle.SetIsOnWithoutNotify(AwayPause::PauseOnFocusLoss());
    toggle.onValueChanged.Subscribe([](bool on) { AwayPause::SetPauseOnFocusLoss(on); });
}

/// A toggle whose changes go to `control` as the change of toggle `index`.
Toggle& ComfortToggle(const std::string& name, Transform& parent, Vector2 position, float width,
                      const std::string& caption, ComfortControl& control, size_t index,
                      float captionSize, ToggleGroup* group = nullptr) {
    RectTransform& rect = kit::Element(name, parent, {0, 0.5f}, position, {width, 56});
    Toggle& toggle = kit::MakeToggle(name, rect, caption, group);
    // The label is found by its child name to change the font size; if it isn't there, the toggle
    // keeps its default size.
    if (Transform* label = rect.transform().Find(name + " Text")) {
        if (auto* text = label->gameObject().GetComponent<Text>()) {
            text->fontSize = captionSize;
        }
    }
    // The toggle's place in this list has to match `index`, which in turn picks its entry in the
    // control's values. Callers therefore create toggles in the same order as the values.
    control.toggles.emplace_back(&toggle);
    // The handler holds a Ref and tests it before each call, since the toggle may outlive the
    // control.
    Ref<ComfortControl> target(&control);
    toggle.onValueChanged.Subscribe([target, index](bool on) {
        if (target) {
            target->ToggleChanged(index, on);
        }
    });
    return toggle;
}

/// The comfort choices below the sound rows: two switches and the text size.
void BuildComfortRows(Transform& body, float top, std::vector<Ref<GameObject>>& controls) {
    using Choice = ComfortControl::Choice;
    // Makes a full-width strip 60 units high whose top is `y` below the body's top.
    auto row = [&](const char* name, float y) -> RectTransform& {
        return kit::Element(name, body, {0.5f, 1}, {0, -y}, {kRowSize.x, 60});
    };
    RectTransform& motion = row(kReducedMotionToggle, top);
    ComfortControl& motionControl = motion.gameObject().AddComponent<ComfortControl>();
    motionControl.choice = Choice::reducedMotion;
    // A switch has a single toggle, so it has a single value, at index 0.
    motionControl.values = {1};
    ComfortToggle("ReducedMotionToggle", motion.transform(), {0, 0}, kRowSize.x, "Reduced motion",
                  motionControl, 0, kComfortCaptionSize);
    controls.emplace_back(&motion.gameObject());

    // 76 is the 60-unit row above plus a gap of 16.
    RectTransform& contrast = row(kHighContrastToggle, top + 76);
    ComfortControl& contrastControl = contrast.gameObject().AddComponent<ComfortControl>();
    contrastControl.choice = Choice::highContrastOutline;
    contrastControl.values = {1};
    ComfortToggle("HighContrastOutlineToggle", contrast.transform(), {0, 0}, kRowSize.x,
                  "High-contrast selection frame", contrastControl, 0, kComfortCaptionSize);
    controls.emplace_back(&contrast.gameObject());

    // The caption stands above the three sizes, so each has room for its label at 150 %.
    RectTransform& caption = row("TextSizeCaption", top + 146);
    caption.SetSizeDelta({kRowSize.x, 50});
    kit::Label("TextSizeCaption Text", caption.transform(), "Text size", kComfortCaptionSize,
               TextAnchor::MiddleLeft);
    RectTransform& size = row(kTextSizeChoice, top + 200);
    ComfortControl& sizeControl = size.gameObject().AddComponent<ComfortControl>();
    sizeControl.choice = Choice::textSize;
    ToggleGroup& group = size.gameObject().AddComponent<ToggleGroup>();
    float x = 0;
    // Toggles are 200 wide and start 230 apart, at 0, 230 and 460, so the third ends at 660 within
    // the 700-unit row.
    for (int percent : ComfortSettings::kTextSizes) {
        const std::string percentText = std::to_string(percent);
        // The value goes in before its toggle is made, so size() - 1 is that toggle's index: 100
        // gets 0, 125 gets 1 and 150 gets 2. The same number forms the object name and the
        // caption, as in "TextSize125" and "125 %".
        sizeControl.values.push_back(static_cast<float>(percent));
        ComfortToggle(kTextSizeTogglePrefix + percentText, size.transform(), {x, 0}, 200,
                      percentText + " %", sizeControl, sizeControl.values.size() - 1,
                      kit::kBodySize, &group);
        x += 230;
    }
    // Has to follow the loop, when all the sizes and their toggles exist, so that the default can
    // be matched to one of them.
    sizeControl.SetValue(sizeControl.DefaultValue());
    controls.emplace_back(&size.gameObject());
}

}  // namespace

Ref<SettingsUI> BuildSettingsWindow(Transform& canvasRoot) {
    GameObject& root = canvasRoot.gameObject();
    kit::Veil(canvasRoot);
    RectTransform& body = kit::Panel("SettingsPanel", canvasRoot, kPanelSize, "Settings");
    // Panel returns the body inside the frame. The close button goes on the body's parent instead,
    // so that it sits at the frame's corner rather than the content's.
    Transform& panel = *body.transform().parent();

    std::vector<Ref<GameObject>> controls;
    // With two channels the rows start at 50 and 220, the focus switch at 390 and the comfort rows
    // at 470.
    float top = kFirstRowTop;
    for (const Channel& channel : kChannels) {
        BuildRow(body.transform(), channel, top, controls);
        top += kRowStep;
    }
    BuildFocusPauseToggle(body.transform(), top);
    // The comfort rows follow the focus switch (70 units high) with a gap.
    BuildComfortRows(body.transform(), top + 80, controls);
    Button& close = kit::MakeButton(kSettingsCloseButton, panel, {1, 1}, {12, 30}, {90, 90}, "",
                                    kit::ButtonStyle::Round, "icon_close");
    close.gameObject().AddComponent<UIButton>();

    // The window goes on last: it hides itself when created, and the controls above have then
    // been set up (and have scheduled their own registration) while their objects were active.
    SettingsUI& window = root.AddComponent<SettingsUI>();
    // The list is moved, so `controls` must not be used after this; rows that SettingsUI should
    // handle have to be added above.
    window.settingsControls = std::move(controls);
    // The close button and the caller share this handle, and the click does nothing once the
    // window is gone.
    Ref<SettingsUI> handle(&window);
    close.onClick.Subscribe([handle] {
        if (handle) {
            handle->Close();
        }
    });
    return handle;
}
