#pragma once
// The class-wide player of every sound: one music source and a growing pool of effect sources.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundSettings.h"
#include "platform/engine/Ref.h"

class AudioClip;
class AudioSource;
class GameObject;

namespace Brisko::Sound {

/// Plays music and effects. An effect takes a free source of the pool for as long as it plays;
/// loudness per channel and muting belong to the mixer, not to this class.
class SoundManager {
public:
    /// The lookup name of every effect the game plays by name (the clip assets bear them).
    static constexpr std::string_view BlockErrorSFX = "BlockError";
    static constexpr std::string_view CubeSelectedSFX = "CubeSelected";
    static constexpr std::string_view CubeDeselectedSFX = "CubeDeselected";
    static constexpr std::string_view CubesMatchSFX = "Magic Game Bell Item Touch 4";
    static constexpr std::string_view HiScoreSFX = "Hi-Score";
    static constexpr std::string_view GameLostSFX = "Lose";
    static constexpr std::string_view CollectionBonusSFX = "Magic Game Touch Zing Spell 2";
    static constexpr std::string_view GameWonSFX = "Success";
    static constexpr std::string_view MatchItFailedSFX = "MatchItFailed";
    static constexpr std::string_view ComboAchievedSFX = "Magic RPG Game Buff 3";
    static constexpr std::string_view TreasureChestSFX = "Hover";
    static constexpr std::string_view ShowRewardSFX = "Treasure";
    static constexpr std::string_view HighlightSlotSFX = "Fantasy Notification 2";

    /// How many effect sources are made up front.
    static constexpr int sfxPoolSize = 20;

    /// The clip table, looked up by name without building a string.
    using ClipTable = std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>;

    /// Builds the service: the "Audio Sources" object, the settings, the clip table, the music
    /// and the pool. Later calls do nothing while it stands; every operation that plays builds
    /// it first, so a caller never finds it missing.
    static void Init();
    /// Whether Init has built the service (class-wide resets take it down).
    static bool IsInitialized();

    /// The parent object "Audio Sources" of every source (null before Init).
    static GameObject* sceneObject();
    /// The loaded settings asset.
    static const SoundSettings& soundSettings();
    /// The click of buttons that have no clip of their own.
    static const std::shared_ptr<AudioClip>& DefaultUIButtonClip();
    /// The effects playable by name.
    static const ClipTable& clips();
    /// The current music source.
    static Ref<AudioSource> musicAudioSource();
    /// Every effect source in creation order; inactive ones are free.
    static const std::vector<Ref<AudioSource>>& sfxAudioSourcePool();

    /// Plays the effect called `name` once; an unknown name is logged as a warning and ignored.
    static void PlaySFX(std::string_view name, float volume = 1);
    /// Plays `clip` once on a pooled source, its pitch varied at random by up to
    /// `randomPitchPercent` percent either way. With `autoReturnToPool` the source goes back
    /// after the clip's length; without, the caller owns it until Stop.
    static Ref<AudioSource> PlaySFX(const std::shared_ptr<AudioClip>& clip, float volume = 1,
                                    float randomPitchPercent = 0, bool autoReturnToPool = true);
    /// Plays `clip` in a loop on a pooled source until the caller calls Stop.
    static Ref<AudioSource> PlaySFXLooped(const std::shared_ptr<AudioClip>& clip, float volume = 1,
                                          float randomPitchPercent = 0);
    /// Stops `source` and returns it to the pool.
    static void Stop(const Ref<AudioSource>& source);
    /// Takes a free source (growing the pool when none is), reset to the effect template.
    static Ref<AudioSource> GetSFXAudioSource();

    /// Puts the template's music back on the music source (made on first use, then kept) and
    /// starts it a quarter second later.
    static void StartMusic();
    /// Plays `clip` looped at `volume` on the music source at once, in place of the template's
    /// music, so the Music channel's level and mute reach it; StartMusic brings the template's
    /// music back.
    static void PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume);
    /// Stops the current music; its object stays under "Audio Sources".
    static void StopMusic();

    /// Stops the sound of every source in use; they stay in use until returned.
    static void StopAllSFX();
    /// Pauses every source in use.
    static void PauseAllSFX();
    /// Resumes every source in use.
    static void UnPauseAllSFX();

    /// The delay between making a music source and starting it.
    static constexpr double kMusicStartDelay = 0.25;
};

}  // namespace Brisko::Sound
