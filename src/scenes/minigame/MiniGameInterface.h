#pragma once
// The mini-game's interface: the lives and score labels, the control and pause buttons, and the
// get-ready, game-over and paused menus.

class Scene;

void BuildMiniGameInterface(Scene& scene);
