#pragma once
// The backend of tests and headless runs: silent, and it remembers the sounds it was asked for.

#include <string>
#include <vector>

#include "platform/audio/null/SilentAudioBackend.h"

/// A silent backend that records each started voice, so tests can assert on what played. The
/// record keeps the latest kMaxPlays voices: a long headless session (hundreds of games) would
/// otherwise grow it with every sound.
class NullAudioBackend final : public SilentAudioBackend {
public:
    static constexpr size_t kMaxPlays = 4096;

    /// One started voice, as it was asked for.
    struct PlayRecord {
        VoiceId voice = 0;
        std::string clip;  // the clip's name
        float volume = 1;  // source volume times one-shot scale, before the mixer
        float gain = 1;    // the final gain, mixer included
        float pitch = 1;
        bool loop = false;
        bool oneShot = false;
        std::string group;  // mixer group name, empty when none
        double time = 0;    // this backend's clock when it started, in seconds
    };

    /// The record's room is made at once, so a long headless session never grows it.
    NullAudioBackend() { _plays.reserve(kMaxPlays + 1); }

    std::string_view Name() const override { return "null"; }
    VoiceId Start(const VoiceRequest& request) override;

    /// The voices started so far (the latest kMaxPlays to kMaxPlays / 2 of them), oldest first.
    const std::vector<PlayRecord>& plays() const { return _plays; }
    /// Forgets the record (the voices play on).
    void ClearPlays() { _plays.clear(); }

private:
    std::vector<PlayRecord> _plays;
};
