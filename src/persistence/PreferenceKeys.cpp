/*
 * Builds the preference keys that depend on a mode, variant or control, and reads and writes the
 * fixed keys through their PrefKey. The built texts name values already on the device, so altering
 * a suffix or its order leaves the old values unfound.
 */
#include "persistence/PreferenceKeys.h"

#include "platform/prefs/PlayerPrefs.h"
#include "ui/StringExtensions.h"

namespace PreferenceKeys {

std::string SettingsControl(std::string_view objectName) {
    std::string key(objectName);
    key += kSettingsControlSuffix;
    return key;
}

std::string ModePlayed(std::string_view assetName) {
    return StringExtensions::SplitCamelCase(assetName);
}

std::string BestResult(std::string_view leaderboardID) {
    return std::string(leaderboardID);
}

// For an identifier "abc", fixed and sphere give "abc_Fixed_Sphere_Current_Timelimit_Value"; with
// neither flag it is "abc_Current_Timelimit_Value".
std::string TimeLimit(std::string_view leaderboardID, bool isFixed, bool isSphere) {
    std::string key(leaderboardID);
    if (isFixed) {
        key += "_Fixed";
    }
    if (isSphere) {
        key += "_Sphere";
    }
    key += "_Current_Timelimit_Value";
    return key;
}

// No underscore precedes the suffix: "abc" gives "abcZoom_Slider_Value".
std::string Zoom(std::string_view leaderboardID) {
    std::string key(leaderboardID);
    key += "Zoom_Slider_Value";
    return key;
}

// Unlike TimeLimit, shape comes before rotation and both are spelled out in either case, as in
// "Statistics_abc_Cube_Free".
std::string Statistics(std::string_view assetName, bool isSphere, bool isFixed) {
    std::string key = "Statistics_";
    key += assetName;
    key += isSphere ? "_Sphere" : "_Cube";
    key += isFixed ? "_Fixed" : "_Free";
    return key;
}

// Expects the finished key from Statistics, not an asset name.
std::string UnreadableStatistics(std::string_view statisticsKey) {
    std::string key(statisticsKey);
    key += "_Unreadable";
    return key;
}

int Read(const PrefKey<int>& key) {
    return PlayerPrefs::GetInt(key.name, key.defaultValue);
}

float Read(const PrefKey<float>& key) {
    return PlayerPrefs::GetFloat(key.name, key.defaultValue);
}

std::string Read(const PrefKey<std::string_view>& key) {
    return PlayerPrefs::GetString(key.name, key.defaultValue);
}

namespace {
// Runs after the value is set, so the save includes it.
void FlushIfAsked(bool flush) {
    if (flush) {
        PlayerPrefs::Save();
    }
}
}  // namespace

void Write(const PrefKey<int>& key, int value) {
    PlayerPrefs::SetInt(key.name, value);
    FlushIfAsked(key.flush);
}

void Write(const PrefKey<float>& key, float value) {
    PlayerPrefs::SetFloat(key.name, value);
    FlushIfAsked(key.flush);
}

void Write(const PrefKey<std::string_view>& key, std::string_view value) {
    PlayerPrefs::SetString(key.name, value);
    FlushIfAsked(key.flush);
}

}  // namespace PreferenceKeys
