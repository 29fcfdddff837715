#pragma once
// The in-game line that counts what is left of the block: "Pairs left: 54".

#include <string>

#include "platform/engine/Component.h"

/// Sits on a text of the in-game menu and writes the current game's `PairsLeft` into it
/// whenever the count changes.
class PairsLeftText final : public Component {
public:
    /// The text for `pairs` pairs.
    static std::string Format(int pairs);

protected:
    void Update() override;

private:
    int _shown = -1;
};
