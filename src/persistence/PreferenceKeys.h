#pragma once
// Every key the game keeps in the preference store, with its type, its value when absent and
// whether its writer flushes the store at once.

#include <string>
#include <string_view>

/// One key of the preference store holding a T (int, float, or text as std::string_view).
template <class T>
struct PrefKey {
    std::string_view name;
    /// What a read answers while the key was never written (readers do not write it back).
    T defaultValue;
    /// True: the writer saves the store right after writing.
    bool flush;
};

namespace PreferenceKeys {

/// Coins total.
inline constexpr PrefKey<int> Coins{"PRODUCT_coins_VALUE", 200, true};
/// Fragments total.
inline constexpr PrefKey<int> Fragments{"PRODUCT_fragments_VALUE", 10, true};
/// The collection: enciphered JSON as Base64 text.
inline constexpr PrefKey<std::string_view> Collection{"Collection_DataV1.00", "", true};
/// Packed UTC date of the last collection save, as decimal text (written, never read).
inline constexpr PrefKey<std::string_view> LastSaveTime{"LastSaveTime", "", true};
/// Coin rewards left before the next fragments reward. When absent it reads the remote
/// setting CoinsRewardCountdown, whose own default is this one.
inline constexpr PrefKey<int> CoinsCounter{"coinsCounter", 3, true};
/// Packed local date of the last finished extra-treasure video, as decimal text. Flushed, so
/// that a kill cannot hand out the same bonus video twice.
inline constexpr PrefKey<std::string_view> RewardedTreasureChest{"Rewarded_TreasureChest", "0",
                                                                 true};
/// Daily bonus level.
inline constexpr PrefKey<int> BonusLevel{"bnsl", 0, true};
/// Packed UTC date of the last time played, as decimal text.
inline constexpr PrefKey<std::string_view> LastTimePlayed{"ltp", "0", true};
/// Packed local midnight of the day of the last daily bonus, as decimal text.
inline constexpr PrefKey<std::string_view> LastDailyBonusDay{"100650", "0", true};
/// Above 0: the sign-in request window is never shown again (only ever written as 1).
inline constexpr PrefKey<int> DisableGPGSignInRequest{"DisableGPGSignInRequest", 0, true};
/// The play-games player whose cloud slot the local progress last synced with ("": none yet).
inline constexpr PrefKey<std::string_view> CloudSyncedPlayer{"CloudSyncedPlayerId", "", true};
/// Index of the in-house advert last shown.
inline constexpr PrefKey<int> InHouseAdvertIndex{"InHouse_AdvertIndex", 1, true};

/// Appended to a settings control's object name to make its key (absent: its DefaultValue).
inline constexpr std::string_view kSettingsControlSuffix = "_value";
/// A mode that has not shown its instructions yet.
inline constexpr std::string_view kNotPlayed = "NotPlayed";
/// A mode whose instructions were shown on its first play.
inline constexpr std::string_view kPlayed = "Played";
/// Best score or best time of a variant that has none yet.
inline constexpr std::string_view kNoBestResult = "0";
/// Zoom of a variant that never stored one.
inline constexpr float kDefaultZoom = 0.5f;

/// The value of one settings control (a float): its object's name + "_value".
std::string SettingsControl(std::string_view objectName);
/// Whether a mode's instructions were shown (text, kNotPlayed when absent): the mode's asset
/// name split into words at its capitals ("LimitedTime" -> "Limited Time").
std::string ModePlayed(std::string_view assetName);
/// Best score or best time of a variant (text of a 64-bit integer, kNoBestResult when absent):
/// the variant's leaderboard identifier itself.
std::string BestResult(std::string_view leaderboardID);
/// Adaptive time limit of a variable-timed variant (int milliseconds; absent: the mode's default
/// limit, doubled for fixed rotation; flushed when written).
std::string TimeLimit(std::string_view leaderboardID, bool isFixed, bool isSphere);
/// Zoom slider position of a variant (float, kDefaultZoom when absent).
std::string Zoom(std::string_view leaderboardID);
/// Statistics of a mode's shape and rotation (text: a JSON object, fresh counts when absent;
/// flushed when written): "Statistics_" + asset name + "_Cube"/"_Sphere" + "_Free"/"_Fixed".
std::string Statistics(std::string_view assetName, bool isSphere, bool isFixed);
/// Where a statistics text that could not be read is kept: its key + "_Unreadable".
std::string UnreadableStatistics(std::string_view statisticsKey);

/// The value under `key`, or its default while absent.
int Read(const PrefKey<int>& key);
float Read(const PrefKey<float>& key);
std::string Read(const PrefKey<std::string_view>& key);
/// Stores `value` under `key`, saving the store at once when the key says so.
void Write(const PrefKey<int>& key, int value);
void Write(const PrefKey<float>& key, float value);
void Write(const PrefKey<std::string_view>& key, std::string_view value);

}  // namespace PreferenceKeys
