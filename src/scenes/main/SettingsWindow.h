#pragma once
// The settings window's layout: a panel with a volume slider and a mute button per channel.

#include "platform/engine/Ref.h"

class SettingsUI;
class Transform;

/// Object names the automation driver clicks.
inline constexpr const char* kSettingsCloseButton = "SettingsCloseButton";
inline constexpr const char* kMusicVolumeSlider = "MusicVolumeSlider";
inline constexpr const char* kMusicMuteButton = "MusicMuteButton";
inline constexpr const char* kSfxVolumeSlider = "SfxVolumeSlider";
inline constexpr const char* kSfxMuteButton = "SfxMuteButton";
inline constexpr const char* kFocusPauseToggle = "FocusPauseToggle";
/// The comfort controls; their object names are the stems of their stored keys.
inline constexpr const char* kReducedMotionToggle = "ReducedMotion";
inline constexpr const char* kHighContrastToggle = "HighContrastOutline";
inline constexpr const char* kTextSizeChoice = "TextSize";
/// The text size toggles are "TextSize100", "TextSize125" and "TextSize150".
inline constexpr const char* kTextSizeTogglePrefix = "TextSize";

/// Builds the settings window on `canvasRoot`, a screen canvas of its own (kit::ScreenCanvas),
/// and puts the window on it. The window starts hidden; two frames later its controls take
/// their stored values (so build it with the scene, after the audio system is installed).
/// The object names of the sliders and mute buttons are their storage keys' stems.
Ref<SettingsUI> BuildSettingsWindow(Transform& canvasRoot);
