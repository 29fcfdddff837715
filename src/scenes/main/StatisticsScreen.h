#pragma once
// Layout of the statistics window and its main-menu button.

class Scene;
class Transform;

namespace statistics_screen {
inline constexpr const char* kOpenButton = "StatisticsButton";
inline constexpr const char* kPreviousModeButton = "StatisticsPreviousMode";
inline constexpr const char* kNextModeButton = "StatisticsNextMode";
inline constexpr const char* kSphereToggle = "StatisticsSphereToggle";
inline constexpr const char* kFixedToggle = "StatisticsFixedToggle";
inline constexpr const char* kCloseButton = "StatisticsCloseButton";
/// The value of line i of the window is the text of "StatisticsValue<i> Text".
inline constexpr const char* kValuePrefix = "StatisticsValue";
}  // namespace statistics_screen

/// The window, on its own canvas of `scene`.
void BuildStatisticsWindow(Scene& scene);
/// The round button that opens it, at the top right of the main menu `screen`, left of the
/// settings button.
void BuildStatisticsButton(Transform& screen);
