#pragma once
// Plays the game's sounds by name for the gallery's buttons: effects once, the music looped.

#include <map>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AudioClip;
class AudioSource;

/// Owns two sources below its object, one for effects and one for the music, routed to the
/// mixer groups the sound settings name. Clips are read from "audio/<name>.wav" on first use,
/// so opening the gallery does not decode the long music track until it is asked for.
class GallerySounds final : public Component {
public:
    /// Mixer group of the effects ("SFX" in the sound settings).
    std::string effectsGroup = "SFX";
    /// Mixer group of the music.
    std::string musicGroup = "Music";
    /// Source volumes, 0..1, as the sound settings give them.
    float effectsVolume = 1;
    float musicVolume = 1;

    /// Plays the effect named `clip` once, over any effect still sounding.
    void PlayEffect(const std::string& clip);
    /// Starts the music named `clip` looping, or stops it when that music is playing already.
    void ToggleMusic(const std::string& clip);
    /// True while the music source is sounding.
    bool IsMusicPlaying() const;

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    /// The clip of that name, loaded once; null when its file is missing (logged once).
    std::shared_ptr<AudioClip> Clip(const std::string& name);
    /// Sends `source` to the current mixer's group of that name (the Master group when none).
    static void Route(AudioSource& source, const std::string& group);

    std::map<std::string, std::shared_ptr<AudioClip>> _clips;
    Ref<AudioSource> _effects;
    Ref<AudioSource> _music;
};
