#pragma once
// An in-house advert: a button that leads to an app's store page.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class Button;

/// One advert of an `InHouseAdvertCycler`. A button marked `neverShow` hides itself for good;
/// otherwise the first button under it opens `openURL`.
class ShowAppStoreButton final : public Component {
public:
    /// The store page this advert leads to (only https addresses are opened).
    std::string openURL;
    /// Hides the advert when it is created.
    bool neverShow = false;

    /// Opens the store page through the platform's URL opener; false when it was refused or
    /// could not be opened.
    bool OpenStorePage() const;

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Button> _button;
    EventToken _clickToken;
};
