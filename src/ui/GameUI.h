#pragma once
// A screen of the interface shell: shown and hidden by the UI manager, sorted by its canvas.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Canvas;
class CanvasGroup;
class GameObject;

/// Base of every screen. A full-screen UI hides every other screen when it is shown; a window
/// (GameUIWindow) lies on top of what is shown and makes it non-interactive until it closes.
/// When created, a screen takes an interaction group and its canvas, registers with the
/// UIManager and hides itself, so every screen starts hidden.
class GameUI : public Component {
public:
    /// Further scene objects shown and hidden with this screen (may be empty).
    std::vector<Ref<GameObject>> attachedObjects;
    /// False: the attached objects are hidden with the screen but not shown with it.
    bool autoShowAttachedObjects = true;
    /// The interaction group on this screen's object; disabling a screen clears its
    /// interactable switch.
    Ref<CanvasGroup> canvasGroup;
    /// The screen's own canvas; its sorting order decides what lies on top.
    Ref<Canvas> canvas;

    /// True when showing this screen hides every other one (a full-screen UI).
    virtual bool hideOtherUIs() const { return true; }
    /// True when showing this screen makes the interactive screens beneath it non-interactive.
    virtual bool disableOtherUIs() const { return true; }
    /// Runs the screen's own show work. An override must call `callback` exactly once (the
    /// screen becomes visible only then); most call it first and then do their own work.
    virtual void DoShowActions(std::function<void()> callback);

    /// Makes the screen interactive, activates it at `sortOrder` and shows its attached
    /// objects (unless `autoShowAttachedObjects` is off).
    void ShowThisUI(int sortOrder);
    /// Deactivates the screen and every attached object.
    void HideThisUI();

    /// The sorting order of the screen's canvas (0 without one).
    int sortingOrder() const;
    /// True while the screen's object is active in the scene.
    bool isShown() const;
    /// True while the interaction group lets the player use the screen.
    bool isInteractable() const;

protected:
    /// Runs each time the screen has been shown (its object active, interaction back); the
    /// base does nothing.
    virtual void OnShown() {}
    /// Subclasses that override this call it first, then set their own `Instance`.
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
};
