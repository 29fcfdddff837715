#pragma once
// The sound settings asset: the two source templates, the effects playable by name, the click.

#include <memory>
#include <string>
#include <vector>

class AudioClip;
class AudioSource;
class Transform;

namespace Brisko::Sound {

/// What the game's sounds are made of, read once from the record "Sound Settings".
class SoundSettings {
public:
    /// The authored settings of one kind of source; every source of that kind starts from it.
    struct SourceTemplate {
        std::shared_ptr<AudioClip> clip;  // null when the template names none
        bool loop = false;
        float volume = 1;
        float pitch = 1;
        std::string output;  // the mixer group's name; empty routes to Master

        /// Builds a source from this template on a new active object under `parent`.
        AudioSource& Instantiate(std::string name, Transform* parent) const;
        /// Puts pitch, volume, loop flag and clip of this template back onto `source`.
        void CopyPlaybackTo(AudioSource& source) const;
    };

    /// Reads "Sound Settings" and loads its clips; every problem is logged, and what could not
    /// be read keeps its default (a missing clip is left out of `clips`).
    static SoundSettings Load();

    /// The music source: its clip, loop flag, volume and mixer group.
    SourceTemplate musicSourceTemplate;
    /// What every effect source starts from each time it is taken.
    SourceTemplate sfxSourceTemplate;
    /// The effects playable by name, in authored order; each clip's name is its lookup name.
    std::vector<std::shared_ptr<AudioClip>> clips;
    /// The click of buttons that have no clip of their own.
    std::shared_ptr<AudioClip> defaultUIButtonClip;
};

}  // namespace Brisko::Sound
