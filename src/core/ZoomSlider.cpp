// Loading the remembered zoom of a variant.

#include "core/ZoomSlider.h"

#include "core/Game.h"
#include "platform/engine/ClassState.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
ClassStateReset resetZoom{[] { ZoomSlider::LoadZoomValue(); }};
}

std::string ZoomSlider::ZoomKey() {
    const auto& game = Game::current();
    std::string key = game && game->gameType ? game->gameType->leaderboardID() : std::string();
    return key + "Zoom_Slider_Value";
}

void ZoomSlider::LoadZoomValue() {
    _value = Game::current() ? PlayerPrefs::GetFloat(ZoomKey(), kDefaultValue) : kDefaultValue;
}
