/*
 * Opens and closes a visit to the mini-game and answers whether a given visit is still the one
 * under way. CreateGame loads the scene on top of the puzzle, switches puzzle objects off and
 * takes over the music; DestroyGame undoes this in turn and returns to the main menu. Both work on
 * one shared Visit record, whose number lets delayed call-backs notice that their visit is over.
 */
#include "minigame/MiniGame.h"

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "minigame/MiniGameRoutines.h"
#include "minigame/MiniGameSettings.h"
#include "minigame/SceneContentsHolder.h"
#include "minigame/SpawnerSoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/gfx/ParticleSystem.h"
#include "ui/UIManager.h"

namespace Brisko::MiniGame {

using Sound::SoundManager;

namespace {

// The number goes up with each visit and is not put back when one ends, so an old call-back cannot
// match a later visit. The sources are the looping sounds DestroyGame has to stop.
struct Visit {
    uint64_t generation = 0;
    bool running = false;
    std::vector<Ref<AudioSource>> sources;
};
Visit& State() {
    static Visit visit;
    return visit;
}
const ClassStateReset kReset{[] {
    State() = {};
    MiniGame::objectsToReneable.clear();
}};

// Both parameters are taken by value, so the call lives in the routine and outlasts the function
// that started it.
Routine CallAfter(double seconds, std::function<void()> call) {
    co_await WaitSeconds{seconds};
    call();
}

}  // namespace

bool MiniGame::IsRunning() {
    return State().running;
}

uint64_t MiniGame::generation() {
    return State().generation;
}

// Both tests are needed. After visit 3 ends the number is still 3 but nothing is running; once
// visit 4 starts something is running but the number differs.
bool MiniGame::IsCurrent(uint64_t generation) {
    return State().running && State().generation == generation;
}

void MiniGame::HoldSource(const Ref<AudioSource>& source) {
    if (source) {
        State().sources.push_back(source);
    }
}

void MiniGame::CreateGame() {
    Visit& visit = State();
    if (visit.running) {
        Log::Warning("MiniGame.CreateGame - the mini-game is already running");
        return;
    }
    // Loading comes before any other change, so a failed load leaves the puzzle, its music and the
    // visit number as they were.
    if (SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive) == nullptr) {
        Log::Error(std::string("MiniGame.CreateGame - no scene named ") + kSceneName);
        return;
    }
    ++visit.generation;
    visit.running = true;
    const MiniGameSettings& settings = MiniGameSettings::Instance();
    objectsToReneable.clear();
    for (const auto& entry : settings.objectsToDisable) {
        GameObject* object = SceneManager::Find(entry.name);
        // The new scene is already loaded, so a lookup by name can find one of its own objects;
        // those are left on.
        if (object == nullptr || &object->scene() == SceneManager::GetSceneByName(kSceneName)) {
            continue;
        }
        // Objects not marked for it are switched off too, but DestroyGame will not switch them
        // back on.
        if (entry.reenable) {
            objectsToReneable.emplace_back(object);
        }
        object->SetActive(false);
    }
    AdManager::HideBanner();
    // The loop takes the puzzle's place on the music source, so the Music level and mute
    // reach it; the puzzle's music comes back on the same source at the end.
    SoundManager::StopMusic();
    if (settings.music) {
        SoundManager::PlayMusic(settings.music, 0.8f);
    }
    if (settings.ambientSFX) {
        // The looping source is held so that DestroyGame can stop it by reference.
        HoldSource(SoundManager::PlaySFXLooped(settings.ambientSFX, 1.0f, 0));
    }
    UIManager::SetState(UIManager::State::miniGame);
}

void MiniGame::DestroyGame() {
    Visit& visit = State();
    if (!visit.running) {
        return;
    }
    // Cleared before the rest of the clean-up, so a call-back that arrives during it already fails
    // IsCurrent, and a nested call returns at once.
    visit.running = false;
    // Only the mini-game's own routines stop; the puzzle's keep running on the shared host.
    MiniGameRoutines::StopAll();
    for (const Ref<GameObject>& object : objectsToReneable) {
        if (GameObject* o = object.Get()) {
            o->SetActive(true);
            if (auto* group = o->GetComponent<CanvasGroup>()) {
                group->interactable = true;
            }
        }
    }
    objectsToReneable.clear();
    if (SceneContentsHolder::Instance) {
        Destroy(SceneContentsHolder::Instance->gameObject());
    }
    SceneManager::UnloadScene(kSceneName);
    // The paused menu may have stopped the clock; the puzzle always runs at full speed.
    Time::SetTimeScale(1);
    SoundManager::UnPauseAllSFX();
    SoundManager::StopAllSFX();
    for (const Ref<AudioSource>& source : visit.sources) {
        SoundManager::Stop(source);
    }
    visit.sources.clear();
    SingleSourceSpawnerSoundController::ResetShared();
    AdManager::ShowBanner();
    SoundManager::StartMusic();
    UIManager::SetState(UIManager::State::mainMenu);
}

// With no particle system nothing plays and the call-back is not run. Otherwise it runs after the
// system's duration on the mini-game's own routines, which DestroyGame stops.
void MiniGame::ShowParticles(const Ref<ParticleSystem>& particles, const Vector3& position,
                             std::function<void()> completedCallback) {
    ParticleSystem* system = particles.Get();
    if (system == nullptr) {
        return;
    }
    system->transform().SetPosition(position);
    system->gameObject().SetActive(true);
    system->Play();
    if (completedCallback) {
        MiniGameRoutines::Start(CallAfter(system->duration, std::move(completedCallback)));
    }
}

}  // namespace Brisko::MiniGame
