#pragma once
// The game classes built into the game, by the class names the mode records use.

#include <functional>
#include <map>
#include <memory>
#include <string>

class Game;

/// Adds the factory of every built-in game class to `factories`. Listed in one place (not
/// registered from each class's own file) so the linker keeps every class of the library.
void AddBuiltInGameClasses(
    std::map<std::string, std::function<std::shared_ptr<Game>()>>& factories);
