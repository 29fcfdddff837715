// Zooming the block with the slider and remembering the zoom of each variant.

#include "core/ZoomSlider.h"

#include <algorithm>

#include "core/Game.h"
#include "core/GameBlock.h"
#include "platform/canvas/Slider.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

// These statics belong to no single component, so they are put back here; a slider woken
// afterwards starts from 0.5.
const ClassStateReset ZoomSlider::_classReset{[] {
    Instance.Reset();
    zooming = false;
    _value = kDefaultValue;
}};

// Without a game or game type the key is the suffix alone. The reference points at one shared
// string that the next call rewrites, so use it before asking again.
const std::string& ZoomSlider::ZoomKey() {
    // Built in a kept string, so storing the zoom on each release allocates nothing.
    const auto& game = Game::current();
    _zoomKey.clear();
    if (game && game->gameType) {
        _zoomKey.append(game->gameType->leaderboardID());
    }
    _zoomKey.append("Zoom_Slider_Value");
    return _zoomKey;
}

float ZoomSlider::value() {
    if (Instance && Instance->slider) {
        return Instance->slider->value();
    }
    return _value;
}

void ZoomSlider::LoadZoomValue() {
    // Kept even when there is no slider yet: `Awake` shows this value on one made later.
    _value = Game::current() ? PlayerPrefs::GetFloat(ZoomKey(), kDefaultValue) : kDefaultValue;
    if (Instance && Instance->slider) {
        Instance->slider->SetValue(_value);
    }
}

void ZoomSlider::SetValue(float zoomValue) {
    _value = zoomValue;
    if (Instance && Instance->slider) {
        Instance->slider->SetValueWithoutNotify(_value);
    }
}

void ZoomSlider::Nudge(float delta) {
    const float from = value();
    // The step is cut at the ends: from 0.95 a delta of 0.1 gives 1, and a further step up then
    // returns below without storing anything.
    const float to = std::clamp(from + delta, 0.0f, 1.0f);
    if (to == from) {
        return;
    }
    _value = to;
    if (Instance && Instance->slider) {
        Instance->slider->SetValueWithoutNotify(to);
        // Marks the value as applied, so `Update` during a hold does not hand it to the block
        // again.
        Instance->prevValue = to;
    }
    const auto& game = Game::current();
    if (game && game->gameBlock) {
        game->gameBlock->SetZoom(to);
    }
    PlayerPrefs::SetFloat(ZoomKey(), to);
    PlayerPrefs::Save();
}

void ZoomSlider::Awake() {
    Instance = this;
    slider = gameObject().GetComponent<Slider>();
    if (slider) {
        slider->SetValueWithoutNotify(_value);
    }
}

void ZoomSlider::OnEnable() {
    if (slider) {
        _downToken = slider->onPointerDown.Subscribe([this] { BeginZoom(); });
        _upToken = slider->onPointerUp.Subscribe([this] { EndZoom(); });
    }
    // A hold cut short by a change of screen (a window, the end of the game) must not keep
    // the block from turning afterwards.
    _stateToken = UIManager::StateChanged.Subscribe([this](UIManager::State state) {
        if (state != UIManager::State::gameInProgress && zooming) {
            EndZoom();
        }
    });
}

void ZoomSlider::OnDisable() {
    // The same for a slider switched off while held.
    if (zooming) {
        // Must come before the unsubscribing below, after which the release no longer reaches
        // `EndZoom`.
        EndZoom();
    }
    if (slider) {
        slider->onPointerDown.Unsubscribe(_downToken);
        slider->onPointerUp.Unsubscribe(_upToken);
    }
    UIManager::StateChanged.Unsubscribe(_stateToken);
}

void ZoomSlider::OnDestroy() {
    // Another slider may have taken `Instance` since, and its claim must stay.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

void ZoomSlider::Update() {
    if (!zooming || !slider) {
        return;
    }
    const float current = slider->value();
    // The block is told only of changes, not once a frame.
    if (current == prevValue) {
        return;
    }
    _value = current;
    const auto& game = Game::current();
    if (game && game->gameBlock) {
        game->gameBlock->SetZoom(current);
    }
    prevValue = current;
}

void ZoomSlider::BeginZoom() {
    zooming = true;
}

void ZoomSlider::EndZoom() {
    zooming = false;
    if (slider) {
        // The slider may have moved since the last `Update`, so it is read once more; without one
        // the last known value is stored.
        _value = slider->value();
    }
    PlayerPrefs::SetFloat(ZoomKey(), _value);
    PlayerPrefs::Save();
}
