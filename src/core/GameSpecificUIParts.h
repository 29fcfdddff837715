#pragma once
// Interface parts that belong to one game mode and show only during a game of that mode.

#include <map>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class Game;
class GameType;

/// Sits on the root object of one mode's own interface parts (match-it's target image and
/// timer bar, for example). It registers itself for its mode, so the mode's game can find its
/// parts, and shows itself only while a game of that mode is the current one.
class GameSpecificUIParts final : public Component {
public:
    /// The registered parts, by the asset name of their mode (a mode record and its copies
    /// with other shape or rotation flags share them).
    static const std::map<std::string, Ref<GameSpecificUIParts>>& registeredUIs();
    /// The live parts registered for `type`, or null.
    static GameSpecificUIParts* RegisteredFor(const GameType& type);

    /// Parts of the mode `type`.
    explicit GameSpecificUIParts(std::shared_ptr<GameType> type) : gameType(std::move(type)) {}

    /// The mode these parts belong to.
    std::shared_ptr<GameType> gameType;

    /// Shows the parts when the current game plays their mode, hides them otherwise.
    void ShowForCurrentGame();

protected:
    /// Registers the parts and looks at the current game one frame later.
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventToken _gameCreatedToken;
    DelayedCallHandle _firstLook;
};
