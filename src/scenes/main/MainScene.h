#pragma once
// The game's main scene: the camera, the managers every game needs, and the screens.

#include <string>
#include <vector>

class Scene;
class Transform;

/// The scene's registered name.
inline constexpr const char* kMainSceneName = "Main";

/// Builds the whole main scene into `scene`: camera and light, the screen-state manager, the
/// cube materials, bursts and combo texts, the design pool, and every screen of the shell.
void BuildMainScene(Scene& scene);

/// Object names of the controls that close the application (the main menu's Exit button and
/// the yes of the question it asks), for automation that must stay in the game.
std::vector<std::string> MainSceneExitControls();

/// The full-size slot of the selected-design picture, which the block is framed clear of.
inline constexpr const char* kSelectedCubeSlot = "SelectedCubeSlot";

/// Places the in-game pieces that belong to the block (the selected-design picture at the
/// left edge and the zoom slider at the bottom right) on the in-game menu's canvas.
void BuildGameHud(Transform& gameMenuRoot);

/// Puts the compendium and mini-game buttons, with their captions, in the middle of the main
/// menu's extra row of `scene`.
void BuildMainMenuRow(Scene& scene);
