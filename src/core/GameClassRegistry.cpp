// The name-to-factory table of the game classes.

#include "core/GameClassRegistry.h"

#include <map>

#include "core/BuiltInGameClasses.h"
#include "core/Game.h"

namespace {
// Keeps one process-wide map from class name to factory, shared by all the functions below. It is
// built on first use, with the built-in classes already in it. Because it is a function-local
// static, a registration object that runs during static initialisation in another source file
// still finds a ready map.
std::map<std::string, GameClassRegistry::Factory>& Factories() {
    static std::map<std::string, GameClassRegistry::Factory> factories = [] {
        std::map<std::string, GameClassRegistry::Factory> builtIn;
        AddBuiltInGameClasses(builtIn);
        return builtIn;
    }();
    return factories;
}
}  // namespace

void GameClassRegistry::Register(const std::string& className, Factory factory) {
    Factories()[className] = std::move(factory);
}

void GameClassRegistry::Unregister(const std::string& className) {
    Factories().erase(className);
}

std::shared_ptr<Game> GameClassRegistry::Create(const std::string& className) {
    auto found = Factories().find(className);
    // A name registered with an empty function counts as unknown here, although `Has` and `Names`
    // still report it.
    if (found == Factories().end() || !found->second) {
        return nullptr;
    }
    return found->second();
}

bool GameClassRegistry::Has(const std::string& className) {
    return Factories().contains(className);
}

std::vector<std::string> GameClassRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Factories()) {
        names.push_back(name);
    }
    return names;
}
