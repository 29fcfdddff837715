/*
 * Size is read from the current renderer on each call, and Refresh compares it with the last size
 * seen to announce a change. The density override and bottom inset are kept here and cleared by
 * the reset.
 */
#include "platform/input/Screen.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ClassState.h"
#include "platform/gfx/Renderer.h"

namespace {

struct ScreenState {
    float dpiOverride = 0;
    int seenWidth = -1;
    int seenHeight = -1;
    int bottomInset = 0;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

const ClassStateReset screenReset{[] { State() = ScreenState{}; }};

// A surface size as whole pixels; nonsense (not a number, negative) becomes 0.
int Pixels(float value) {
    // Written as a negation because every comparison with NaN is false, so NaN ends up here too.
    if (!(value >= 0)) {
        return 0;
    }
    // The cap comes before rounding, so huge or infinite values never reach the int conversion.
    return value > 1e6f ? 1000000 : static_cast<int>(std::lround(value));
}

}  // namespace

int Screen::width() {
    return Pixels(Renderer::Current().screenSize().x);
}

int Screen::height() {
    return Pixels(Renderer::Current().screenSize().y);
}

float Screen::dpi() {
    if (State().dpiOverride > 0) {
        return State().dpiOverride;
    }
    float display = Renderer::Current().dpi();
    return std::isfinite(display) && display > 0 ? display : 0;
}

void Screen::SetDpiOverride(float dpi) {
    State().dpiOverride = std::isfinite(dpi) && dpi > 0 ? dpi : 0;
}

int Screen::bottomInset() {
    // The limit applies on reading, while the stored value stays whole: 500 on a 720-pixel surface
    // reads as 360, and as 500 again at 1000.
    return std::min(State().bottomInset, height() / 2);
}

void Screen::SetBottomInset(int pixels) {
    const int inset = std::max(pixels, 0);
    if (inset == State().bottomInset) {
        return;
    }
    State().bottomInset = inset;
    insetChanged.Raise(inset);
}

void Screen::Refresh() {
    auto& s = State();
    int w = width();
    int h = height();
    if (w == s.seenWidth && h == s.seenHeight) {
        return;
    }
    // Stored before raising, so a listener that calls Refresh does not raise the same change
    // again.
    s.seenWidth = w;
    s.seenHeight = h;
    resized.Raise(w, h);
}
