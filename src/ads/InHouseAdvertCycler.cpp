/*
 * Turns one counter shared by all cyclers into the single advert each leaves active. An advance
 * updates memory and the preference store, then raises an event that makes enabled cyclers redraw.
 * A run works from counter 0 until its first advance takes up the stored value.
 */
#include "ads/InHouseAdvertCycler.h"

#include <cmath>
#include <limits>

#include "ads/ShowAppStoreButton.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

uint32_t& AdvertIndex() {
    static uint32_t index = 0;
    return index;
}

const ClassStateReset kReset{[] { AdvertIndex() = 0; }};

}  // namespace

uint32_t InHouseAdvertCycler::advertIndex() {
    return AdvertIndex();
}

void InHouseAdvertCycler::UpDateAdDisplay() {
    // The store keeps signed 32-bit values; the counter's bits are kept as they are.
    uint32_t index = static_cast<uint32_t>(PlayerPrefs::GetInt(kAdvertIndexKey, 1)) + 1;
    // The maximum is never kept: a stored -2 becomes 4294967295 here and restarts at 0.
    if (index == std::numeric_limits<uint32_t>::max()) {
        index = 0;
    }
    AdvertIndex() = index;
    PlayerPrefs::SetInt(kAdvertIndexKey, static_cast<int32_t>(index));
    PlayerPrefs::Save();
    AdIndexUpdated.Raise();
}

void InHouseAdvertCycler::Awake() {
    for (ShowAppStoreButton* advert :
         gameObject().GetComponentsInChildren<ShowAppStoreButton>(true)) {
        _adverts.emplace_back(advert);
    }
}

void InHouseAdvertCycler::OnEnable() {
    _indexSubscription = EventSubscription<>(AdIndexUpdated, [this] { UpdateDisplay(); });
    // Catches up with advances raised while this object was disabled and unsubscribed.
    UpdateDisplay();
}

void InHouseAdvertCycler::OnDisable() {
    _indexSubscription.Reset();
}

void InHouseAdvertCycler::UpdateDisplay() {
    // With a count of 0, fmod would give NaN, which has no valid size_t conversion.
    if (_adverts.empty()) {
        return;
    }
    auto count = static_cast<double>(_adverts.size());
    // Counter 5 with 3 adverts picks slot 2.
    auto shown = static_cast<size_t>(std::fmod(static_cast<double>(AdvertIndex()), count));
    for (size_t i = 0; i < _adverts.size(); ++i) {
        if (_adverts[i]) {
            _adverts[i]->gameObject().SetActive(i == shown);
        }
    }
}
