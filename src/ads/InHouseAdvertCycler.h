#pragma once
// Shows one in-house advert at a time and moves on to the next each time the game asks.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class ShowAppStoreButton;

/// Groups the advert buttons under its object and shows the one the class-wide counter picks.
/// The counter survives restarts in the preference store.
class InHouseAdvertCycler final : public Component {
public:
    /// Preference key of the counter.
    static constexpr std::string_view kAdvertIndexKey = "InHouse_AdvertIndex";

    /// Raised after the counter has moved on.
    static inline Event<> AdIndexUpdated{ClassWideEvent{}};

    /// The running advert counter (0 in a fresh run until the first advance).
    static uint32_t advertIndex();
    /// Advances the counter from its stored value, stores it and tells every enabled cycler.
    static void UpDateAdDisplay();

    /// The adverts found under this object when it was created, in hierarchy order.
    const std::vector<Ref<ShowAppStoreButton>>& adverts() const { return _adverts; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateDisplay();

    std::vector<Ref<ShowAppStoreButton>> _adverts;
    EventSubscription<> _indexSubscription;
};
