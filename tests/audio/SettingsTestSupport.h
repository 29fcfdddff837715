/*
 * Builds a canvas with volume controls for tests to drive and hands back pointers to them.
 * BuildWindow makes the canvas and the window, has AddSlider and AddMute tie each control to a
 * mixer group and an exposed volume, then lists the controls' objects in the window. The slider
 * and the mute button of a channel name the same parameter, so both act on one mixer volume, which
 * Decibels reads back. An AudioSystem with a mixer must be current before any of this is called.
 */
#pragma once
// A settings window built by hand for the settings tests: a music and an effects slider, each
// with a mute button, on a canvas over a null renderer, with the standard mixer installed.

#include <memory>
#include <string>

#include "audio/MuteButton.h"
#include "audio/SettingsUI.h"
#include "audio/VolumeControl.h"
#include "platform/audio/AudioSystem.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/Texture.h"

namespace settingstest {

/// The window's controls, by channel.
struct Controls {
    // These pointers own nothing: the components belong to their game objects, so the window has
    // to be built again once those objects are gone.
    SettingsUI* window = nullptr;
    VolumeControl* musicSlider = nullptr;
    MuteButton* musicMute = nullptr;
    VolumeControl* sfxSlider = nullptr;
    MuteButton* sfxMute = nullptr;
};

inline VolumeControl& AddSlider(const std::string& name, Transform& parent, Vector2 centre,
                                const std::string& group, const std::string& parameter) {
    RectTransform& rect = canvastest::MakeElement(name, parent, centre, {200, 20});
    rect.gameObject().AddComponent<Image>();
    rect.gameObject().AddComponent<Slider>().SetMinValue(SettingsControl::kMinValue);
    VolumeControl& control = rect.gameObject().AddComponent<VolumeControl>();
    control.mixerGroup = AudioSystem::Current()->mixer()->FindGroup(group);
    control.volumeParamName = parameter;
    return control;
}

inline MuteButton& AddMute(const std::string& name, Transform& parent, Vector2 centre,
                           const std::string& group, const std::string& parameter,
                           const std::shared_ptr<Sprite>& unMuted,
                           const std::shared_ptr<Sprite>& muted) {
    Button& button = canvastest::MakeButton(name, parent, centre, {80, 40});
    MuteButton& control = button.gameObject().AddComponent<MuteButton>();
    control.mixerGroup = AudioSystem::Current()->mixer()->FindGroup(group);
    control.volumeParamName = parameter;
    // The image is the one on the button's own object, so MakeButton must have put it there; the
    // two icons are meant for it.
    control.buttonImage = button.gameObject().GetComponent<Image>();
    control.unMutedIcon = unMuted;
    control.mutedIcon = muted;
    GameObject& caption = GameObject::Create(name + "Label", &button.transform());
    caption.AddComponent<RectTransform>();
    control.label = &caption.AddComponent<Text>();
    return control;
}

/// The window as a scene would build it; it starts hidden.
inline Controls BuildWindow(const std::shared_ptr<Sprite>& unMuted,
                            const std::shared_ptr<Sprite>& muted) {
    Canvas& canvas = canvastest::MakeCanvas("SettingsWindow", 10);
    Controls c;
    c.window = &canvas.gameObject().AddComponent<SettingsUI>();
    Transform& root = canvas.transform();
    // The object names matter: the settings tests find a control's stored value under its name
    // plus "_value", here "MusicVolumeSlider_value".
    c.musicSlider = &AddSlider("MusicVolumeSlider", root, {-50, 50}, "Music", "MusicVolume");
    c.musicMute =
        &AddMute("MusicMuteButton", root, {150, 50}, "Music", "MusicVolume", unMuted, muted);
    c.sfxSlider = &AddSlider("SfxVolumeSlider", root, {-50, -50}, "SFX", "SFXVolume");
    c.sfxMute = &AddMute("SfxMuteButton", root, {150, -50}, "SFX", "SFXVolume", unMuted, muted);
    // The controls have different types, so each is cast to the common base to fit in one list.
    for (Component* control :
         {static_cast<Component*>(c.musicSlider), static_cast<Component*>(c.musicMute),
          static_cast<Component*>(c.sfxSlider), static_cast<Component*>(c.sfxMute)}) {
        c.window->settingsControls.emplace_back(&control->gameObject());
    }
    return c;
}

/// An exposed mixer volume, in decibels.
inline float Decibels(const std::string& parameter) {
    // Starts far above any level the tests expect, so a reading that was never filled in fails
    // their comparisons.
    float value = 1000;
    AudioSystem::Current()->mixer()->GetFloat(parameter, value);
    return value;
}

}  // namespace settingstest
