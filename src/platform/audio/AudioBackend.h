#pragma once
// The output side of the audio layer: plays clips as voices on a device, or only pretends to.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class AudioClip;

/// Names one playing sound of a backend; ids are never reused, 0 names nothing.
using VoiceId = uint64_t;

/// Where a voice is in its life.
enum class VoiceState {
    Gone,     // never started, stopped, or reached its end
    Playing,  // sounding (or counting time on backends without output)
    Paused,   // holding its position until resumed
};

/// Everything needed to start a voice.
struct VoiceRequest {
    std::shared_ptr<const AudioClip> clip;
    /// The final linear gain: source volume, one-shot scale and the mixer chain multiplied.
    float gain = 1;
    /// Playback speed; 1 is the clip's own rate, 0 holds it still.
    float pitch = 1;
    bool loop = false;
    /// Where to start, in seconds into the clip.
    double offset = 0;
    // What the voice stands for, for backends that record what played.
    float volume = 1;   // the source's volume times the one-shot scale, before the mixer
    std::string group;  // the mixer group's name, empty when the source has none
    bool oneShot = false;
};

/// A device (or a stand-in) that plays voices. Called from the main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// A short name for logs and tests: "openal", "silent" or "null".
    virtual std::string_view Name() const = 0;
    /// Starts a voice; 0 when it cannot be played (the reason is logged).
    virtual VoiceId Start(const VoiceRequest& request) = 0;
    /// Ends a voice at once; unknown or finished voices are ignored, as by every call below.
    virtual void Stop(VoiceId voice) = 0;
    /// Pauses or resumes a voice where it is.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    /// Changes the final gain of a voice.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    /// Changes the playback speed of a voice.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    /// Switches looping of a voice on or off.
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    /// Moves a voice to `seconds` into its clip.
    virtual void Seek(VoiceId voice, double seconds) = 0;
    /// The state of a voice; it turns Gone once its clip ended without looping.
    virtual VoiceState State(VoiceId voice) const = 0;
    /// Seconds into the clip of a voice (0 when it is gone).
    virtual double Position(VoiceId voice) const = 0;
    /// Called once a frame with the real seconds that passed: retires finished voices.
    virtual void Update(double unscaledSeconds) = 0;
    /// The game is out of sight (its window minimised or hidden) or back: a device may stop
    /// its output meanwhile; voices keep their places and go on where they were.
    virtual void SetSuspended(bool /*suspended*/) {}
};
