/*
 * Turns the authored record of sound settings into loaded clips and source templates, and builds
 * audio sources from them. Load reads the record once and passes each template field through
 * ReadTemplate, which resolves clip names by LoadClip. Later, Instantiate makes a new source from
 * a template, while CopyPlaybackTo alone puts an existing source back to the authored values.
 */
#include "audio/SoundSettings.h"

#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RecordReader.h"

namespace Brisko::Sound {

namespace {

constexpr const char* kRecordName = "Sound Settings";

// A clip named N is the generated file "audio/N.wav"; an empty name means no clip.
std::shared_ptr<AudioClip> LoadClip(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    return AudioClip::LoadAsset("audio/" + name + ".wav");
}

SoundSettings::SourceTemplate ReadTemplate(RecordReader& settings, std::string_view field) {
    SoundSettings::SourceTemplate result;
    RecordReader source = settings.ReadObject(field);
    // An absent object gives a usable template all the same: no clip, no loop, volume and pitch 1,
    // and no group name.
    if (source.Json() == nullptr) {
        return result;
    }
    result.clip = LoadClip(source.ReadString("clip", ""));
    result.loop = source.ReadBool("loop", false);
    result.volume = source.ReadFloat("volume", 1);
    result.pitch = source.ReadFloat("pitch", 1);
    result.output = source.ReadString("output", "");
    return result;
}

}  // namespace

AudioSource& SoundSettings::SourceTemplate::Instantiate(std::string name, Transform* parent) const {
    AudioSource& source = GameObject::Create(std::move(name), parent).AddComponent<AudioSource>();
    CopyPlaybackTo(source);
    // Groups belong to the installed mixer, so they are looked up when a source is made.
    if (AudioSystem* system = AudioSystem::Current(); system != nullptr && !output.empty()) {
        source.SetOutputAudioMixerGroup(system->mixer()->FindGroup(output));
    }
    return source;
}

// Leaves the mixer group untouched, so a source that is reset this way keeps the route Instantiate
// gave it.
void SoundSettings::SourceTemplate::CopyPlaybackTo(AudioSource& source) const {
    source.SetPitch(pitch);
    source.SetVolume(volume);
    source.SetLoop(loop);
    source.SetClip(clip);
}

SoundSettings SoundSettings::Load() {
    SoundSettings result;
    RecordReader record = RecordReader::Load(kRecordName);
    if (record.Json() == nullptr) {
        return result;
    }
    result.musicSourceTemplate = ReadTemplate(record, "musicSourceTemplate");
    result.sfxSourceTemplate = ReadTemplate(record, "sfxSourceTemplate");
    for (const std::string& name : record.ReadStrings("clips")) {
        // Null clips are dropped here, so users of the list need no null check, but an index in it
        // may differ from the authored position.
        if (auto clip = LoadClip(name)) {
            result.clips.push_back(std::move(clip));
        }
    }
    result.defaultUIButtonClip = LoadClip(record.ReadString("defaultUIButtonClip", ""));
    return result;
}

}  // namespace Brisko::Sound
