#include "platform/audio/null/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"

VoiceId NullAudioBackend::Start(const VoiceRequest& request) {
    VoiceId voice = SilentAudioBackend::Start(request);
    if (voice != 0) {
        _plays.push_back({voice, request.clip->name(), request.volume, request.gain, request.pitch,
                          request.loop, request.oneShot, request.group, clock()});
        if (_plays.size() > kMaxPlays) {
            // The older half goes at once, so the record is trimmed only now and then.
            _plays.erase(_plays.begin(), _plays.begin() + kMaxPlays / 2);
        }
    }
    return voice;
}
