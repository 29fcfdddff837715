// The generated sounds: every effect of the game and the music, at the agreed format, level
// and ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/GeneratedFiles.h"
#include "platform/engine/RecordReader.h"

namespace {

using content_test::Generated;
using content_test::LoadSound;
using content_test::Sound;

// -1 dB of full scale.
constexpr int kPeakLimit = 29204;
// The fade at each end brings the first and last samples to (almost) silence.
constexpr int kQuietEnd = 64;

// The largest distance from zero over the samples of all channels. It is kept as an int because
// -32768 counts as 32768, which a 16-bit sample can't hold. No samples give 0.
int Peak(const Sound& sound) {
    int peak = 0;
    for (int16_t s : sound.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

// The loudest 50 ms stretch, in dB of full scale.
double MomentaryLoudness(const Sound& sound) {
    // Counted in interleaved samples, not frames: at 44100 Hz the window is 2205 samples for mono
    // and 4410 for stereo.
    size_t window = static_cast<size_t>(sound.sampleRate / 20) * sound.channels;
    double best = 0;
    // Windows overlap by half, so a burst that straddles the border of two windows still falls
    // largely inside the one between them.
    for (size_t begin = 0; begin < sound.samples.size(); begin += window / 2) {
        double sum = 0;
        for (size_t i = begin; i < std::min(sound.samples.size(), begin + window); ++i) {
            sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
        }
        // The sum is divided by the full window even when the last stretch is cut short, as if
        // silence followed. A sound shorter than 50 ms therefore reads quieter than its samples
        // alone would suggest.
        best = std::max(best, sum / static_cast<double>(window));
    }
    // The mean square becomes a root mean square relative to full scale: about 5827 gives -15 dB,
    // and pure silence gives minus infinity.
    return 20 * std::log10(std::sqrt(best) / 32767.0);
}

std::vector<std::string> EffectNames() {
    RecordReader settings = RecordReader::Load("Sound Settings");
    return settings.ReadStrings("clips");
}

TEST(SoundFilesTest, EveryEffectIsShortMonoAtTheSameLoudness) {
    auto names = EffectNames();
    // Pins the number of clips, so that an empty or shortened list can't pass by skipping the
    // loop. Adding an effect to the settings means changing this number too.
    ASSERT_EQ(names.size(), 13u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        Sound sound = LoadSound(Generated("audio/" + name + ".wav"));
        // Has to come before the division by the sample rate and the reads of the first and last
        // sample, which need a loaded sound.
        ASSERT_FALSE(sound.Empty());
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.sampleRate, 44100);
        EXPECT_EQ(sound.bitsPerSample, 16);
        double seconds = static_cast<double>(sound.Frames()) / sound.sampleRate;
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 2.5);
        EXPECT_LE(Peak(sound), kPeakLimit);
        EXPECT_LE(std::abs(sound.samples.front()), kQuietEnd);
        EXPECT_LE(std::abs(sound.samples.back()), kQuietEnd);
        EXPECT_NEAR(MomentaryLoudness(sound), -15.0, 1.0);
    }
}

// The click is held to the opposite length limit from the listed effects, under 0.1 s where they
// must exceed it, so it can't be one of the clips in the settings. Its loudness has only an upper
// bound.
TEST(SoundFilesTest, TheButtonClickIsAShortQuietTick) {
    Sound click = LoadSound(Generated("audio/Button Click.wav"));
    ASSERT_FALSE(click.Empty());
    EXPECT_EQ(click.channels, 1);
    EXPECT_LT(static_cast<double>(click.Frames()) / click.sampleRate, 0.1);
    EXPECT_LE(Peak(click), kPeakLimit);
    EXPECT_LE(std::abs(click.samples.front()), kQuietEnd);
    EXPECT_LE(std::abs(click.samples.back()), kQuietEnd);
    EXPECT_LT(MomentaryLoudness(click), -15.0);
}

TEST(SoundFilesTest, TheMusicLoopsWithoutASeam) {
    RecordReader settings = RecordReader::Load("Sound Settings");
    std::string clip = settings.ReadObject("musicSourceTemplate").ReadString("clip");
    Sound music = LoadSound(Generated("audio/" + clip + ".wav"));
    ASSERT_FALSE(music.Empty());
    EXPECT_EQ(music.channels, 2);
    EXPECT_EQ(music.sampleRate, 44100);
    double seconds = static_cast<double>(music.Frames()) / music.sampleRate;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
    EXPECT_LE(Peak(music), kPeakLimit);
    for (int channel = 0; channel < 2; ++channel) {
        // The step from the last sample round to the first is no larger than a usual step.
        double steps = 0;
        size_t frames = music.Frames();
        // Stereo samples alternate, so frame i of a channel is at i * 2 + channel, and each step
        // compares neighbours of the same channel.
        for (size_t i = 1; i < frames; ++i) {
            steps +=
                std::abs(music.samples[i * 2 + channel] - music.samples[(i - 1) * 2 + channel]);
        }
        double usual = steps / static_cast<double>(frames - 1);
        // When the clip loops, the last frame is followed by the first, so this is the step heard
        // at the join.
        int seam = std::abs(music.samples[channel] - music.samples[(frames - 1) * 2 + channel]);
        // Allows three times the mean step plus one: with a mean of 40 the seam may be up to 121.
        // The extra one leaves room for rounding in a nearly silent channel.
        EXPECT_LE(seam, 3 * usual + 1) << "channel " << channel;
    }
}

}  // namespace
