#pragma once
// The main menu, the game start windows and the in-game menu, laid out on their canvases.

#include <memory>
#include <vector>

class GameType;
class Scene;

/// Object names the rest of the scene builds on.
namespace menu_screens {
/// The empty row of the main menu, above its bottom edge, for the buttons of later screens
/// (compendium, sign-in, achievements, leaderboards, mini-game): 760 × 130 units.
inline constexpr const char* kMainMenuExtraRow = "MainMenuExtraRow";
/// Room the row, the title and the tagline keep to the window's sides (they shrink to keep
/// it), and the width of each caption under the row's buttons, which stand 190 units apart:
/// neighbouring captions keep apart.
inline constexpr float kMainMenuRowMargin = 24;
inline constexpr float kMainMenuCaptionWidth = 180;
/// The main menu's Exit button, which asks whether to close the game.
inline constexpr const char* kMainMenuExitButton = "ExitButton";
/// The main menu's Resume button, shown while a saved game is stored.
inline constexpr const char* kMainMenuResumeButton = "ResumeButton";
/// The in-game menu's canvas object (the GameMenuUI), which the block's own pieces join.
inline constexpr const char* kGameMenuRoot = "GameMenuUI";
}  // namespace menu_screens

/// Builds each screen as its own canvas in `scene`: the main menu, the choose-game window with
/// one start button per mode, the shape options window, the in-game menu and the instructions
/// window. Every button has a stable object name for the automation driver.
void BuildMenuScreens(Scene& scene);

/// The mode records in the order of the choose-game window: the plain game first, then the
/// timed ones, then the variants; modes it does not know come last.
std::vector<std::shared_ptr<GameType>> ModesInOrder();
