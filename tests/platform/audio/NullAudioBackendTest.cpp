// The headless backend's record of what played stays bounded over a long session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/null/NullAudioBackend.h"

namespace {

TEST(NullAudioBackendTest, TheRecordKeepsTheLatestPlaysOfALongSession) {
    NullAudioBackend backend;
    VoiceRequest request;
    request.clip = AudioClip::Create("Blip", 44100, 1, std::vector<int16_t>(441));
    // A few hundred games' worth of sounds: every one recorded would grow without bound.
    const size_t started = NullAudioBackend::kMaxPlays * 5 + 3;
    VoiceId last = 0;
    for (size_t i = 0; i < started; ++i) {
        last = backend.Start(request);
        backend.Stop(last);
    }
    const auto& plays = backend.plays();
    EXPECT_LE(plays.size(), NullAudioBackend::kMaxPlays);
    EXPECT_GE(plays.size(), NullAudioBackend::kMaxPlays / 2);
    // The latest are the ones kept, oldest first.
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().voice, last);
    EXPECT_EQ(plays.back().clip, "Blip");
    for (size_t i = 1; i < plays.size(); ++i) {
        EXPECT_LT(plays[i - 1].voice, plays[i].voice);
    }
}

}  // namespace
