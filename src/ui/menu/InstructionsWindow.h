#pragma once
// The window that explains the current game mode, with texts from the tunable settings.

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

class RectTransform;
class Text;

/// The screen of the instructions state: opened by the instructions button and by the first
/// play of a mode. Closing it returns to the game when one exists.
class InstructionsWindow final : public GameUIWindow {
public:
    /// The scene's instructions window, set when it is created.
    static inline Ref<InstructionsWindow> Instance;

    /// Shows "Game: " and the current mode's name in words.
    Ref<Text> gameNameText;
    /// Shows the current mode's instructions.
    Ref<Text> instructionsText;
    /// The size the instructions are written at when they fit.
    float instructionsFontSize = 30;
    /// The smallest size long instructions shrink to so that they fit their box.
    float instructionsMinFontSize = 16;
    /// The window's panel, which grows and shrinks with the text (its box as authored is the
    /// largest); may be unset, when the panel keeps its size.
    Ref<RectTransform> panel;

    /// Lets the window show, then fills in the current mode's name and instructions (an empty
    /// name and the not-found text when no game exists).
    void DoShowActions(std::function<void()> callback) override;
    /// Back to the game when one exists, then hides the window (its close button).
    void Close();

protected:
    void Awake() override;

private:
    void FitInstructions();

    std::string _builder;
    // The text box and the panel as authored, taken the first time the window fits its text.
    bool _authoredKnown = false;
    float _authoredTextHeight = 0;
    Vector2 _authoredPanelSize{};
};
