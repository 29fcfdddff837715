#include "audio/SoundManager.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "ui/CoroutineHost.h"

namespace Brisko::Sound {

namespace {

constexpr const char* kSceneObjectName = "Audio Sources";
constexpr const char* kMusicSourceName = "Music Audio Source";
constexpr const char* kSfxSourceName = "SFX Audio Source";
// Below this a pitch variation is treated as none, so no random number is drawn for it.
constexpr float kNoPitchVariation = 1e-6f;

struct ManagerState {
    Ref<GameObject> _sceneObject;
    SoundSettings _soundSettings;
    SoundManager::ClipTable _clips;
    Ref<AudioSource> _musicAudioSource;
    DelayedCallHandle musicStart;
    std::vector<Ref<AudioSource>> _sfxAudioSourcePool;
    // How many times each pooled source (same position) has been taken. A return timer knows
    // the use it was started for, so it cannot cut short a later use of the same source.
    std::vector<uint64_t> sfxUses;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

const ClassStateReset kResetSoundManager{[] { State() = ManagerState{}; }};

void AddSFXSource() {
    ManagerState& s = State();
    Transform* parent = s._sceneObject ? &s._sceneObject->transform() : nullptr;
    AudioSource& source = s._soundSettings.sfxSourceTemplate.Instantiate(kSfxSourceName, parent);
    source.gameObject().SetActive(false);
    s._sfxAudioSourcePool.emplace_back(source);
    s.sfxUses.push_back(0);
}

// Takes the first free source (adding one when all are busy) and answers its pool position.
size_t TakeSFXSource() {
    ManagerState& s = State();
    size_t index = 0;
    while (index < s._sfxAudioSourcePool.size()) {
        const Ref<AudioSource>& source = s._sfxAudioSourcePool[index];
        if (source && !source->gameObject().activeSelf()) {
            break;
        }
        ++index;
    }
    if (index == s._sfxAudioSourcePool.size()) {
        AddSFXSource();
    }
    AudioSource& source = *s._sfxAudioSourcePool[index];
    source.gameObject().SetActive(true);
    ++s.sfxUses[index];
    s._soundSettings.sfxSourceTemplate.CopyPlaybackTo(source);
    return index;
}

void VaryPitch(AudioSource& source, float randomPitchPercent) {
    if (std::abs(randomPitchPercent) < kNoPitchVariation) {
        return;
    }
    const float spread = randomPitchPercent / 100.0f;
    source.SetPitch(source.pitch() * (1.0f + Random::Range(-spread, spread)));
}

bool IsStillUse(const Ref<AudioSource>& source, size_t index, uint64_t use) {
    const ManagerState& s = State();
    return source && index < s._sfxAudioSourcePool.size() &&
           s._sfxAudioSourcePool[index] == source && s.sfxUses[index] == use &&
           source->gameObject().activeSelf();
}

Routine ReturnToPoolAfterClip(Ref<AudioSource> source, size_t index, uint64_t use, float seconds) {
    co_await CoroutineHost::GetWait(seconds);
    if (IsStillUse(source, index, use)) {
        SoundManager::Stop(source);
    }
}

template <class Action>
void ForEachSourceInUse(Action action) {
    for (const Ref<AudioSource>& source : State()._sfxAudioSourcePool) {
        if (source && source->gameObject().activeSelf()) {
            action(*source);
        }
    }
}

}  // namespace

void SoundManager::Init() {
    if (IsInitialized()) {
        return;
    }
    ManagerState& s = State();
    // A service whose object went with its scene starts over rather than half alive.
    s = ManagerState{};
    s._sceneObject = &GameObject::Create(kSceneObjectName);
    s._soundSettings = SoundSettings::Load();
    for (const auto& clip : s._soundSettings.clips) {
        if (!s._clips.emplace(clip->name(), clip).second) {
            Log::Error("Sound Settings: the clip name '" + clip->name() +
                       "' is used twice; the first is kept");
        }
    }
    StartMusic();
    s._sfxAudioSourcePool.clear();
    s.sfxUses.clear();
    for (int i = 0; i < sfxPoolSize; ++i) {
        AddSFXSource();
    }
}

bool SoundManager::IsInitialized() {
    return static_cast<bool>(State()._sceneObject);
}

GameObject* SoundManager::sceneObject() {
    return State()._sceneObject.Get();
}

const SoundSettings& SoundManager::soundSettings() {
    Init();
    return State()._soundSettings;
}

const std::shared_ptr<AudioClip>& SoundManager::DefaultUIButtonClip() {
    return soundSettings().defaultUIButtonClip;
}

const SoundManager::ClipTable& SoundManager::clips() {
    return State()._clips;
}

Ref<AudioSource> SoundManager::musicAudioSource() {
    return State()._musicAudioSource;
}

const std::vector<Ref<AudioSource>>& SoundManager::sfxAudioSourcePool() {
    return State()._sfxAudioSourcePool;
}

void SoundManager::PlaySFX(std::string_view name, float volume) {
    Init();
    const ClipTable& table = State()._clips;
    if (auto found = table.find(name); found != table.end()) {
        PlaySFX(found->second, volume, 0, true);
        return;
    }
    Log::Warning("DBug: " + std::string(name) + " clip not found");
}

Ref<AudioSource> SoundManager::PlaySFX(const std::shared_ptr<AudioClip>& clip, float volume,
                                       float randomPitchPercent, bool autoReturnToPool) {
    Init();
    const size_t index = TakeSFXSource();
    const uint64_t use = State().sfxUses[index];
    Ref<AudioSource> source = State()._sfxAudioSourcePool[index];
    VaryPitch(*source, randomPitchPercent);
    source->SetVolume(volume);
    source->SetLoop(false);
    // The engine multiplies the source volume by the one-shot scale.
    source->PlayOneShot(clip, volume);
    if (autoReturnToPool) {
        // Without a clip nothing plays, so the source comes back at once.
        const float seconds = clip != nullptr ? clip->length() : 0.0f;
        CoroutineHost::StartCR(ReturnToPoolAfterClip(source, index, use, seconds));
    }
    return source;
}

Ref<AudioSource> SoundManager::PlaySFXLooped(const std::shared_ptr<AudioClip>& clip, float volume,
                                             float randomPitchPercent) {
    Ref<AudioSource> source = GetSFXAudioSource();
    VaryPitch(*source, randomPitchPercent);
    source->SetLoop(true);
    source->SetVolume(volume);
    source->SetClip(clip);
    source->Play();
    return source;
}

void SoundManager::Stop(const Ref<AudioSource>& source) {
    // Switching the object off ends its sound and marks it free.
    if (source) {
        source->gameObject().SetActive(false);
    }
}

Ref<AudioSource> SoundManager::GetSFXAudioSource() {
    Init();
    return State()._sfxAudioSourcePool[TakeSFXSource()];
}

void SoundManager::StartMusic() {
    Init();
    ManagerState& s = State();
    DelayedCall::Cancel(s.musicStart);
    if (AudioSource* existing = s._musicAudioSource.Get()) {
        // One music source for the whole run: whatever played on it last (the mini-game's
        // loop) gives way to the template's music again.
        existing->Stop();
        s._soundSettings.musicSourceTemplate.CopyPlaybackTo(*existing);
    } else {
        Transform* parent = s._sceneObject ? &s._sceneObject->transform() : nullptr;
        s._musicAudioSource =
            &s._soundSettings.musicSourceTemplate.Instantiate(kMusicSourceName, parent);
    }
    AudioSource& music = *s._musicAudioSource;
    // Sound keeps real time, so the delay does too; the call dies with its source.
    s.musicStart = DelayedCall::After(
        kMusicStartDelay,
        [source = Ref<AudioSource>(music)] {
            if (source) {
                source->Play();
            }
        },
        &music, true);
}

void SoundManager::PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume) {
    Init();
    StopMusic();
    if (!State()._musicAudioSource) {
        StartMusic();
        StopMusic();
    }
    AudioSource& music = *State()._musicAudioSource;
    music.SetClip(clip);
    music.SetLoop(true);
    music.SetVolume(volume);
    music.SetPitch(1);
    music.Play();
}

void SoundManager::StopMusic() {
    ManagerState& s = State();
    // A music source stopped before its delayed start must stay silent.
    DelayedCall::Cancel(s.musicStart);
    if (s._musicAudioSource) {
        s._musicAudioSource->Stop();
    }
}

void SoundManager::StopAllSFX() {
    ForEachSourceInUse([](AudioSource& source) { source.Stop(); });
}

void SoundManager::PauseAllSFX() {
    ForEachSourceInUse([](AudioSource& source) { source.Pause(); });
}

void SoundManager::UnPauseAllSFX() {
    ForEachSourceInUse([](AudioSource& source) { source.UnPause(); });
}

}  // namespace Brisko::Sound
