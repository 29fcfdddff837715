/*
 * Drives backend voices for one source: at most one for its clip, plus a list for one-shots. Voice
 * ids mean something only to the backend that issued them, so methods that change sound reach it
 * through System(), which drops ids of an earlier system, while const queries go through
 * LiveSystem(). Setters store their value first and then push it to running voices, so it also
 * holds for later ones. Starting a voice hands the source to the system's Track, and Refresh
 * clears finished voices and brings mixer changes to those still sounding.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"

namespace {

constexpr float kMaxPitch = 3.0f;

// A value that is not a number would poison every gain it meets; keep the old one instead.
bool IsUsable(float value, const std::string& source, const char* what) {
    if (std::isnan(value)) {
        Log::Warning("Audio source '" + source + "' was given a " + what + " that is not a number");
        return false;
    }
    return true;
}

}  // namespace

// Calls the action with each voice and its volume scale. The clip's voice has scale 1, and id 0
// means there is none.
template <class Action>
void AudioSource::ForEachVoice(Action action) const {
    if (_voice != 0) {
        action(_voice, 1.0f);
    }
    for (const OneShot& shot : _oneShots) {
        action(shot.voice, shot.volumeScale);
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) {
        return;
    }
    // System() has to come before the _voice test, because it may reset _voice when the system has
    // changed.
    if (AudioSystem* system = System(); system != nullptr && _voice != 0) {
        system->backend().Stop(_voice);
    }
    _voice = 0;
    // A start time set for the old clip means nothing in the new one, so call SetTime after
    // SetClip.
    _startTime = 0;
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (!IsUsable(volume, name(), "volume")) {
        return;
    }
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* system = System()) {
        ApplyGains(*system);
    }
}

void AudioSource::SetPitch(float pitch) {
    if (!IsUsable(pitch, name(), "pitch")) {
        return;
    }
    _pitch = std::clamp(pitch, 0.0f, kMaxPitch);
    if (AudioSystem* system = System()) {
        ForEachVoice([&](VoiceId voice, float) { system->backend().SetPitch(voice, _pitch); });
    }
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    // One-shots are left out: their requests do not take _loop.
    if (AudioSystem* system = System(); system != nullptr && _voice != 0) {
        system->backend().SetLoop(_voice, _loop);
    }
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (AudioSystem* system = System()) {
        ApplyGains(*system);
    }
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    _output = std::move(group);
    if (AudioSystem* system = System()) {
        ApplyGains(*system);
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Audio source '" + name() + "' cannot play while it is switched off");
        return;
    }
    AudioSystem* system = System();
    if (system == nullptr) {
        return;
    }
    if (_clip == nullptr) {
        Log::Warning("Audio source '" + name() + "' has no clip to play");
        return;
    }
    AudioBackend& backend = system->backend();
    if (_voice != 0) {
        backend.Stop(_voice);
    }
    // The clip has no scale of its own, so it passes 1; loop and offset are filled in here because
    // one-shots share MakeRequest and use neither.
    VoiceRequest request = MakeRequest(*system, _clip, 1.0f);
    request.loop = _loop;
    request.offset = _startTime;
    // The start time serves one Play; the next starts from the beginning unless SetTime is called
    // again.
    _startTime = 0;
    _voice = backend.Start(request);
    if (_voice != 0) {
        system->Track(*this);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Audio source '" + name() + "' cannot play while it is switched off");
        return;
    }
    if (clip == nullptr) {
        Log::Warning("Audio source '" + name() + "' was asked to play a one-shot without a clip");
        return;
    }
    if (!IsUsable(volumeScale, name(), "volume scale")) {
        return;
    }
    AudioSystem* system = System();
    if (system == nullptr) {
        return;
    }
    // There is no upper limit: a scale of 2 on a source at volume 0.5 gives 1.0 before the mixer.
    const float scale = std::max(volumeScale, 0.0f);
    VoiceRequest request = MakeRequest(*system, clip, scale);
    request.oneShot = true;
    if (VoiceId voice = system->backend().Start(request); voice != 0) {
        // The scale is kept with the voice because ApplyGains needs it to work out the gain again
        // when volume, mute or group changes.
        _oneShots.push_back({voice, scale});
        system->Track(*this);
    }
}

void AudioSource::Pause() {
    if (AudioSystem* system = System()) {
        ForEachVoice([&](VoiceId voice, float) { system->backend().SetPaused(voice, true); });
    }
}

void AudioSource::UnPause() {
    if (AudioSystem* system = System()) {
        ForEachVoice([&](VoiceId voice, float) { system->backend().SetPaused(voice, false); });
    }
}

void AudioSource::Stop() {
    if (AudioSystem* system = System()) {
        ForEachVoice([&](VoiceId voice, float) { system->backend().Stop(voice); });
    }
    // Cleared even when there is no system, so the source forgets its voices either way.
    _voice = 0;
    _oneShots.clear();
    _startTime = 0;
}

// Paused voices do not count, and without a live system the stored ids are not looked up at all.
bool AudioSource::isPlaying() const {
    const AudioSystem* system = LiveSystem();
    if (system == nullptr) {
        return false;
    }
    bool playing = false;
    ForEachVoice([&](VoiceId voice, float) {
        playing = playing || system->backend().State(voice) == VoiceState::Playing;
    });
    return playing;
}

// Once the clip has ended its voice is Gone and the answer falls back to _startTime, which Play
// set to 0.
float AudioSource::time() const {
    const AudioSystem* system = LiveSystem();
    if (system != nullptr && _voice != 0 && system->backend().State(_voice) != VoiceState::Gone) {
        return static_cast<float>(system->backend().Position(_voice));
    }
    return _startTime;
}

void AudioSource::SetTime(float seconds) {
    if (!IsUsable(seconds, name(), "time")) {
        return;
    }
    // With a 3 second clip, -1 becomes 0 and 5 becomes 3; without a clip there is no upper limit.
    float time = std::max(seconds, 0.0f);
    if (_clip != nullptr) {
        time = std::min(time, _clip->length());
    }
    AudioSystem* system = System();
    // A paused voice is not Gone, so it is moved in place; a finished one leaves the time for the
    // next Play.
    if (system != nullptr && _voice != 0 && system->backend().State(_voice) != VoiceState::Gone) {
        system->backend().Seek(_voice, time);
        return;
    }
    _startTime = time;
}

void AudioSource::OnEnable() {
    // Testing the clip here avoids Play's warning for a source that has none yet.
    if (playOnAwake && _clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

AudioSystem* AudioSource::System() {
    AudioSystem* current = AudioSystem::Current();
    // An expired weak pointer locks to null, so a new system counts as different even if it sits
    // at the old one's address.
    if (_system.lock().get() != current) {
        // The voices belonged to a system that is gone, and went with its backend.
        _voice = 0;
        _oneShots.clear();
        _system = current != nullptr ? current->weak_from_this() : std::weak_ptr<AudioSystem>();
    }
    return current;
}

// The const counterpart of System(): it cannot clear stale ids, so it returns null when they
// belong to another system.
const AudioSystem* AudioSource::LiveSystem() const {
    AudioSystem* current = AudioSystem::Current();
    return current != nullptr && _system.lock().get() == current ? current : nullptr;
}

bool AudioSource::Refresh(AudioSystem& system) {
    // Voices of another system must not be looked up in this one's backend, where the same id
    // could be a different sound.
    if (LiveSystem() != &system) {
        return false;
    }
    const AudioBackend& backend = system.backend();
    if (_voice != 0 && backend.State(_voice) == VoiceState::Gone) {
        _voice = 0;
    }
    std::erase_if(_oneShots, [&](const OneShot& shot) {
        return backend.State(shot.voice) == VoiceState::Gone;
    });
    // Mixer groups do not notify sources when their volume changes, so the gains are worked out
    // again here.
    ApplyGains(system);
    return _voice != 0 || !_oneShots.empty();
}

// Mute gives 0 without touching _volume, so unmuting restores the old loudness. Otherwise volume
// 0.5, scale 0.5 and a group gain of 0.1 give 0.025.
float AudioSource::GainFor(const AudioSystem& system, float volumeScale) const {
    if (_mute) {
        return 0.0f;
    }
    const AudioMixerGroup& group = _output != nullptr ? *_output : *system.mixer()->master();
    return _volume * volumeScale * group.EffectiveGain();
}

VoiceRequest AudioSource::MakeRequest(const AudioSystem& system,
                                      const std::shared_ptr<AudioClip>& clip,
                                      float volumeScale) const {
    VoiceRequest request;
    request.clip = clip;
    request.gain = GainFor(system, volumeScale);
    request.pitch = _pitch;
    // Unlike gain, this leaves out mute and the mixer.
    request.volume = _volume * volumeScale;
    // An empty name stands for no group chosen, although the gain above then uses the Master
    // group.
    request.group = _output != nullptr ? _output->name() : std::string();
    return request;
}

void AudioSource::ApplyGains(AudioSystem& system) {
    ForEachVoice([&](VoiceId voice, float volumeScale) {
        system.backend().SetGain(voice, GainFor(system, volumeScale));
    });
}
