#pragma once
// The mixer: a tree of groups whose volumes, in decibels, scale every sound routed through them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioMixer;

/// One channel of a mixer (Master, Music, SFX...). Sources route their sound to a group; the
/// group's gain is its own volume times its parent's, up to the root.
class AudioMixerGroup {
    struct Passkey {};

public:
    AudioMixerGroup(Passkey, std::string name, std::shared_ptr<AudioMixerGroup> parent,
                    std::weak_ptr<AudioMixer> mixer);

    /// The group's name, e.g. "SFX".
    const std::string& name() const { return _name; }
    /// The group this one feeds into; null for the root.
    const std::shared_ptr<AudioMixerGroup>& parent() const { return _parent; }
    /// The mixer that owns this group (null once the mixer is gone).
    std::shared_ptr<AudioMixer> audioMixer() const { return _mixer.lock(); }
    /// This group's own volume in decibels.
    float volumeDecibels() const { return _decibels; }
    /// The linear gain applied to sound routed here: own gain times every parent's.
    float EffectiveGain() const;

private:
    friend class AudioMixer;

    std::string _name;
    std::shared_ptr<AudioMixerGroup> _parent;
    std::weak_ptr<AudioMixer> _mixer;
    float _decibels = 0;
};

/// Owns the groups and the exposed volume parameters, set by name in decibels.
///
/// Volumes are kept between −80 dB and +20 dB. −80 dB (the mute value of the settings) is
/// treated as silence, gain 0, rather than its literal 0.0001, so a muted channel is silent.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
    struct Passkey {};

public:
    static constexpr float kMinDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    /// A mixer with only the root group, named `masterName`.
    static std::shared_ptr<AudioMixer> Create(std::string masterName = "Master");
    /// The game's mixer: Master with Music and SFX under it, exposed as "MasterVolume",
    /// "MusicVolume" and "SFXVolume".
    static std::shared_ptr<AudioMixer> CreateStandard();

    explicit AudioMixer(Passkey) {}

    /// The root group.
    const std::shared_ptr<AudioMixerGroup>& master() const { return _groups.front(); }
    /// Adds a group under `parent` (a group of this mixer); null (with a warning) when the name
    /// is taken or the parent belongs elsewhere.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              const std::shared_ptr<AudioMixerGroup>& parent);
    /// The group with this name, or null.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    /// Every group, the root first, in the order they were added.
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return _groups; }

    /// Makes `group`'s volume settable under `parameterName`; false (with a warning) when the
    /// name is taken or the group belongs elsewhere.
    bool ExposeVolume(std::string parameterName, const std::shared_ptr<AudioMixerGroup>& group);
    /// Sets an exposed volume in decibels (clamped to the range above); false (with a warning)
    /// for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view parameterName, float decibels);
    /// Reads an exposed volume in decibels; false (with a warning) for an unknown name.
    bool GetFloat(std::string_view parameterName, float& decibels) const;

    /// 10^(dB/20), and 0 at or below −80 dB.
    static float DecibelsToGain(float decibels);

private:
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    const Exposed* FindExposed(std::string_view parameterName) const;
    bool Owns(const std::shared_ptr<AudioMixerGroup>& group) const;

    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::vector<Exposed> _exposed;
};
