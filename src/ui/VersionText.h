#pragma once
// The label that shows which version of the game is running.

#include <string>

#include "platform/engine/Component.h"

/// Sits beside a Text; when created it writes "Version " and the application's version there.
class VersionText final : public Component {
public:
    /// The text shown for a version string, e.g. "Version 0.1.0".
    static std::string Caption();

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
};
