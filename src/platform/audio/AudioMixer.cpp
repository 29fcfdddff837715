/*
 * Turns a tree of volume groups into linear gains and lets callers change chosen volumes by name.
 * The groups sit in one flat list with the root first, and each points to its parent, so a gain is
 * worked out by walking from a group up to the root. An exposed parameter is a second name for a
 * group's own volume: SetFloat stores decibels in the group, and EffectiveGain converts them
 * afresh on each call, so no cached gain can go stale. A parent must be added before its children,
 * and a group before its volume is exposed.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"

AudioMixerGroup::AudioMixerGroup(Passkey, std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                 std::weak_ptr<AudioMixer> mixer)
    : _name(std::move(name)), _parent(std::move(parent)), _mixer(std::move(mixer)) {}

float AudioMixerGroup::EffectiveGain() const {
    float gain = AudioMixer::DecibelsToGain(_decibels);
    // Decibels add where gains multiply: a group at -20 dB under a root at -20 dB gives 0.1 * 0.1
    // = 0.01. The walk ends early at zero, since no parent can make a muted group audible again.
    for (const AudioMixerGroup* group = _parent.get(); group != nullptr && gain > 0;
         group = group->_parent.get()) {
        gain *= AudioMixer::DecibelsToGain(group->_decibels);
    }
    return gain;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string masterName) {
    auto mixer = std::make_shared<AudioMixer>(Passkey{});
    // The group keeps the mixer as a weak pointer; a shared one would form a cycle with _groups
    // and neither would be freed.
    mixer->_groups.push_back(std::make_shared<AudioMixerGroup>(
        AudioMixerGroup::Passkey{}, std::move(masterName), nullptr, mixer));
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::CreateStandard() {
    auto mixer = Create("Master");
    auto music = mixer->AddGroup("Music", mixer->master());
    auto sfx = mixer->AddGroup("SFX", mixer->master());
    mixer->ExposeVolume("MasterVolume", mixer->master());
    mixer->ExposeVolume("MusicVolume", music);
    mixer->ExposeVolume("SFXVolume", sfx);
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(
    std::string name, const std::shared_ptr<AudioMixerGroup>& parent) {
    // Owns also refuses null, so the root stays the one group without a parent.
    if (!Owns(parent)) {
        Log::Warning("Audio mixer group '" + name + "' needs a parent group of the same mixer");
        return nullptr;
    }
    if (FindGroup(name) != nullptr) {
        Log::Warning("Audio mixer already has a group named '" + name + "'");
        return nullptr;
    }
    _groups.push_back(std::make_shared<AudioMixerGroup>(AudioMixerGroup::Passkey{}, std::move(name),
                                                        parent, weak_from_this()));
    return _groups.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : _groups) {
        if (group->name() == name) {
            return group;
        }
    }
    return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameterName,
                              const std::shared_ptr<AudioMixerGroup>& group) {
    if (!Owns(group)) {
        Log::Warning("Audio mixer parameter '" + parameterName +
                     "' must name a group of the same mixer");
        return false;
    }
    if (FindExposed(parameterName) != nullptr) {
        Log::Warning("Audio mixer already exposes a parameter named '" + parameterName + "'");
        return false;
    }
    _exposed.push_back({std::move(parameterName), group});
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameterName, float decibels) {
    const Exposed* exposed = FindExposed(parameterName);
    if (exposed == nullptr) {
        Log::Warning("Audio mixer has no exposed parameter '" + std::string(parameterName) + "'");
        return false;
    }
    // std::clamp would let a NaN through, as its comparisons are all false, so it is refused
    // before it is stored.
    if (std::isnan(decibels)) {
        Log::Warning("Audio mixer parameter '" + std::string(parameterName) +
                     "' was given a value that is not a number");
        return false;
    }
    exposed->group->_decibels = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameterName, float& decibels) const {
    const Exposed* exposed = FindExposed(parameterName);
    if (exposed == nullptr) {
        Log::Warning("Audio mixer has no exposed parameter '" + std::string(parameterName) + "'");
        return false;
    }
    decibels = exposed->group->_decibels;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // Written as a negated "greater than" so that a NaN also ends up as silence.
    if (!(decibels > kMinDecibels)) {
        return 0.0f;
    }
    // 0 dB gives 1, -20 dB gives 0.1 and the upper limit of 20 dB gives 10.
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

// The result points into _exposed, so it holds only until the next ExposeVolume, which may move
// the entries.
const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameterName) const {
    for (const auto& exposed : _exposed) {
        if (exposed.name == parameterName) {
            return &exposed;
        }
    }
    return nullptr;
}

// Compares pointers, not names, so a group of the same name from another mixer does not pass.
bool AudioMixer::Owns(const std::shared_ptr<AudioMixerGroup>& group) const {
    return group != nullptr && std::find(_groups.begin(), _groups.end(), group) != _groups.end();
}
