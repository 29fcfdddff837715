#pragma once
// Finds a game class by the name a mode record gives it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Game;

/// Factories of the game classes, keyed by class name. Each class registers itself from its own
/// source file, so a mode record can only name classes that are built into the game.
class GameClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Game>()>;

    /// Adds (or replaces) the factory of `className`.
    static void Register(const std::string& className, Factory factory);
    /// Removes the factory of `className` (a no-op when there is none).
    static void Unregister(const std::string& className);
    /// A new game of `className` (it has become `Game::current`), or null when none is known.
    static std::shared_ptr<Game> Create(const std::string& className);
    /// True when `className` has a factory.
    static bool Has(const std::string& className);
    /// The registered class names, sorted.
    static std::vector<std::string> Names();
};

/// Registers a class at static-initialisation time: `static GameClassRegistration r{"X", ...};`
struct GameClassRegistration {
    GameClassRegistration(const std::string& className, GameClassRegistry::Factory factory) {
        GameClassRegistry::Register(className, std::move(factory));
    }
};
