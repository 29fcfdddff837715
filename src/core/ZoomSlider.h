#pragma once
// The zoom control's value, remembered per mode variant.

#include <string>

/// Class-wide zoom value (0: far, 1: near). The block reads it when it is built.
class ZoomSlider {
public:
    /// Zoom of a variant that has never stored one.
    static constexpr float kDefaultValue = 0.5f;

    /// The current value.
    static float value() { return _value; }
    /// Sets the value to the one stored for the current game's variant (default 0.5); the
    /// block is not moved by this.
    static void LoadZoomValue();
    /// The preference key of the current game's variant: its leaderboard identifier followed by
    /// "Zoom_Slider_Value".
    static std::string ZoomKey();

private:
    static inline float _value = kDefaultValue;
};
