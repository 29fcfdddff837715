#pragma once
// The helps for playing on a desktop: the hint button, the help window, the keys and wheel,
// the pause when the window is left, the hidden block of a paused timed game and the title.

class Scene;
class Transform;

/// Object names the automation driver clicks (and tests look up).
inline constexpr const char* kHintButton = "HintButton";
inline constexpr const char* kHintMessage = "HintMessage";
inline constexpr const char* kHelpWindow = "HelpWindow";
inline constexpr const char* kHelpCloseButton = "HelpCloseButton";

/// Puts the hint button and its message line on `gameMenuRoot` (above the zoom slider), makes
/// the help window, and adds the keys, the away pause, the block's curtain and the window
/// title to `scene`.
void BuildPlayAids(Scene& scene, Transform& gameMenuRoot);
