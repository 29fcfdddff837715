#pragma once
// The real audio output: OpenAL Soft on a sound device, with a pool of sources and one buffer
// per clip.

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

/// Plays voices on an OpenAL device. Every voice takes a source from a pool that grows up to
/// what the device allows; clips are uploaded once and freed after their last user lets go.
class OpenAlAudioBackend final : public AudioBackend {
    struct Passkey {};
    struct Impl;

public:
    /// Opens `deviceName` (empty: the system's default output); null with `error` set when no
    /// device opens (a machine without a sound card, a name that does not exist).
    static std::unique_ptr<OpenAlAudioBackend> Open(const std::string& deviceName,
                                                    std::string& error);

    OpenAlAudioBackend(Passkey, std::unique_ptr<Impl> impl);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    /// The name the device reports.
    std::string DeviceName() const;

    std::string_view Name() const override { return "openal"; }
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

private:
    std::unique_ptr<Impl> _impl;
};
