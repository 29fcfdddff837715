#pragma once
// A scene component that plays audio clips through the installed audio system.

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Component.h"

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

/// Plays its clip (looped or once) and any number of overlapping one-shots, at its volume and
/// pitch, routed to a mixer group. Switching the object off stops all of its sound.
class AudioSource : public Component {
public:
    /// Starts the clip whenever the source becomes enabled. Off by default, so pooled sources
    /// stay quiet until asked.
    bool playOnAwake = false;

    /// The clip Play starts (may be null).
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    /// Sets the clip that Play starts; changing it stops the clip playing now (not one-shots).
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// Loudness 0..1 before the mixer.
    float volume() const { return _volume; }
    /// Sets the volume, clamped to 0..1; applies at once to everything the source plays.
    void SetVolume(float volume);
    /// Playback speed; 1 is the clip's own.
    float pitch() const { return _pitch; }
    /// Sets the playback speed, clamped to 0..3 (0 holds the sound still); applies at once.
    void SetPitch(float pitch);
    /// Whether the clip started by Play repeats.
    bool loop() const { return _loop; }
    /// Makes the clip started by Play repeat (one-shots never do).
    void SetLoop(bool loop);
    /// Whether the source is silenced.
    bool mute() const { return _mute; }
    /// Silences the source without stopping it.
    void SetMute(bool mute);
    /// The mixer group this source feeds; null routes to the Master group of the mixer.
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return _output; }
    /// Routes the source to `group` (null: the mixer's Master group).
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    /// Starts the clip from the beginning (or from the time set while stopped).
    void Play();
    /// Plays `clip` once on top of whatever this source already plays, at its volume times
    /// `volumeScale` (0 or more). One-shots overlap freely and play on when Play restarts the
    /// clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    /// Holds the clip and every one-shot where they are.
    void Pause();
    /// Resumes what Pause held.
    void UnPause();
    /// Ends the clip and every one-shot.
    void Stop();
    /// True while the clip or a one-shot is sounding (not while paused).
    bool isPlaying() const;
    /// Seconds into the clip started by Play; while stopped, where the next Play starts.
    float time() const;
    /// Moves the playing clip to `seconds`, or sets where the next Play starts.
    void SetTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    friend class AudioSystem;

    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    /// The current system when this source's voices belong to it; otherwise forgets voices of an
    /// earlier system. Null when none is installed.
    AudioSystem* System();
    /// The system that owns this source's voices, when it is still the current one.
    const AudioSystem* LiveSystem() const;
    /// Drops finished voices and re-applies the gains; false once nothing is left playing.
    bool Refresh(AudioSystem& system);
    float GainFor(const AudioSystem& system, float volumeScale) const;
    VoiceRequest MakeRequest(const AudioSystem& system, const std::shared_ptr<AudioClip>& clip,
                             float volumeScale) const;
    void ApplyGains(AudioSystem& system);
    template <class Action>
    void ForEachVoice(Action action) const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    std::shared_ptr<AudioMixerGroup> _output;

    VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
    float _startTime = 0;
    std::weak_ptr<AudioSystem> _system;
};
