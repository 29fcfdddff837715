// The sound settings read from an asset folder of the test's own, and the manager built on them.
#include "audio/SoundSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

using audio_test::WavBytes;
using audio_test::WriteFile;
using Brisko::Sound::SoundManager;
using Brisko::Sound::SoundSettings;

// "Ping" is listed twice and "Ghost" has no file.
constexpr const char* kSettings = R"({
  "musicSourceTemplate": {"clip": "Theme", "loop": true, "volume": 0.6, "pitch": 1.25,
                          "output": "Music"},
  "sfxSourceTemplate": {"clip": "", "loop": false, "volume": 0.9, "pitch": 0.8, "output": "SFX"},
  "clips": ["Ping", "Pong", "Ping", "Ghost"],
  "defaultUIButtonClip": "Click"
})";

// Each test gets a folder of its own holding four short WAV files and the settings JSON, with
// Resources pointed at it. Nothing is loaded here: a test calls SoundSettings::Load to look at the
// parsed values, or SoundManager::Init to see what the manager makes of the same data.
class OwnSoundSettingsTest : public audio_test::NullAudioTest {
protected:
    void SetUp() override {
        NullAudioTest::SetUp();
        for (const char* clip : {"Theme", "Ping", "Pong", "Click"}) {
            WriteFile(dir.Path() / "audio" / (std::string(clip) + ".wav"),
                      WavBytes(44100, 1, 16, 22050));
        }
        WriteFile(dir.Path() / "resources" / "Sound Settings.json", kSettings);
        Resources::SetRoots({dir.Path()});
    }

    prefs_test::TempDir dir;
};

TEST_F(OwnSoundSettingsTest, LoadReadsBothTemplatesAndTheClipsThatHaveFiles) {
    ScopedLogCapture log;
    SoundSettings settings = SoundSettings::Load();

    const auto& music = settings.musicSourceTemplate;
    ASSERT_NE(music.clip, nullptr);
    EXPECT_EQ(music.clip->name(), "Theme");
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, 0.6f);
    EXPECT_FLOAT_EQ(music.pitch, 1.25f);
    EXPECT_EQ(music.output, "Music");
    const auto& sfx = settings.sfxSourceTemplate;
    // A template without a clip is valid: it loads as null and adds nothing to the error list
    // checked at the end.
    EXPECT_EQ(sfx.clip, nullptr);
    EXPECT_FALSE(sfx.loop);
    EXPECT_FLOAT_EQ(sfx.volume, 0.9f);
    EXPECT_FLOAT_EQ(sfx.pitch, 0.8f);
    EXPECT_EQ(sfx.output, "SFX");
    std::vector<std::string> names;
    // The loader keeps the listed order and the repeat. Only the name without a file drops out, so
    // four names give three clips.
    for (const auto& clip : settings.clips) {
        names.push_back(clip->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ping", "Pong", "Ping"}));
    ASSERT_NE(settings.defaultUIButtonClip, nullptr);
    EXPECT_EQ(settings.defaultUIButtonClip->name(), "Click");
    EXPECT_EQ(log->Messages(LogLevel::Error),
              std::vector<std::string>{"Audio clip 'audio/Ghost.wav' not found"});
}

TEST_F(OwnSoundSettingsTest, ARepeatedClipNameKeepsTheFirstAndIsReported) {
    ScopedLogCapture log;
    SoundManager::Init();

    // The three loaded clips become two map entries, since the map is keyed by name.
    EXPECT_EQ(SoundManager::clips().size(), 2u);
    // "Ping" stands at positions 0 and 2 of the loaded list; the map must hold the one at 0.
    EXPECT_EQ(SoundManager::clips().at("Ping"), SoundManager::soundSettings().clips[0]);
    EXPECT_EQ(log->Count("Sound Settings: the clip name 'Ping' is used twice; the first is kept"),
              1);
}

TEST_F(OwnSoundSettingsTest, EffectsStartFromTheTemplatesPitchAndVolume) {
    SoundManager::Init();
    // A fixed seed makes the random pitch the same on every run.
    Random::InitState(3);
    Ref<AudioSource> source = SoundManager::PlaySFX(SoundManager::clips().at("Pong"), 0.5f, 10);

    // The bounds are the template's pitch of 0.8 less and plus 10 percent: 0.8 * 0.9 = 0.72 and
    // 0.8 * 1.1 = 0.88.
    EXPECT_GE(source->pitch(), 0.72f);
    EXPECT_LE(source->pitch(), 0.88f);
    SoundManager::Stop(source);
    // Stopping frees the source, so the next request hands out the same one. Its pitch and volume
    // must be back at the template's values, or one effect would colour the next.
    Ref<AudioSource> again = SoundManager::GetSFXAudioSource();
    ASSERT_EQ(again, source);
    EXPECT_FLOAT_EQ(again->pitch(), 0.8f);
    EXPECT_FLOAT_EQ(again->volume(), 0.9f);
}

TEST_F(OwnSoundSettingsTest, MusicUsesItsOwnTemplate) {
    SoundManager::Init();
    audio_test::RunFrames(15);

    // This has to stop the test on failure, because the next line takes element 0.
    ASSERT_EQ(null->plays().size(), 1u);
    const auto& play = null->plays()[0];
    EXPECT_EQ(play.clip, "Theme");
    EXPECT_FLOAT_EQ(play.pitch, 1.25f);
    EXPECT_FLOAT_EQ(play.volume, 0.6f);
    EXPECT_EQ(play.group, "Music");
}

TEST(MissingSoundSettingsTest, TheServiceStillStandsButKnowsNoEffect) {
    prefs_test::TempDir empty;
    Resources::SetRoots({empty.Path()});
    ScopedLogCapture log;
    SoundManager::Init();

    EXPECT_EQ(log->Messages(LogLevel::Error),
              std::vector<std::string>{"Resource 'Sound Settings' not found"});
    // The pool does not depend on the settings, so it is filled even when they are missing.
    // Playing an unknown name then only logs.
    EXPECT_EQ(SoundManager::sfxAudioSourcePool().size(), 20u);
    EXPECT_TRUE(SoundManager::clips().empty());
    SoundManager::PlaySFX(SoundManager::CubeSelectedSFX, 1);
    EXPECT_TRUE(log->Contains("DBug: CubeSelected clip not found"));
}

}  // namespace
