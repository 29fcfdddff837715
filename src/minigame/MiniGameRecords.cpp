/*
 * Builds the spawner and ship settings from content records, checking values against their limits
 * on the way. Both readers start from a default-constructed settings object, return it untouched
 * when the record did not load, report unknown fields, then read field by field, passing the
 * current default as the fallback. A refused value is logged and replaced without stopping the
 * read, so one bad field does not cost the others. Template names go through the caller's lookup,
 * and clip names through the shared loader.
 */
#include "minigame/MiniGameRecords.h"

#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"
#include "platform/engine/RecordReader.h"
#include "ui/CoroutineHost.h"

namespace Brisko::MiniGame {

namespace {

// A field read by ReadSpawnerSettings has to be named here too, or RejectUnknownFields reports it
// when a record uses it. The size is written out and has to follow the list: too small does not
// compile, too large leaves empty names at the end.
constexpr std::array<std::string_view, 19> kSpawnerFields = {"active",
                                                             "debugLogging",
                                                             "spawnRateMultiplierRange",
                                                             "_spawnDelay",
                                                             "maxSpawnsMultiplierRange",
                                                             "_maxActiveSpawns",
                                                             "minGameTime",
                                                             "maxGameTime",
                                                             "allowQuickSpawn",
                                                             "quickSpawnChance",
                                                             "targetWidthExtension",
                                                             "SpawnSizeRangeMultiplier",
                                                             "spawnSFX",
                                                             "SFXVolume",
                                                             "SFXPitchVariationPercent",
                                                             "SFXLooped",
                                                             "SFXStopOnDespawn",
                                                             "initialPoolCount",
                                                             "templates"};

constexpr std::array<std::string_view, 8> kShipFields = {
    "health", "speed",  "lives", "spawnDelay", "shipHitSFX", "explosionTemplate",
    "score",  "hiScore"};

// Keeps `value` when `ok`, else logs and answers `fallback`.
template <class T>
T Checked(RecordReader& r, std::string_view field, T value, bool ok, std::string_view rule,
          T fallback) {
    if (ok) {
        return value;
    }
    r.Fail(field, rule);
    return fallback;
}

// The pair is kept or refused as a whole: (2, 5) and (3, 3) pass, while (5, 2) and (-1, 3) both
// give the fallback, never a mix of read and default ends.
Vector2 NonNegativeRange(RecordReader& r, std::string_view field, Vector2 fallback) {
    const Vector2 v = r.ReadVector2(field, fallback);
    return Checked(r, field, v, v.x >= 0 && v.y >= 0 && v.x <= v.y,
                   "must be two values from 0 up, the first not above the second", fallback);
}

// The order of the two values is free here, unlike in NonNegativeRange, so a multiplier may fall
// from its first value to its second: (2, 0.5) passes.
Vector2 NonNegativePair(RecordReader& r, std::string_view field, Vector2 fallback) {
    const Vector2 v = r.ReadVector2(field, fallback);
    return Checked(r, field, v, v.x >= 0 && v.y >= 0, "must be two values from 0 up", fallback);
}

// Both ends are allowed, so 0 and 1 pass for a range of 0 to 1. A NaN fails both comparisons and
// gives the fallback.
float Between(RecordReader& r, std::string_view field, float low, float high, float fallback) {
    const float v = r.ReadFloat(field, fallback);
    return Checked(r, field, v, v >= low && v <= high, "is outside its range", fallback);
}

// An absent field reads as an empty name, which gives a null clip and no logged problem.
std::shared_ptr<AudioClip> ClipField(RecordReader& r, std::string_view field) {
    return LoadMiniGameClip(r.ReadString(field, ""));
}

}  // namespace

// The result is null for an empty name and also when the asset load gives nothing, so a caller has
// to expect null in both cases.
std::shared_ptr<AudioClip> LoadMiniGameClip(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip = AudioClip::LoadAsset("audio/" + name + ".wav");
    if (clip) {
        // A played effect waits its clip's length before its source goes back to the pool:
        // that wait is made now, with the scene, so a first play in the game makes nothing.
        CoroutineHost::GetWait(clip->length());
    }
    return clip;
}

SpawnerSettings ReadSpawnerSettings(const std::string& recordName, const TemplateLookup& lookup) {
    SpawnerSettings s;
    RecordReader r = RecordReader::Load(recordName);
    if (r.Json() == nullptr) {
        return s;  // the loader logged the missing record; the spawner releases nothing
    }
    r.RejectUnknownFields(kSpawnerFields);
    s.active = r.ReadBool("active", s.active);
    s.debugLogging = r.ReadBool("debugLogging", s.debugLogging);
    s.spawnRateMultiplierRange =
        NonNegativePair(r, "spawnRateMultiplierRange", s.spawnRateMultiplierRange);
    s._spawnDelay = NonNegativeRange(r, "_spawnDelay", s._spawnDelay);
    s.maxSpawnsMultiplierRange =
        NonNegativePair(r, "maxSpawnsMultiplierRange", s.maxSpawnsMultiplierRange);
    const int cap = r.ReadInt("_maxActiveSpawns", s._maxActiveSpawns);
    // A cap of 0 is accepted; only negative values fall back to the default.
    s._maxActiveSpawns =
        Checked(r, "_maxActiveSpawns", cap, cap >= 0, "must be 0 or more", s._maxActiveSpawns);
    s.minGameTime = Between(r, "minGameTime", 0, 1, s.minGameTime);
    s.maxGameTime = Between(r, "maxGameTime", 0, 1, s.maxGameTime);
    s.allowQuickSpawn = r.ReadBool("allowQuickSpawn", s.allowQuickSpawn);
    s.quickSpawnChance = Between(r, "quickSpawnChance", 0, 1, s.quickSpawnChance);
    // Taken without a range check, so a negative extension passes as well.
    s.targetWidthExtension = r.ReadFloat("targetWidthExtension", s.targetWidthExtension);
    s.SpawnSizeRangeMultiplier =
        NonNegativeRange(r, "SpawnSizeRangeMultiplier", s.SpawnSizeRangeMultiplier);
    s.spawnSFX = ClipField(r, "spawnSFX");
    s.SFXVolume = Between(r, "SFXVolume", 0, 4, s.SFXVolume);
    s.SFXPitchVariationPercent =
        Between(r, "SFXPitchVariationPercent", 0, 100, s.SFXPitchVariationPercent);
    s.SFXLooped = r.ReadBool("SFXLooped", s.SFXLooped);
    s.SFXStopOnDespawn = r.ReadBool("SFXStopOnDespawn", s.SFXStopOnDespawn);
    const int pool = r.ReadInt("initialPoolCount", s.initialPoolCount);
    // The limits are inclusive: 1 and 1000 are kept, while 0 or 1001 is logged and the default
    // count stays.
    s.initialPoolCount = Checked(r, "initialPoolCount", pool, pool >= 1 && pool <= 1000,
                                 "must be from 1 to 1000", s.initialPoolCount);
    // Templates are appended in record order, and a name listed twice is added twice. With an
    // empty lookup each name counts as unresolved and is logged, leaving the list empty.
    for (const std::string& name : r.ReadStrings("templates")) {
        if (auto found = lookup ? lookup(name) : nullptr) {
            s.templates.push_back(std::move(found));
        } else {
            r.Fail("templates", "names '" + name + "', which is no template of the mini-game");
        }
    }
    return s;
}

ShipSettings ReadShipSettings(const std::string& recordName, const TemplateLookup& lookup) {
    ShipSettings s;
    RecordReader r = RecordReader::Load(recordName);
    if (r.Json() == nullptr) {
        return s;
    }
    r.RejectUnknownFields(kShipFields);
    const int health = r.ReadInt("health", s.GetHealth());
    // A health of 0 or less becomes 100, written here as a literal and not taken from the
    // settings' default. An absent field brings in the value of GetHealth and passes through the
    // same check.
    s.SetDefaultHealth(Checked(r, "health", health, health > 0, "must be above 0", 100));
    s.speed = Between(r, "speed", 0, 100000, s.speed);
    const int lives = r.ReadInt("lives", s.lives);
    s.lives = Checked(r, "lives", lives, lives >= 1, "must be 1 or more", s.lives);
    // Score and high score are starting values taken as read, with no limit on either.
    s.score = r.ReadFloat("score", s.score);
    s.hiScore = r.ReadFloat("hiScore", s.hiScore);
    s.spawnDelay = Between(r, "spawnDelay", 0, 60, s.spawnDelay);
    s.shipHitSFX = ClipField(r, "shipHitSFX");
    const std::string explosion = r.ReadString("explosionTemplate", "");
    // An empty or absent name means no explosion and is not logged. A name that resolves to
    // nothing is logged and leaves the template null.
    if (!explosion.empty()) {
        s.explosionTemplate = lookup ? lookup(explosion) : nullptr;
        if (!s.explosionTemplate) {
            r.Fail("explosionTemplate", "names '" + explosion + "', which is no template");
        }
    }
    return s;
}

}  // namespace Brisko::MiniGame
