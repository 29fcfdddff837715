#pragma once
// The service's own screens in the main scene (a desktop has no platform overlay): the
// leaderboards and the achievements, and the main-menu buttons that open them.

class Scene;
class Transform;

namespace playgames_overlays {
inline constexpr const char* kLeaderboardsButton = "LeaderboardsButton";
inline constexpr const char* kAchievementsButton = "AchievementsButton";
inline constexpr const char* kAchievementToastPanel = "AchievementToastPanel";
/// Board buttons of the list are "LeaderboardListButton0" .. "LeaderboardListButton6".
inline constexpr const char* kListButtonPrefix = "LeaderboardListButton";
inline constexpr const char* kListPreviousButton = "LeaderboardListPrevious";
inline constexpr const char* kListNextButton = "LeaderboardListNext";
inline constexpr const char* kAllTimeTab = "LeaderboardAllTimeTab";
inline constexpr const char* kWeeklyTab = "LeaderboardWeeklyTab";
inline constexpr const char* kLeaderboardsBackButton = "LeaderboardsBackButton";
inline constexpr const char* kAchievementsPrevious = "AchievementsPrevious";
inline constexpr const char* kAchievementsNext = "AchievementsNext";
inline constexpr const char* kAchievementsCloseButton = "AchievementsCloseButton";
}  // namespace playgames_overlays

/// The leaderboards and achievements buttons, left and right of the compendium in `row`.
void BuildPlayGamesButtons(Transform& row);
/// The leaderboards window and the achievements window, each on its own canvas.
void BuildPlayGamesOverlays(Scene& scene);
