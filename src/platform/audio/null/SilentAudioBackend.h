#pragma once
// A backend without output: voices only keep time, so sounds still start, pause and end.

#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

/// Used when no audio device can be opened. Every voice advances by the real time passed
/// times its pitch, and ends after its clip's length unless it loops.
class SilentAudioBackend : public AudioBackend {
public:
    /// What a voice is doing, readable by tests through the null backend.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        double position = 0;
    };

    std::string_view Name() const override { return "silent"; }
    VoiceId Start(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double seconds) override;
    VoiceState State(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Update(double unscaledSeconds) override;

    /// The voice with this id, or null once it is gone.
    const Voice* FindVoice(VoiceId voice) const;
    /// How many voices are playing or paused.
    int VoiceCount() const { return static_cast<int>(_voices.size()); }
    /// Seconds this backend has counted since it was made.
    double clock() const { return _clock; }

private:
    Voice* Find(VoiceId voice);

    // By rising id (ids only grow, so a new voice goes at the end): a list that keeps its room,
    // so starting and ending sounds needs no new memory once as many have played at once.
    std::vector<std::pair<VoiceId, Voice>> _voices;
    VoiceId _lastId = 0;
    double _clock = 0;
};
