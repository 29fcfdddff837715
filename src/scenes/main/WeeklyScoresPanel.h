#pragma once
// The main menu's panel of the week's leaders.

class Transform;

/// Object names tests and the driver look up.
namespace weekly_panel {
inline constexpr const char* kPanel = "WeeklyScoresPanel";
inline constexpr const char* kAllTab = "WeeklyAllTab";
inline constexpr const char* kCubeTab = "WeeklyCubeTab";
inline constexpr const char* kSphereTab = "WeeklySphereTab";
inline constexpr const char* kMiscTab = "WeeklyMiscTab";
inline constexpr const char* kSpinner = "WeeklySpinner";
}  // namespace weekly_panel

/// Puts the weekly leaders panel (group tabs, board name, leader's picture, name and score,
/// and the refresh spinner) on the main menu's `screen`; it shows itself while signed in.
void BuildWeeklyScoresPanel(Transform& screen);
