/*
 * Plays clips through two child audio sources: one lets effects overlap, the other holds a single
 * looping track. Awake creates both sources; without its source a play method returns silently.
 * Both methods take clips from one shared cache and set group and volume just before starting, so
 * changed settings apply from the next play.
 */
#include "scenes/gallery/GallerySounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void GallerySounds::Awake() {
    _effects = GameObject::Create("Effects Source", &transform()).AddComponent<AudioSource>();
    _music = GameObject::Create("Music Source", &transform()).AddComponent<AudioSource>();
}

std::shared_ptr<AudioClip> GallerySounds::Clip(const std::string& name) {
    // A first request inserts a null entry, and the load's result stays in it even when null, so a
    // missing file is not tried again.
    auto [found, added] = _clips.try_emplace(name);
    if (added) {
        found->second = AudioClip::LoadAsset("audio/" + name + ".wav");
    }
    return found->second;
}

void GallerySounds::Route(AudioSource& source, const std::string& group) {
    // The mixer belongs to the audio system, which the app may install after the scene is
    // built, so the group is looked up at each play.
    AudioSystem* system = AudioSystem::Current();
    source.SetOutputAudioMixerGroup(system != nullptr ? system->mixer()->FindGroup(group)
                                                      : nullptr);
}

void GallerySounds::PlayEffect(const std::string& clip) {
    AudioSource* source = _effects.Get();
    std::shared_ptr<AudioClip> sound = Clip(clip);
    if (source == nullptr || sound == nullptr) {
        return;
    }
    Route(*source, effectsGroup);
    source->SetVolume(effectsVolume);
    source->PlayOneShot(sound);
}

void GallerySounds::ToggleMusic(const std::string& clip) {
    AudioSource* source = _music.Get();
    if (source == nullptr) {
        return;
    }
    // Only the same name stops the track; another name falls through and replaces the clip on this
    // one source, so two tracks never overlap.
    if (source->isPlaying() && source->clip() != nullptr && source->clip()->name() == clip) {
        source->Stop();
        return;
    }
    std::shared_ptr<AudioClip> sound = Clip(clip);
    if (sound == nullptr) {
        return;
    }
    Route(*source, musicGroup);
    source->SetVolume(musicVolume);
    source->SetLoop(true);
    source->SetClip(sound);
    source->Play();
}

bool GallerySounds::IsMusicPlaying() const {
    const AudioSource* source = _music.Get();
    return source != nullptr && source->isPlaying();
}
