/*
 * Loads the mini-game's settings record on first use, keeps the result, and works out the
 * game-over reward from it. The first call to Instance fills a static optional through Read, and
 * the class-state reset empties it, so the call after a reset reads the record again. A reference
 * obtained from Instance is therefore valid only until that reset.
 */
#include "minigame/MiniGameSettings.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/RecordReader.h"

namespace Brisko::MiniGame {

namespace {

std::optional<MiniGameSettings>& Loaded() {
    static std::optional<MiniGameSettings> settings;
    return settings;
}
const ClassStateReset kReset{[] { Loaded().reset(); }};

constexpr std::array<std::string_view, 8> kFields = {
    "gameName", "leaderboardID", "difficultyDuration", "readyCountDown",
    "music",    "ambientSFX",    "bonusReward",        "objectsToDisable"};

// A clip named N is the generated file "audio/N.wav"; an empty name means no clip.
std::shared_ptr<AudioClip> LoadClip(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    return AudioClip::LoadAsset("audio/" + name + ".wav");
}

}  // namespace

const MiniGameSettings& MiniGameSettings::Instance() {
    if (!Loaded()) {
        Loaded() = Read(kRecordName);
    }
    return *Loaded();
}

MiniGameSettings MiniGameSettings::Read(const std::string& recordName) {
    MiniGameSettings s;
    RecordReader r = RecordReader::Load(recordName);
    if (r.Json() == nullptr) {
        return s;  // the loader logged the missing record
    }
    r.RejectUnknownFields(kFields);
    s.gameName = r.ReadString("gameName", s.gameName);
    s.leaderboardID = r.ReadString("leaderboardID");
    s.difficultyDuration = r.ReadFloat("difficultyDuration", s.difficultyDuration);
    // The negated comparison refuses NaN along with 0 and negative values. The 600 repeats the
    // member's default, because the bad value has already overwritten it.
    if (!(s.difficultyDuration > 0)) {
        r.Fail("difficultyDuration", "must be above 0");
        s.difficultyDuration = 600;
    }
    s.readyCountDown = r.ReadInt("readyCountDown", s.readyCountDown);
    s.music = LoadClip(r.ReadString("music", ""));
    s.ambientSFX = LoadClip(r.ReadString("ambientSFX", ""));
    if (auto reward = r.ReadOptionalObject("bonusReward")) {
        s.bonusReward.coinsRange = reward->ReadVector2("coinsRange");
        s.bonusReward.fragmentsRange = reward->ReadVector2("fragmentsRange");
    } else {
        // Both ranges stay at zero in this case, so GetBonusReward gives nothing from 5 % on,
        // while the fixed 5 coins before that remain.
        r.Fail("bonusReward", "is missing");
    }
    for (RecordReader& entry : r.ReadOptionalObjects("objectsToDisable")) {
        s.objectsToDisable.push_back({entry.ReadString("name"), entry.ReadBool("reenable", true)});
    }
    return s;
}

void MiniGameSettings::GetBonusReward(float t, int& coins, int& fragments) const {
    if (t < 0.05f) {
        coins = 5;
        fragments = 0;
        return;
    }
    // With a range of 10 to 50 and t at 0.5 this gives 30, which the random factor turns into
    // about 24 to 36 before the fraction is cut off. Nothing clamps t, so a value above 1 goes
    // past the range's end. Coins and fragments each draw their own factor.
    auto lerp = [t](const Vector2& range) { return range.x + (range.y - range.x) * t; };
    coins = static_cast<int>(lerp(bonusReward.coinsRange) * Random::Range(0.8f, 1.2f));
    fragments = static_cast<int>(lerp(bonusReward.fragmentsRange) * Random::Range(0.8f, 1.2f));
}

}  // namespace Brisko::MiniGame
