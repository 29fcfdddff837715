#pragma once
// Keeping an unfinished game between runs: its record in the preference store, written when
// the game is paused, loses the focus or the application ends, and the resume that rebuilds it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameProgress.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class Game;

/// The class-wide operations on the saved game. There is at most one saved game; it belongs to
/// the game in progress once that game has been saved or resumed.
class GameResume {
public:
    /// The preference key of the record (one text value).
    static constexpr std::string_view kRecordKey = "Lustrane_SavedGame";
    /// The one warning of a record that is dropped, followed by what is wrong with it.
    static constexpr std::string_view kDroppedWarning =
        "The saved game could not be read and was dropped: ";
    /// The question asked before a new game replaces the saved one.
    static constexpr std::string_view kReplaceQuestion =
        "Abandon the saved game and start a new one?";

    /// A saved game is stored.
    static bool HasSavedGame();
    /// Writes the record of the game in progress (flushed at once); false when no game is in
    /// progress, so nothing was written.
    static bool SaveCurrentGame();
    /// Forgets the saved game (nothing else of the store is touched).
    static void Discard();
    /// Reads the stored record; one that cannot be read is dropped with one warning.
    static std::optional<GameProgress> ReadRecord();
    /// True on the main menu, with no game running, no window open and a saved game stored.
    static bool CanResume();
    /// Rebuilds the saved game and makes it current, in play. False when there is none, or
    /// when it cannot be rebuilt (then it is dropped with one warning).
    static bool Resume();
    /// A record of `game` as it stands, or none while it has no block to keep.
    static std::optional<GameProgress> Capture(const Game& game);
    /// True while a resumed game is being created (its creation does not discard the record).
    static bool resuming() { return _resuming; }

private:
    static std::shared_ptr<Game> Rebuild(const GameProgress& progress, std::string& error);
    static void Drop(const std::string& why);

    static inline bool _resuming = false;
};

/// One object of the main scene carries it: it saves the game when it is paused or the window
/// loses the focus, forgets it when it ends or another game starts, and checks the stored
/// record once at start-up.
class GameResumeKeeper final : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventToken _stateToken;
    EventToken _focusToken;
    EventToken _createdToken;
    EventToken _restartedToken;
};
