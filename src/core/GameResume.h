#pragma once
// Keeping an unfinished game between runs: its record in the preference store, written when
// the game is paused, loses the focus or the application ends, and the resume that rebuilds it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameProgress.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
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
    /// The one warning of a record of a later version, or one that names a mode or designs
    /// this version does not know, followed by why: it is kept as it is, but not offered.
    static constexpr std::string_view kUnmatchedWarning =
        "The saved game is kept but cannot be resumed by this version: ";
    /// The question asked before a new game replaces the saved one.
    static constexpr std::string_view kReplaceQuestion =
        "Abandon the saved game and start a new one?";

    /// A saved game this version can resume is stored.
    static bool HasSavedGame();
    /// A record is stored, resumable or not.
    static bool HasStoredRecord();
    /// Writes the record of the game in progress (flushed at once), replacing any stored one;
    /// false when no game is in progress, so nothing was written.
    static bool SaveCurrentGame();
    /// Forgets the saved game (nothing else of the store is touched). A record this version
    /// cannot match is not the player's current game and stays.
    static void Discard();
    /// Reads the stored record. One that cannot be read is dropped with one warning; one that
    /// is of a later version or names a mode or designs this version does not know is kept
    /// untouched, with one warning a run, and not returned.
    static std::optional<GameProgress> ReadRecord();
    /// True on the main menu, with no game running, no window open and a saved game stored.
    static bool CanResume();
    /// Rebuilds the saved game and makes it current, in play. False when there is none, or
    /// when it cannot be rebuilt (then it is dropped with one warning).
    static bool Resume();
    /// A record of `game` as it stands, or none while it has no block to keep.
    static std::optional<GameProgress> Capture(const Game& game);
    /// Forgets what was found of the stored record; the next read looks at it afresh.
    static void ForgetChecks();
    /// True while a resumed game is being created (its creation does not discard the record).
    static bool resuming() { return _resuming; }

private:
    /// Why a rebuild failed: the record is damaged (dropped) or it does not fit this
    /// version's modes and designs (kept).
    enum class Failure { damaged, unmatched };
    static std::shared_ptr<Game> Rebuild(const GameProgress& progress, std::string& error,
                                         Failure& failure);
    /// Empty when this version knows the record's mode, shape and designs, else what it lacks.
    static std::string Mismatch(const GameProgress& progress);
    static void Drop(const std::string& why);
    static void Keep(const std::string& why);
    static void Erase();

    static inline bool _resuming = false;
    // The stored record was found not to fit this version: kept, not offered, not discarded.
    static inline bool _unmatched = false;
};

/// One object of the main scene carries it: it saves the game when it is paused or the window
/// loses the focus, and shortly after each matched pair (so a game killed without warning
/// comes back as of its last pairs), forgets it when it ends or another game starts, and
/// checks the stored record once at start-up.
class GameResumeKeeper final : public Component {
public:
    /// Real seconds from a matched pair to the save it asks for: the pairs of a quick run
    /// share one write, and a kill loses no more than this much play.
    static constexpr double kSaveAfterPairSeconds = 2.0;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventToken _stateToken;
    EventToken _focusToken;
    EventToken _createdToken;
    EventToken _restartedToken;
    EventToken _pairToken;
    DelayedCallHandle _saveAfterPair;
};
