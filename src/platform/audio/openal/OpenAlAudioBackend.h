#pragma once
// The real audio output: OpenAL Soft on a sound device, with a pool of sources, one buffer per
// clip held in memory, and a few queued buffers per streamed clip.

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

/// Plays voices on an OpenAL device. Every voice takes a source from a pool that grows up to
/// what the device allows; clips are uploaded once and freed after their last user lets go.
/// A streamed clip (music) is decoded a piece at a time into a few buffers queued on its
/// source, which a worker thread refills while it plays (also while the frame loop sleeps), and
/// the frame update too; its loop wraps from the last frame to the first without a gap.
class OpenAlAudioBackend final : public AudioBackend {
    struct Passkey {};
    struct Impl;

public:
    /// Opens `deviceName` (empty: the system's default output); null with `error` set when no
    /// device opens (a machine without a sound card, a name that does not exist).
    static std::unique_ptr<OpenAlAudioBackend> Open(const std::string& deviceName,
                                                    std::string& error);
    /// A device that plays into memory instead of a sound card, stereo floats at `frequency`,
    /// as fast as Render asks: what tests listen to. Streams are refilled by Update only, so
    /// what it renders depends on the calls alone. Null with `error` set when OpenAL cannot.
    static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int frequency, std::string& error);

    OpenAlAudioBackend(Passkey, std::unique_ptr<Impl> impl);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    /// What the device mixes, as it reports it.
    struct OutputFormat {
        int frequency = 0;
        int periodsPerSecond = 0;  // how often the mixer wakes to mix a period
        int auxiliarySends = 0;
        bool hrtf = false;
    };

    /// The name the device reports.
    std::string DeviceName() const;
    OutputFormat outputFormat() const;
    /// Mixes the next `frames` stereo frames of a loopback device into `out` (2 floats each);
    /// does nothing on a real device.
    void Render(float* out, int frames);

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
    /// Stops the device's mixing while the game is out of sight.
    void SetSuspended(bool suspended) override;

    /// Whether the device's mixing is stopped: the game is out of sight, or no voice sounds
    /// (every one is paused, or loops at zero gain) and no one-shot is left to finish. A
    /// device without ALC_SOFT_pause_device always mixes.
    bool outputHeld() const;
    /// Waits up to `seconds` for the streams' refill worker to sleep until a call wakes it,
    /// as it does while no stream plays through the device; false when it is still counting
    /// time to its next refill then. True at once without a worker.
    bool WaitForRefillerAsleep(double seconds) const;

private:
    std::unique_ptr<Impl> _impl;
};
