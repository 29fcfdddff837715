// Clips: decoding WAV files of several layouts into 16-bit samples, their length, and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

using audio_test::WavBytes;
using audio_test::WriteFile;

// Describes one file and the clip expected from it. firstFrame holds one value for each channel in
// the file and decodedFirst one for each channel of the clip, so their sizes differ where channels
// are merged.
struct WavCase {
    std::string name;
    int frequency;
    int fileChannels;
    int bits;
    int frames;
    std::vector<int> firstFrame;  // as stored in the file
    float length;
    int channels;                       // after decoding
    std::vector<int16_t> decodedFirst;  // the first decoded frame
};

class ClipFromWavTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(ClipFromWavTest, DecodesLengthChannelsAndSamples) {
    const WavCase& c = GetParam();
    prefs_test::TempDir dir;
    const auto path = dir.Path() / (c.name + ".wav");
    WriteFile(path, WavBytes(c.frequency, c.fileChannels, c.bits, c.frames, c.firstFrame));

    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_FLOAT_EQ(clip->length(), c.length);
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->samples(), c.frames);
    // data holds the channels interleaved, so its size is frames times channels: Stereo16 gives
    // 44100 * 2 = 88200 values, while samples() counts frames.
    ASSERT_EQ(clip->data().size(), static_cast<size_t>(c.frames * c.channels));
    std::vector<int16_t> first(clip->data().begin(), clip->data().begin() + c.channels);
    EXPECT_EQ(first, c.decodedFirst);
}

// Length is frames divided by rate, as in 22050 / 44100 = 0.5 seconds. The stored 0x8000 is -32768
// when read as a signed 16-bit value. The 8-bit 255 becomes (255 - 128) * 256 = 32512, and the
// four channels average to 10000 / 4 = 2500.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ClipFromWavTest,
    ::testing::Values(
        WavCase{"Mono16", 44100, 1, 16, 22050, {0x1234}, 0.5f, 1, {0x1234}},
        WavCase{"Stereo16", 22050, 2, 16, 44100, {0x7FFF, 0x8000}, 2.0f, 2, {32767, -32768}},
        // 8-bit WAV is unsigned around 128.
        WavCase{"Mono8", 8000, 1, 8, 4000, {255}, 0.5f, 1, {32512}},
        // More than two channels are averaged into one.
        WavCase{"Quad16", 48000, 4, 16, 12000, {1000, 2000, 3000, 4000}, 0.25f, 1, {2500}}),
    [](const auto& info) { return info.param.name; });

TEST(AudioClipTest, IsNamedAfterItsFileWithoutExtension) {
    prefs_test::TempDir dir;
    const auto path = dir.Path() / "Magic Game Bell Item Touch 4.wav";
    WriteFile(path, WavBytes(44100, 1, 16, 441));
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Magic Game Bell Item Touch 4");
    EXPECT_FLOAT_EQ(clip->length(), 0.01f);
}

TEST(AudioClipTest, LoadsAnAssetFromTheAssetRoots) {
    prefs_test::TempDir dir;
    WriteFile(dir.Path() / "audio" / "sfx" / "Hover.wav", WavBytes(22050, 1, 16, 11025));
    Resources::SetRoots({dir.Path()});
    // Capture starts before the first load, so the single error expected below also shows that
    // loading Hover.wav logged none.
    ScopedLogCapture log;

    auto clip = AudioClip::LoadAsset("audio/sfx/Hover.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Hover");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);

    // The error names the asset path as the caller gave it, not a path under one of the roots.
    EXPECT_EQ(AudioClip::LoadAsset("audio/sfx/Missing.wav"), nullptr);
    EXPECT_EQ(log->Messages(LogLevel::Error),
              std::vector<std::string>{"Audio clip 'audio/sfx/Missing.wav' not found"});
}

struct BadFileCase {
    std::string name;
    std::string bytes;   // written as the file; empty: no file at all
    std::string reason;  // the end of the error; empty: any reason libsndfile gives
};

class ClipFromBadFileTest : public ::testing::TestWithParam<BadFileCase> {};

// A file that cannot be used gives a null clip and exactly one error, which names the full path.
TEST_P(ClipFromBadFileTest, IsNullWithAnError) {
    const BadFileCase& c = GetParam();
    prefs_test::TempDir dir;
    const auto path = dir.Path() / (c.name + ".wav");
    if (!c.bytes.empty()) {
        WriteFile(path, c.bytes);
    }
    ScopedLogCapture log;

    EXPECT_EQ(AudioClip::Load(path), nullptr);

    auto errors = log->Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    const std::string prefix = "Audio clip '" + path.string() + "' could not be read: ";
    // rfind with position 0 can match only at the start, so a result of 0 means that the message
    // begins with the prefix.
    EXPECT_EQ(errors[0].rfind(prefix, 0), 0u) << errors[0];
    if (!c.reason.empty()) {
        EXPECT_EQ(errors[0], prefix + c.reason);
    }
}

