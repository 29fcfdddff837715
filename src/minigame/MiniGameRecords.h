#pragma once
// The mini-game's settings records: a spawner's numbers and the ship's, read from content so
// they are tuned without touching code.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "minigame/ShipSettings.h"
#include "minigame/SpawnerSettings.h"

class AudioClip;
struct Prefab;

namespace Brisko::MiniGame {

/// The template a record names, or null when there is none of that name.
using TemplateLookup = std::function<std::shared_ptr<const Prefab>(std::string_view name)>;

/// The generated clip "audio/NAME.wav"; null for an empty name.
std::shared_ptr<AudioClip> LoadMiniGameClip(const std::string& name);

/// Reads a spawner's settings record. Absent fields keep the defaults of `SpawnerSettings`;
/// a wrong type, a value out of range, an unknown field or a template name that resolves to
/// nothing is logged, and the value keeps its default (the template is left out).
SpawnerSettings ReadSpawnerSettings(const std::string& recordName, const TemplateLookup& lookup);

/// Reads the ship's settings record, with the same rules as the spawners'.
ShipSettings ReadShipSettings(const std::string& recordName, const TemplateLookup& lookup);

}  // namespace Brisko::MiniGame
