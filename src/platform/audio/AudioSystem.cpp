/*
 * Keeps one current system in a function-local static and ties it to the engine's frame loop.
 * Install replaces whatever was current and hooks Update into the Input phase. Each Update moves
 * the backend on and then refreshes the tracked sources, which enter the list through Track and
 * leave it once Refresh returns false.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

struct AudioSystemState {
    std::shared_ptr<AudioSystem> current;
    FrameHookHandle hook;
};

AudioSystemState& State() {
    // A backend may log while it closes at exit; constructing the log first keeps it alive
    // until after this state is gone.
    static bool logReady = (Log::MinimumLevel(), true);
    (void)logReady;
    static AudioSystemState state;
    return state;
}

const ClassStateReset kResetAudioSystem{[] { AudioSystem::Shutdown(); }};

}  // namespace

AudioSystem* AudioSystem::Current() {
    return State().current.get();
}

AudioSystem& AudioSystem::Install(std::unique_ptr<AudioBackend> backend,
                                  std::shared_ptr<AudioMixer> mixer) {
    // The state has room for one hook handle, so the old hook is removed before its handle is
    // overwritten below.
    Shutdown();
    if (mixer == nullptr) {
        mixer = AudioMixer::CreateStandard();
    }
    auto& state = State();
    state.current = std::make_shared<AudioSystem>(Passkey{}, std::move(backend), std::move(mixer));
    // Before the components' Update, so a sound that ended last frame no longer reads as playing.
    state.hook = Engine::AddFrameHook(FramePhase::Input, [] {
        // Looked up on each call rather than captured, so the hook never holds a pointer to a
        // replaced system.
        if (AudioSystem* system = Current()) {
            system->Update(Time::unscaledDeltaTime());
        }
    });
    return *state.current;
}

void AudioSystem::Shutdown() {
    auto& state = State();
    Engine::RemoveFrameHook(state.hook);
    // Drops only this reference: a shared_ptr held elsewhere keeps the system and its backend
    // open.
    state.current.reset();
}

AudioSystem::AudioSystem(Passkey, std::unique_ptr<AudioBackend> backend,
                         std::shared_ptr<AudioMixer> mixer)
    : _backend(std::move(backend)), _mixer(std::move(mixer)) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Update(double unscaledSeconds) {
    _backend->Update(unscaledSeconds);
    std::erase_if(_sources, [this](const Ref<AudioSource>& source) {
        return source == nullptr || !source->Refresh(*this);
    });
}

void AudioSystem::Track(AudioSource& source) {
    Ref<AudioSource> ref(source);
    // Listed once, a source gets one Refresh per frame.
    if (std::find(_sources.begin(), _sources.end(), ref) == _sources.end()) {
        _sources.push_back(ref);
    }
}