// NoFrames has a proper header but no sound data, so it opens and is then refused for being empty,
// with a reason of its own.
INSTANTIATE_TEST_SUITE_P(
    Files, ClipFromBadFileTest,
    ::testing::Values(BadFileCase{"Missing", "", ""},
                      BadFileCase{"NotSound", "this is a text file, not a sound", ""},
                      BadFileCase{"NoFrames", WavBytes(44100, 1, 16, 0), "no samples"}),
    [](const auto& info) { return info.param.name; });

struct BadSamplesCase {
    std::string name;
    int frequency;
    int channels;
    size_t sampleCount;
    std::string error;
};

class ClipFromBadSamplesTest : public ::testing::TestWithParam<BadSamplesCase> {};

TEST_P(ClipFromBadSamplesTest, IsNullWithAnError) {
    const BadSamplesCase& c = GetParam();
    ScopedLogCapture log;
    // Only the number of samples matters, so they are all zero.
    EXPECT_EQ(
        AudioClip::Create(c.name, c.frequency, c.channels, std::vector<int16_t>(c.sampleCount)),
        nullptr);
    EXPECT_EQ(log->Messages(LogLevel::Error),
              std::vector<std::string>{"Audio clip '" + c.name + "' was not made: " + c.error});
}

// Each case breaks one rule and keeps the others. 300 samples would make 100 whole frames of three
// channels, so only the channel count is wrong there; 101 samples leave half a stereo frame over.
INSTANTIATE_TEST_SUITE_P(
    Samples, ClipFromBadSamplesTest,
    ::testing::Values(
        BadSamplesCase{"NoRate", 0, 1, 100, "its sample rate is not positive"},
        BadSamplesCase{"ThreeChannels", 44100, 3, 300, "only mono and stereo clips are supported"},
        BadSamplesCase{"Empty", 44100, 1, 0, "it has no samples"},
        BadSamplesCase{"HalfFrame", 44100, 2, 101, "its samples do not make whole frames"}),
    [](const auto& info) { return info.param.name; });

// A floating-point file may go past full scale: its loudest peak is scaled to full scale and
// the rest with it, instead of every peak being clipped.
TEST(AudioClipTest, FloatFilePastFullScaleIsScaledNotClipped) {
    // The peak of 2.0 sets the scale to one half, so 1.0 ends at 0.5, about 16383. With clipping,
    // the first two samples would both end at 32767.
    const std::vector<float> samples = {2.0f, 1.0f, -1.0f, 0.0f};
    std::string bytes = "RIFF";
    const auto dataSize = static_cast<uint32_t>(samples.size() * sizeof(float));
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header make 36, and 16 bytes of samples bring it to 52.
    audio_test::PutLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    // Length of the format fields that follow, up to and including the bits per sample.
    audio_test::PutLittleEndian(bytes, 16, 4);
    audio_test::PutLittleEndian(bytes, 3, 2);  // IEEE float
    audio_test::PutLittleEndian(bytes, 1, 2);
    audio_test::PutLittleEndian(bytes, 8000, 4);
    // Bytes per second: 8000 frames of one 4-byte sample. The next two fields, 4 bytes per frame
    // and 32 bits per sample, must agree with it.
    audio_test::PutLittleEndian(bytes, 8000 * 4, 4);
    audio_test::PutLittleEndian(bytes, 4, 2);
    audio_test::PutLittleEndian(bytes, 32, 2);
    bytes += "data";
    audio_test::PutLittleEndian(bytes, dataSize, 4);
    // The floats are copied as they lie in memory, which matches the file's byte order on a
    // little-endian machine.
    bytes.append(reinterpret_cast<const char*>(samples.data()), dataSize);
    prefs_test::TempDir dir;
    const auto path = dir.Path() / "Loud.wav";
    WriteFile(path, bytes);

    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->data().size(), samples.size());
    // The tolerance of 2 leaves room for rounding while scaling and converting.
    EXPECT_NEAR(clip->data()[0], 32767, 2);
    EXPECT_NEAR(clip->data()[1], 16383, 2);
    EXPECT_NEAR(clip->data()[2], -16383, 2);
    EXPECT_EQ(clip->data()[3], 0);
}

// Four values on two channels make 2 frames, and 2 / 8000 is 0.00025 seconds.
TEST(AudioClipTest, MadeInCodeKeepsItsSamples) {
    auto clip = AudioClip::Create("Beep", 8000, 2, {1, -1, 2, -2});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 0.00025f);
    EXPECT_EQ(clip->data(), (std::vector<int16_t>{1, -1, 2, -2}));
}

}  // namespace
