#pragma once
// The in-game and end-of-game screens of the main scene: pause, questions, won, lost, record
// and game-over choices, each on its own canvas, plus the pause button on the in-game menu.

class Scene;
class Transform;

/// Object names the automation driver clicks (and tests look up).
inline constexpr const char* kPauseButton = "PauseButton";
inline constexpr const char* kPauseResumeButton = "PauseResumeButton";
inline constexpr const char* kPauseSettingsButton = "PauseSettingsButton";
inline constexpr const char* kPauseRestartButton = "PauseRestartButton";
inline constexpr const char* kPauseQuitButton = "PauseQuitButton";
inline constexpr const char* kMessageYesButton = "MessageYesButton";
inline constexpr const char* kMessageNoButton = "MessageNoButton";
inline constexpr const char* kExitYesButton = "ExitYesButton";
inline constexpr const char* kExitNoButton = "ExitNoButton";
inline constexpr const char* kLostContinueButton = "LostContinueButton";
inline constexpr const char* kWonContinueButton = "WonContinueButton";
inline constexpr const char* kTimedWonContinueButton = "TimedWonContinueButton";
inline constexpr const char* kHiScoreWindow = "HiScoreWindow";
inline constexpr const char* kChoicesPlayAgainButton = "ChoicesPlayAgainButton";
inline constexpr const char* kChoicesCompendiumButton = "ChoicesCompendiumButton";
inline constexpr const char* kChoicesQuitButton = "ChoicesQuitButton";
inline constexpr const char* kStandardOkayButton = "StandardOkayButton";
inline constexpr const char* kStandardCancelButton = "StandardCancelButton";
/// Where the bonus-treasure button goes on the game-over choices window (below its panel).
inline constexpr const char* kExtraTreasureSlot = "ExtraTreasureSlot";
inline constexpr const char* kExtraTreasureButton = "ExtraTreasureButton";
inline constexpr const char* kChoicesAdverts = "ChoicesHouseAdverts";
inline constexpr const char* kExitAdverts = "ExitHouseAdverts";

/// Makes every in-game and end-of-game window in `scene` (pause, message, exit, lost, both
/// won windows, high score, game-over choices, the free-standing dialog), the keyboard
/// shortcuts, and puts the pause button in the top-right corner of `gameMenuRoot`.
void BuildGameScreens(Scene& scene, Transform& gameMenuRoot);
