#pragma once
// An in-house advert: a button that leads to an app's store page.

#include <string>

#include "platform/engine/Component.h"

/// One advert of an `InHouseAdvertCycler`. A button marked `neverShow` hides itself for good.
class ShowAppStoreButton final : public Component {
public:
    /// The store page this advert leads to.
    std::string openURL;
    /// Hides the advert when it is created.
    bool neverShow = false;

    void Awake() override;
};
