#pragma once
// The drawing surface's size and pixel density as the interface and input see them, and news
// of a resize.

#include "platform/engine/Event.h"

/// Class-wide view of the current renderer's surface (a null renderer of 1280 × 720 at 96 dpi
/// until the app sets a real one). The input phase looks for size changes every frame.
class Screen {
public:
    /// The drawable width in pixels.
    static int width();
    /// The drawable height in pixels.
    static int height();
    /// Dots per inch: the override when one is set, else the display's (96 when unknown).
    static float dpi();
    /// Replaces the display's density (0 or less: use the display's again).
    static void SetDpiOverride(float dpi);

    /// Window pixels at the bottom kept for a strip of its own (the banner advert): the game's
    /// views and canvases lay themselves out above it, unless they opt out. 0 by default.
    static int bottomInset();
    /// Sets the strip's height (clamped to 0 .. half the height); raises `insetChanged`.
    static void SetBottomInset(int pixels);

    /// Raises `resized` when the surface's size differs from the one last seen (the input
    /// phase calls this every frame; tests may call it after resizing a null renderer).
    static void Refresh();

    /// Raised with the new width and height after the size changed.
    static inline Event<int, int> resized{ClassWideEvent{}};
    /// Raised with the new bottom inset after it changed.
    static inline Event<int> insetChanged{ClassWideEvent{}};
};
