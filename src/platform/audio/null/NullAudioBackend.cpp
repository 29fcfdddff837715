#include "platform/audio/null/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"

VoiceId NullAudioBackend::Start(const VoiceRequest& request) {
    VoiceId voice = SilentAudioBackend::Start(request);
    if (voice != 0) {
        _plays.push_back({voice, request.clip->name(), request.volume, request.gain, request.pitch,
                          request.loop, request.oneShot, request.group, clock()});
    }
    return voice;
}
