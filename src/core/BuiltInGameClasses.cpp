// The table of built-in game classes: one line per class.

#include "core/BuiltInGameClasses.h"

#include "core/CubeBuilder.h"
#include "core/MatchIt.h"
#include "core/PictureSearch.h"
#include "core/PointsGame.h"
#include "core/SpeedCube.h"
#include "core/TimedGame.h"

// Fills the caller's map with one function per class name; nothing is created until such a
// function is called. Assignment by key replaces a factory already stored under the same name and
// leaves entries under other names alone.
void AddBuiltInGameClasses(
    std::map<std::string, std::function<std::shared_ptr<Game>()>>& factories) {
    factories["PointsGame"] = [] { return Game::Create<PointsGame>(); };
    factories["TimedGame"] = [] { return Game::Create<TimedGame>(); };
    factories["SpeedCube"] = [] { return Game::Create<SpeedCube>(); };
    factories["CubeBuilder"] = [] { return Game::Create<CubeBuilder>(); };
    factories["MatchIt"] = [] { return Game::Create<MatchIt>(); };
    factories["PictureSearch"] = [] { return Game::Create<PictureSearch>(); };
}
