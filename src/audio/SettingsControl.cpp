/*
 * Combines the levels of all control names that drive one mixer parameter and sets the result in
 * decibels. The levels live in a table shared by all controls, so each SetVolume call updates its
 * own entry and recomputes the whole product. Registration with the settings manager waits one
 * frame after Awake.
 */
#include "audio/SettingsControl.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "persistence/SettingsManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

// The level each control name last applied, per mixer parameter. Keyed by name, so controls
// on objects of the same name (which share a stored value) count once.
using ChannelLevels = std::map<std::string, float, std::less<>>;
std::map<std::string, ChannelLevels, std::less<>> levels;

const ClassStateReset kResetLevels{[] { levels.clear(); }};

float ClampLevel(float value) {
    return std::clamp(value, SettingsControl::kMinValue, SettingsControl::kMaxValue);
}

}  // namespace

float SettingsControl::ToDecibels(float value) {
    return 20.0f * std::log10(ClampLevel(value));
}

void SettingsControl::SetVolume(float value) {
    // NaN would pass through the clamp unchanged and, once stored, spoil the product for the other
    // controls of the parameter too.
    if (std::isnan(value)) {
        Log::Warning("Settings control '" + name() + "' was given a volume that is not a number");
        return;
    }
    std::shared_ptr<AudioMixer> mixer = mixerGroup ? mixerGroup->audioMixer() : nullptr;
    if (!mixer) {
        Log::Warning("Settings control '" + name() + "' has no audio mixer to set '" +
                     volumeParamName + "' on");
        return;
    }
    ChannelLevels& channel = levels[volumeParamName];
    channel.insert_or_assign(name(), ClampLevel(value));
    // With a slider at 0.5 and a mute button at 0.0001 the product is 0.00005, which ToDecibels
    // raises to 0.0001, or −80 dB; un-muting gives 0.5, about −6 dB.
    float level = 1;
    for (const auto& [control, controlLevel] : channel) {
        level *= controlLevel;
    }
    mixer->SetFloat(volumeParamName, ToDecibels(level));
}

void SettingsControl::InvokeValueChangedEvent() {
    ValueChanged.Raise(*this);
}

void SettingsControl::Awake() {
    DelayedCall::SkipFrames(
        1, [this] { SettingsManager::RegisterSettingsControl(*this); }, this);
}
