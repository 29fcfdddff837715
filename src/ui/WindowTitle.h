#pragma once
// Names the mode in the window's title while a game runs: "Lustrane — Limited Time".

#include <string>

#include "platform/engine/Component.h"

/// One object of the scene carries it and keeps the renderer's title up to date.
class WindowTitle final : public Component {
public:
    /// The title for the current screen: the game's name, with the mode's while a game runs.
    static std::string Current();

protected:
    void LateUpdate() override;

private:
    // The title last made, and what for: whether a game ran and its mode.
    std::string _title;
    bool _titledRunning = false;
    std::string _titledMode;
};
