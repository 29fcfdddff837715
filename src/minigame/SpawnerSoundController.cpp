/*
 * Plays a spawner's clip when an object is released and ends it when the object returns, in one of
 * two ways. The first keeps a list pairing objects with their sources, so each return stops its
 * own sound. The second counts the objects out across its spawners and silences one shared source
 * when the count reaches zero.
 */
#include "minigame/SpawnerSoundController.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "minigame/IPoolItem.h"
#include "minigame/Spawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"

namespace Brisko::MiniGame {

using Sound::SoundManager;

// Points into the spawner's live settings, so the result must not be kept beyond the spawner's
// life.
const SpawnerSettings* ISpawnerSoundController::Settings() const {
    const Spawner* spawner = gameObject().GetComponent<Spawner>();
    return spawner != nullptr ? &spawner->runtimeSettings : nullptr;
}

void SpawnerSoundController::Play(IPoolItem& item) {
    const SpawnerSettings* s = Settings();
    if (s == nullptr || !s->spawnSFX) {
        return;
    }
    // A loop does not end by itself, so its source is always kept for Stop.
    if (s->SFXLooped) {
        _sources.emplace_back(&item, SoundManager::PlaySFXLooped(s->spawnSFX, s->SFXVolume,
                                                                 s->SFXPitchVariationPercent));
        return;
    }
    Ref<AudioSource> source = SoundManager::PlaySFX(
        s->spawnSFX, s->SFXVolume, s->SFXPitchVariationPercent, !s->SFXStopOnDespawn);
    // Other one-shots are not recorded; Stop then finds no entry and lets them play out.
    if (s->SFXStopOnDespawn) {
        _sources.emplace_back(&item, source);
    }
}

void SpawnerSoundController::Stop(IPoolItem& item) {
    Ref<IPoolItem> key = &item;
    auto it = std::find_if(_sources.begin(), _sources.end(),
                           [&key](const auto& entry) { return entry.first == key; });
    if (it == _sources.end()) {
        return;
    }
    SoundManager::Stop(it->second);
    *it = _sources.back();
    _sources.pop_back();
}

void SpawnerSoundController::OnDestroy() {
    // Sources still held go back to the pool with the scene.
    for (auto& [item, source] : _sources) {
        SoundManager::Stop(source);
    }
    _sources.clear();
}

namespace {

struct SharedSource {
    Ref<AudioSource> source;
    int count = 0;
};
SharedSource& Shared() {
    // Built on first use, so it does not depend on the order in which static objects are set up.
    static SharedSource shared;
    return shared;
}
const ClassStateReset kReset{[] { Shared() = {}; }};

}  // namespace

void SingleSourceSpawnerSoundController::Play(IPoolItem&) {
    const SpawnerSettings* s = Settings();
    SharedSource& shared = Shared();
    // The spawner that obtains the source sets its volume and clip; later ones share them until
    // the source is replaced.
    if (!shared.source) {
        shared.source = SoundManager::GetSFXAudioSource();
        if (AudioSource* source = shared.source.Get(); source != nullptr && s != nullptr) {
            source->SetLoop(true);
            source->SetVolume(s->SFXVolume);
            source->SetClip(s->spawnSFX);
        }
    }
    if (AudioSource* source = shared.source.Get()) {
        if (shared.count < 1) {
            source->Play();
        } else {
            // Each further release restarts the clip from its beginning.
            source->Stop();
            source->Play();
        }
    }
    ++shared.count;
}

void SingleSourceSpawnerSoundController::Stop(IPoolItem&) {
    SharedSource& shared = Shared();
    // Two objects out give 2; the first return leaves 1 and the sound goes on, the second stops
    // it. The floor keeps a return that comes after ResetShared from making the count negative.
    shared.count = std::max(0, shared.count - 1);
    if (shared.count == 0) {
        if (AudioSource* source = shared.source.Get()) {
            source->Stop();
        }
    }
}

int SingleSourceSpawnerSoundController::playingCount() {
    return Shared().count;
}

// The source is handed to SoundManager before the reference is cleared, as afterwards nothing here
// could stop it.
void SingleSourceSpawnerSoundController::ResetShared() {
    SharedSource& shared = Shared();
    if (shared.source) {
        SoundManager::Stop(shared.source);
    }
    shared = {};
}

}  // namespace Brisko::MiniGame
