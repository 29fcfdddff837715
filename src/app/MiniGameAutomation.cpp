/*
 * Opens the mini-game, reports on it and plays it, looking up the live scene objects afresh on
 * each call. Print and Pilot share the InPlay filter, so the objects counted are the ones the bot
 * considers. Pilot::Next first tests its end conditions, then scans the objects for the nearest
 * threat and the lowest goal, and finally turns the wanted position into a button to hold. Between
 * frames the bot relies on nothing but its deadline.
 */
#include "app/MiniGameAutomation.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "minigame/ControlButton.h"
#include "minigame/Hazards.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameButton.h"
#include "minigame/MiniGameController.h"
#include "minigame/MiniGameObject.h"
#include "minigame/PausedMenu.h"
#include "minigame/Powerup.h"
#include "minigame/SceneContentsHolder.h"
#include "minigame/Ship.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace MiniGameAutomation {

using namespace Brisko::MiniGame;
using State = MiniGameController::GameState;

std::string Start() {
    if (MiniGame::IsRunning()) {
        return "the mini-game is already open";
    }
    auto* button = SceneManager::FindObjectOfType<MiniGameButton>();
    if (button == nullptr) {
        return "no mini-game button on screen";
    }
    button->StartGame();
    return {};
}

namespace {

// Inactive objects are left out. The casts also exclude anything derived from Ship or Ground,
// while powerups and shots still count.
bool InPlay(const MiniGameObject& object) {
    return object.gameObject().activeInHierarchy() &&
           dynamic_cast<const Ship*>(&object) == nullptr &&
           dynamic_cast<const Ground*>(&object) == nullptr;
}

}  // namespace

std::optional<std::vector<std::pair<std::string, std::string>>> Print() {
    if (!MiniGame::IsRunning()) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> lines;
    lines.emplace_back("minigame.state",
                       MiniGameController::StateName(MiniGameController::currentState));
    // Without a ship these four lines are absent, so readers should look values up by key and not
    // by position.
    if (const Ship* ship = Ship::Instance.Get()) {
        lines.emplace_back("minigame.lives", std::to_string(ship->runtimeSettings.lives));
        lines.emplace_back("minigame.score", fmt::format("{}", ship->runtimeSettings.score));
        lines.emplace_back("minigame.hiscore", fmt::format("{}", ship->runtimeSettings.hiScore));
        lines.emplace_back("minigame.health", std::to_string(ship->runtimeSettings.GetHealth()));
    }
    int objects = 0;
    for (const MiniGameObject* object : SceneManager::FindObjectsOfType<MiniGameObject>()) {
        objects += InPlay(*object) ? 1 : 0;
    }
    lines.emplace_back("minigame.objects", std::to_string(objects));
    lines.emplace_back("minigame.difficulty",
                       fmt::format("{:.3f}", MiniGameController::NormalisedTimePlayed()));
    lines.emplace_back("minigame.paused", PausedMenu::IsVisible() ? "true" : "false");
    return lines;
}

// The deadline is fixed at construction, not at the first Next. With zero seconds, the first call
// during a running game already reports "timeUp".
Pilot::Pilot(double seconds) : _until(Time::unscaledTimeAsDouble() + seconds) {}

// The order of the end tests decides the result: a game that is over when the deadline passes
// reports "gameOver", and a closed one reports "closed".
Decision Pilot::Next() {
    Decision d;
    if (!MiniGame::IsRunning()) {
        d.done = true;
        d.result = "closed";
        return d;
    }
    if (MiniGameController::currentState == State::gameOver) {
        d.done = true;
        d.result = "gameOver";
        return d;
    }
    if (Time::unscaledTimeAsDouble() >= _until) {
        d.done = true;
        d.result = "timeUp";
        return d;
    }
    const Ship* ship = Ship::Instance.Get();
    // An empty decision releases the controls but is not done, and the deadline keeps running
    // meanwhile.
    if (ship == nullptr || MiniGameController::currentState != State::playing) {
        return d;  // nothing to steer yet
    }
    const Vector3 s = ship->transform().position();
    const float mx = SceneContentsHolder::resolutionModifier.x;
    const float reach = 95 * mx;  // half the ship's width and a margin
    float threat = std::numeric_limits<float>::infinity();
    float threatX = 0;
    float goal = 0;
    float goalHeight = std::numeric_limits<float>::infinity();
    for (const MiniGameObject* object : SceneManager::FindObjectsOfType<MiniGameObject>()) {
        if (!InPlay(*object)) {
            continue;
        }
        const Vector3 p = object->transform().position();
        const float above = p.y - s.y;
        const bool isPowerup = dynamic_cast<const Powerup*>(object) != nullptr;
        // The name tells the ship's own missiles from others, which remain to be dodged.
        const bool ownShot = dynamic_cast<const Missile*>(object) != nullptr && above > 0 &&
                             object->gameObject().name() == "Player Shot";
        if (ownShot) {
            continue;
        }
        // Powerups are never a threat, and they compete for the goal at any height above the ship.
        // With one 100 above and a target 300 above, the powerup wins through the shared
        // `goalHeight`.
        if (isPowerup) {
            if (above > 0 && above < goalHeight) {
                goalHeight = above;
                goal = p.x;
            }
            continue;
        }
        // Something coming down near the ship is dodged first.
        if (above > -40 && above < 520 * SceneContentsHolder::resolutionModifier.y &&
            std::fabs(p.x - s.x) < reach && above < threat) {
            // The smallest `above` wins, and it may be negative: something 30 below the ship's
            // centre takes precedence over something 10 above it.
            threat = above;
            threatX = p.x;
        }
        // Otherwise line up under the lowest target.
        if (above > 250 * SceneContentsHolder::resolutionModifier.y && above < goalHeight) {
            // An object can be both threat and goal at once; the choice below then lets the threat
            // win.
            goalHeight = above;
            goal = p.x;
        }
    }
    // Staying put is the default, so no button is held when neither a threat nor a goal was found.
    float want = s.x;
    if (std::isfinite(threat)) {
        // Step to the side with more room.
        const bool roomLeft =
            threatX - SceneContentsHolder::lhs > SceneContentsHolder::rhs - threatX;
        // With bounds -300 and 300, `mx` 1 and a threat at 100, there is 400 of room on the left
        // against 200, so the ship heads for 100 - 190 = -90. Aiming two reaches away puts the
        // target well outside the threat's column.
        want = roomLeft ? threatX - 2 * reach : threatX + 2 * reach;
    } else if (std::isfinite(goalHeight)) {
        want = goal;
    }
    // The dead zone keeps the ship from flickering between the buttons around its target. With
    // `mx` 1, an offset of 10 holds nothing and 13 holds the right button.
    if (want > s.x + 12 * mx) {
        d.hold = std::string(ControlButton::kRightButton);
    } else if (want < s.x - 12 * mx) {
        d.hold = std::string(ControlButton::kLeftButton);
    }
    return d;
}

}  // namespace MiniGameAutomation
