#pragma once
// A banner of the compendium page that belongs to one family grade.

#include "core/Family.h"
#include "platform/engine/Component.h"

/// Shown on the compendium page while the family on it has this grade.
class QualityBanner final : public Component {
public:
    Family::Quality quality = Family::Quality::Common;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};
