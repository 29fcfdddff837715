#pragma once
// The player's comfort choices: less motion on screen, larger text, a clearer selection frame.

#include <array>

#include "platform/engine/Event.h"

/// Class-wide; the settings window's controls set it from the store when the game starts and
/// whenever the player changes them. Every default keeps the game as it always was.
class ComfortSettings {
public:
    /// The text sizes offered, in percent of the authored size.
    static constexpr std::array<int, 3> kTextSizes{100, 125, 150};

    /// Raised after any choice changed.
    static inline Event<> Changed{ClassWideEvent{}};

    /// No fly-in bounce, pulse, shake, window pop or drifting sky: cubes appear at once and
    /// fade in, the selection is shown by its frame alone.
    static bool reducedMotion();
    static void SetReducedMotion(bool on);
    /// The text size in percent (one of kTextSizes).
    static int textSizePercent();
    /// Takes the nearest offered size and applies it to every text.
    static void SetTextSizePercent(int percent);
    /// The selected cube's frame in white and black, thicker than the golden one.
    static bool highContrastOutline();
    static void SetHighContrastOutline(bool on);
};
