/*
 * Simulates playback with a clock and a position per voice. Start appends a voice under a fresh
 * id, the setters look it up and change its fields, and Update moves the unpaused voices on and
 * erases those that reach their end. Ids rise and erasing keeps the order, so the list stays
 * sorted, as the binary searches in Stop and FindVoice require. An unknown id is ignored by the
 * setters and reads as Gone at position 0.
 */
#include "platform/audio/null/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace {

// Frame times are summed in floating point: 30 frames of 1/60 s may fall a hair short of
// 0.5 s. A voice this close to its end has ended, so it never outlives its clip by a frame.
constexpr double kEndEpsilon = 1e-6;

}  // namespace

VoiceId SilentAudioBackend::Start(const VoiceRequest& request) {
    if (request.clip == nullptr) {
        return 0;
    }
    Voice voice;
    voice.clip = request.clip;
    voice.gain = request.gain;
    voice.pitch = request.pitch;
    voice.loop = request.loop;
    // An offset past the end becomes the clip's length, so a voice that does not loop ends at the
    // next Update.
    voice.position = std::clamp(request.offset, 0.0, static_cast<double>(request.clip->length()));
    // Incremented first, so ids begin at 1 and 0 can mean that nothing started.
    VoiceId id = ++_lastId;
    _voices.emplace_back(id, std::move(voice));
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    auto it = std::lower_bound(_voices.begin(), _voices.end(), voice,
                               [](const auto& entry, VoiceId id) { return entry.first < id; });
    if (it != _voices.end() && it->first == voice) {
        _voices.erase(it);
    }
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) {
        v->paused = paused;
    }
}

void SilentAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice)) {
        v->gain = gain;
    }
}

void SilentAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) {
        v->pitch = pitch;
    }
}

void SilentAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) {
        v->loop = loop;
    }
}

void SilentAudioBackend::Seek(VoiceId voice, double seconds) {
    if (Voice* v = Find(voice)) {
        v->position = std::clamp(seconds, 0.0, static_cast<double>(v->clip->length()));
    }
}

VoiceState SilentAudioBackend::State(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    if (v == nullptr) {
        return VoiceState::Gone;
    }
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

double SilentAudioBackend::Position(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v != nullptr ? v->position : 0.0;
}

void SilentAudioBackend::Update(double unscaledSeconds) {
    // A negative frame time counts as zero, so the clock never runs backwards.
    const double step = std::max(unscaledSeconds, 0.0);
    _clock += step;
    std::erase_if(_voices, [step](auto& entry) {
        Voice& v = entry.second;
        if (v.paused) {
            return false;
        }
        const double length = v.clip->length();
        v.position += step * v.pitch;
        if (v.position + kEndEpsilon >= length) {
            if (!v.loop) {
                return true;
            }
            // Keeps the overshoot, so the loop stays in time: in a 2 s clip, 2.3 becomes 0.3.
            v.position = std::fmod(v.position, length);
            // A voice can get here just short of the end: 1.9999995 of 2 s passes the test above,
            // and fmod leaves it unchanged, so it is put at the start.
            if (v.position + kEndEpsilon >= length) {
                v.position = 0;
            }
        }
        return false;
    });
}

const SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(VoiceId voice) const {
    auto it = std::lower_bound(_voices.begin(), _voices.end(), voice,
                               [](const auto& entry, VoiceId id) { return entry.first < id; });
    return it != _voices.end() && it->first == voice ? &it->second : nullptr;
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) {
    // The pointer is good only until Start, Stop or Update changes the list.
    return const_cast<Voice*>(std::as_const(*this).FindVoice(voice));
}
