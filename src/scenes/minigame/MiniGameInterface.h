#pragma once
// The mini-game's interface: the lives and score labels, the control and pause buttons, and the
// get-ready, game-over and paused menus.

class Scene;

/// The mini-game's canvases sort from its HUD's order up to its paused menu's, above every
/// screen of the puzzle.
inline constexpr int kMiniGameCanvasOrder = 40;
inline constexpr int kMiniGameTopCanvasOrder = kMiniGameCanvasOrder + 3;

void BuildMiniGameInterface(Scene& scene);
