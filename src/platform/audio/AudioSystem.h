#pragma once
// The class-wide audio service: the backend the app chose, the game's mixer, and the per-frame
// update that retires finished sounds and carries mixer changes to the sounds still playing.

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Ref.h"

class AudioSource;

/// Owns the backend and the mixer. The app installs one at start-up (the device backend on the
/// desktop, the null backend headless); until then sources play nothing.
///
/// Sound runs on real time: the game's time scale does not slow or pause it (the pause menu
/// pauses its sources explicitly), so voices advance by the unscaled frame time.
class AudioSystem : public std::enable_shared_from_this<AudioSystem> {
    struct Passkey {};

public:
    /// The installed system, or null when none is (class-wide resets remove it).
    static AudioSystem* Current();
    /// Makes a system around `backend` current, closing any earlier one, and updates it at the
    /// start of every frame. A null mixer means the standard Master/Music/SFX one.
    static AudioSystem& Install(std::unique_ptr<AudioBackend> backend,
                                std::shared_ptr<AudioMixer> mixer = nullptr);
    /// Removes the current system and closes its backend; every source falls silent.
    static void Shutdown();

    AudioSystem(Passkey, std::unique_ptr<AudioBackend> backend, std::shared_ptr<AudioMixer> mixer);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The backend that plays the voices.
    AudioBackend& backend() const { return *_backend; }
    /// The mixer; its Master group also takes the sound of sources that name no group.
    const std::shared_ptr<AudioMixer>& mixer() const { return _mixer; }
    /// Advances the voices by real seconds, drops finished ones from their sources and applies
    /// the mixer's volumes to the rest. The frame hook calls it; tests may too.
    void Update(double unscaledSeconds);

private:
    friend class AudioSource;

    /// Remembers a source that has voices, so the frame update reaches it.
    void Track(AudioSource& source);

    std::unique_ptr<AudioBackend> _backend;
    std::shared_ptr<AudioMixer> _mixer;
    std::vector<Ref<AudioSource>> _sources;
};
