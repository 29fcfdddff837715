#pragma once
// Builds the scene "Mini Game Scene": the orthographic camera, the play field with the ship,
// its guns, the spawners and the ground, and the mini-game's interface.

class Scene;

/// The builder registered for the mini-game's scene.
void BuildMiniGameScene(Scene& scene);
/// Registers the mini-game's scene so `MiniGame::CreateGame` can load it.
void RegisterMiniGameScene();
