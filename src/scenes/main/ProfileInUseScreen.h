#pragma once
// The one screen a second copy of the game shows when its profile is taken by the first.

#include <string>

class Scene;

/// Object name of the screen's close button (the automation driver and tests click it).
inline constexpr const char* kProfileInUseCloseButton = "ProfileInUseCloseButton";

/// Fills `scene` with a camera and a panel that shows `message` under "Lustrane is already
/// running", with a Close button that ends the run. Nothing in it reads or writes a profile.
void BuildProfileInUseScreen(Scene& scene, const std::string& message);
