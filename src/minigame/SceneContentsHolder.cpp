/*
 * Derives the field's edges, scale and camera size from the current screen and shares them as
 * static values. Measure does the work when the object wakes and again on each resize, so readers
 * see new numbers without asking for them.
 */
#include "minigame/SceneContentsHolder.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Screen.h"

namespace Brisko::MiniGame {

namespace {
const ClassStateReset kReset{[] {
    SceneContentsHolder::Instance.Reset();
    SceneContentsHolder::resolutionModifier = {1, 1};
    SceneContentsHolder::lhs = SceneContentsHolder::rhs = 0;
    SceneContentsHolder::top = SceneContentsHolder::bottom = 0;
}};
}  // namespace

int SceneContentsHolder::FieldWidth() {
    const int width = Screen::width();
    const int height = Screen::height();
    const Vector2 reference = Instance ? Instance->referenceResolution : Vector2{1080, 1920};
    // A 1920 by 1080 window gives 1080 * 1080 / 1920 = 607 after truncation, so the field is a 607
    // pixel column. The floor of 1 below keeps the width positive for a screen of no size.
    const int column = static_cast<int>(static_cast<float>(height) * reference.x / reference.y);
    return std::max(1, std::min(width, column));
}

float SceneContentsHolder::lhsExtended(float amount) {
    // The division is between integers: a width of 1080 and an amount of 5 move the edge by 10 * 5
    // = 50, from -540 to -590.
    return lhs - static_cast<float>(FieldWidth() / 100) * amount;
}

float SceneContentsHolder::rhsExtended(float amount) {
    return rhs - static_cast<float>(FieldWidth() / 100) * amount;
}

void SceneContentsHolder::Awake() {
    Instance = this;
    Measure();
    // The handler captures this object, so OnDestroy has to unsubscribe it.
    _resized = Screen::resized.Subscribe([this](int, int) { Measure(); });
}

void SceneContentsHolder::OnDestroy() {
    Screen::resized.Unsubscribe(_resized);
    if (Instance == this) {
        Instance.Reset();
    }
}

void SceneContentsHolder::Measure() {
    const int width = FieldWidth();
    const int height = Screen::height();
    rhs = static_cast<float>(width / 2);
    lhs = -rhs;
    top = static_cast<float>(height) * 0.5f;
    bottom = -top;
    resolutionModifier = {static_cast<float>(width) / referenceResolution.x,
                          static_cast<float>(height) / referenceResolution.y};
    transform().SetLocalScale({resolutionModifier.x, resolutionModifier.y, 1});
    if (Camera* camera = miniGameCamera.Get()) {
        camera->orthographicSize = static_cast<float>(height / 2);
    }
    Log::Info(fmt::format("Resolution {0} {1}", Screen::width(), height));
}

}  // namespace Brisko::MiniGame
