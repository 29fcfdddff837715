// The speed mode's tuning: rewards and the chest's currency chance.

#include "core/SpeedCube.h"

#include "config/RemoteConfigManager.h"

// This getter and the four below read the settings on every call and keep no copy, so they return
// what the settings hold at that moment.
int SpeedCube::defaultDiscoveryTypeModifier() const {
    return RemoteConfigManager::settings().SpeedGameDefaultDiscoveryTypeModifier;
}

// The speed mode's reward ranges have settings of their own, apart from TimedGame's.
int SpeedCube::MinCoins() const {
    return RemoteConfigManager::settings().SpeedGameMinCoins;
}

int SpeedCube::MaxCoins() const {
    return RemoteConfigManager::settings().SpeedGameMaxCoins;
}

int SpeedCube::MinFragments() const {
    return RemoteConfigManager::settings().SpeedGameMinFragments;
}

int SpeedCube::MaxFragments() const {
    return RemoteConfigManager::settings().SpeedGameMaxFragments;
}
