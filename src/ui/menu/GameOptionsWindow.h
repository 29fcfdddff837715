#pragma once
// The shape options asked before a game starts: cube or sphere, free or fixed rotation.

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"
#include "ui/IYesNoUIWindow.h"

#include <string>

class Text;
class Toggle;
class ToggleGroup;

/// Shown through UIManager::ShowUIAsync; its Play button answers yes, its cancel button no.
/// Every opening starts from a cube with free rotation: nothing is remembered between games.
class GameOptionsWindow final : public GameUIWindow, public IYesNoUIWindow {
public:
    /// The scene's options window, set when it is created.
    static inline Ref<GameOptionsWindow> Instance;

    /// On for a cube block; it and `sphereToggle` belong to `toggleGroup`.
    Ref<Toggle> cubeToggle;
    /// On for a sphere block.
    Ref<Toggle> sphereToggle;
    /// On for fixed rotation.
    Ref<Toggle> fixedToggle;
    /// Keeps exactly one of cube and sphere on.
    Ref<ToggleGroup> toggleGroup;
    /// Receives the answer when the window closes.
    ResultCallback resultCallback;
    /// The title when the mode is not known.
    static constexpr const char* kDefaultTitle = "Game Options";
    /// The window's title, naming the mode about to start; may be unset.
    Ref<Text> titleText;

    /// The player chose a sphere (the cube toggle is off).
    bool isSphere() const;
    /// The player chose fixed rotation.
    bool isFixed() const;

    /// Whether the player may switch the sphere toggle on (modes without a sphere shape say no).
    void SetAllowSphere(bool allowed);
    /// Names the mode about to start in the title ("Picture Search Options"), from its asset
    /// name split into words.
    void SetGameName(const std::string& assetName);
    /// Keeps `callback` to call with the answer.
    void SetResultCallback(ResultCallback callback) override;
    /// Hides the window, then reports `result` (true: play).
    void Close(bool result);
    /// Resets the toggles to cube and free rotation, then lets the window show.
    void DoShowActions(std::function<void()> callback) override;

protected:
    void Awake() override;
};
