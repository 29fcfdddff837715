// Capturing, storing, checking and rebuilding the saved game in progress.

#include "core/GameResume.h"

#include <algorithm>

#include "core/BlockRotation.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/Family.h"
#include "core/Game.h"
#include "core/GameBlock.h"
#include "core/GameType.h"
#include "core/ZoomSlider.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/UIManager.h"

namespace {

using State = UIManager::State;

/// The states in which a game is under way (and so is worth keeping).
bool GameUnderWay(State state) {
    // The instructions count as well as play and pause, so losing the focus while they are open
    // still saves. Opened with no current game they save nothing, as SaveCurrentGame asks for one
    // too.
    return state == State::gameInProgress || state == State::gamePaused ||
           state == State::instructions;
}

// These are the screens that forget the saved game. None of them is among the states of
// GameUnderWay, so a finished game is not written back when the window later loses the focus.
bool GameEnded(State state) {
    return state == State::pointsGameWon || state == State::timedGameWon ||
           state == State::gameLost;
}

const ClassStateReset kResetResume{[] { GameResume::ForgetChecks(); }};

}  // namespace

// Only the two flags are cleared. The stored text stays, and until ReadRecord runs again
// HasSavedGame answers by the key alone.
void GameResume::ForgetChecks() {
    _resuming = false;
    _unmatched = false;
}

bool GameResume::HasStoredRecord() {
    return PlayerPrefs::HasKey(kRecordKey);
}

bool GameResume::HasSavedGame() {
    return !_unmatched && HasStoredRecord();
}

// Takes the whole game or nothing: a block without cubes, a missing holder or one cube without a
// design gives no record, so a partial one never replaces a good one.
std::optional<GameProgress> GameResume::Capture(const Game& game) {
    const GameBlock* block = game.gameBlock.Get();
    if (block == nullptr || !game.gameType || block->cubes.empty() || !block->cubesHolder) {
        return std::nullopt;
    }
    GameProgress progress;
    progress.mode = game.gameType->assetName;
    progress.sphere = game.gameType->isSphere;
    progress.fixed = game.gameType->isFixed;
    for (const Ref<Cube>& cube : block->cubes) {
        if (!cube || !cube->family) {
            return std::nullopt;
        }
        // A cube is stored by family name and index within the family, the pair that Mismatch
        // looks up again before a resume.
        progress.cubes.push_back(
            {cube->family->familyName(), cube->familyMemberIndex, cube->restPlace});
    }
    // The selection is kept as positions in the block's cube list, so it means something only
    // beside the cubes written above in the same order. Cubes selected at positions 4 and 9 give
    // 4, 9; one no longer in the block is skipped, and a third is ignored.
    for (const Ref<Cube>& selected : block->selectedCubes) {
        auto found = std::find(block->cubes.begin(), block->cubes.end(), selected);
        if (found != block->cubes.end() && progress.selected.size() < 2) {
            progress.selected.push_back(static_cast<int32_t>(found - block->cubes.begin()));
        }
    }
    const Transform& holder = *block->cubesHolder;
    progress.holderRotation = holder.rotation();
    // The offset is free of where the zoom has put the block: a holder at height 3 over a block at
    // height 2 is stored as 1, and Rebuild adds that to the block's new place.
    progress.holderOffset = holder.position() - block->transform().position();
    progress.zoom = std::clamp(ZoomSlider::value(), 0.0f, 1.0f);
    game.WriteProgress(progress.state);
    return progress;
}

bool GameResume::SaveCurrentGame() {
    const std::shared_ptr<Game>& game = Game::current();
    if (!game || !GameUnderWay(UIManager::GetState())) {
        return false;
    }
    std::optional<GameProgress> progress = Capture(*game);
    if (!progress) {
        return false;
    }
    // The player's own game in progress replaces whatever was stored, matched or not.
    PlayerPrefs::SetString(kRecordKey, progress->ToText());
    // The kept record has just been overwritten. Left set, the flag would hide the new save from
    // HasSavedGame and shield it from Discard.
    _unmatched = false;
    if (!PlayerPrefs::Save()) {
        Log::Error("The game in progress could not be saved");
        return false;
    }
    return true;
}

// Removes the record whether matched or not, which is why Discard guards the call. The flag is
// cleared even with nothing stored, since it describes a record that is no longer there.
void GameResume::Erase() {
    if (HasStoredRecord()) {
        PlayerPrefs::DeleteKey(kRecordKey);
        PlayerPrefs::Save();
    }
    _unmatched = false;
}

void GameResume::Discard() {
    if (!_unmatched) {
        Erase();
    }
}

void GameResume::Drop(const std::string& why) {
    Log::Warning(std::string(kDroppedWarning) + why);
    Erase();
}

// The flag doubles as the memory of the warning: repeated reads of the same record log once, until
// ForgetChecks or a new save clears it.
void GameResume::Keep(const std::string& why) {
    if (!_unmatched) {
        Log::Warning(std::string(kUnmatchedWarning) + why);
    }
    _unmatched = true;
}

// Looks up everything the record names without creating a game, so ReadRecord can settle at
// start-up whether to offer it. The first thing lacking is reported.
std::string GameResume::Mismatch(const GameProgress& progress) {
    std::shared_ptr<GameType> type = GameType::Load(progress.mode);
    if (!type) {
        return "no game mode is named " + progress.mode;
    }
    if (progress.sphere && !type->allowSphereShape) {
        return "the mode " + progress.mode + " has no sphere shape";
    }
    for (const GameProgress::PlacedCube& cube : progress.cubes) {
        std::shared_ptr<Family> family = CubesCollection::GetFamily(cube.family);
        if (!family) {
            return "no design family is named " + cube.family;
        }
        // The cast turns a negative index into a huge one, so this one comparison refuses both
        // ends: a family of 6 designs accepts 0 to 5.
        if (static_cast<size_t>(cube.member) >= family->members.size()) {
            return "the family " + cube.family + " has no design " + std::to_string(cube.member);
        }
    }
    return {};
}

std::optional<GameProgress> GameResume::ReadRecord() {
    if (!HasStoredRecord()) {
        return std::nullopt;
    }
    const std::string text = PlayerPrefs::GetString(kRecordKey);
    // This must come before FromText, which refuses any other version; a later version's record
    // would then be dropped as damaged instead of kept.
    if (GameProgress::IsLaterVersion(text)) {
        Keep("it was written by a later version");
        return std::nullopt;
    }
    std::string error;
    std::optional<GameProgress> progress = GameProgress::FromText(text, error);
    if (!progress) {
        Drop(error);
        return std::nullopt;
    }
    if (std::string mismatch = Mismatch(*progress); !mismatch.empty()) {
        // Perhaps written by a newer version, or by one with other designs: the player's game
        // is left for a version that knows it.
        Keep(mismatch);
        return std::nullopt;
    }
    return progress;
}

bool GameResume::CanResume() {
    return HasSavedGame() && !Game::current() && UIManager::GetState() == State::mainMenu &&
           !KeyboardShortcuts::TopWindow();
}

// Creates the game from the record in a fixed order: mode flags, block, the mode's own state,
// selection, then the view. On failure it returns null with the reason in `error`, and `failure`
// tells Resume whether to keep or drop the record.
std::shared_ptr<Game> GameResume::Rebuild(const GameProgress& progress, std::string& error,
                                          Failure& failure) {
    // Failures up to the laying out of the block come from modes or designs that do not fit, so
    // the record is kept; only unreadable mode state below turns this to damaged.
    failure = Failure::unmatched;
    std::shared_ptr<GameType> type = GameType::Load(progress.mode);
    if (!type) {
        error = "no game mode is named " + progress.mode;
        return nullptr;
    }
    // The mode record is shared by all who load it, so these flags replace the last start options.
    // They are set before the game is created from the record.
    type->isSphere = progress.sphere;
    type->isFixed = progress.fixed;
    std::shared_ptr<Game> game = type->CreateGameInstance();
    if (!game) {
        error = "the mode's game cannot be made";
        return nullptr;
    }
    // The game borrows the caller's record only while CreateGame runs; the pointer is cleared
    // afterwards so that it cannot outlive `progress`.
    game->SetRestoring(&progress);
    // While this is set, the keeper's GameCreated handler leaves the store alone. Otherwise
    // creating the resumed game would erase the record it comes from.
    _resuming = true;
    game->CreateGame(type);
    _resuming = false;
    game->SetRestoring(nullptr);
    GameBlock* block = game->gameBlock.Get();
    if (block == nullptr) {
        error = "its cubes cannot be laid out from this version's designs";
        game->Dispose();
        return nullptr;
    }
    if (!game->ReadProgress(progress.state)) {
        failure = Failure::damaged;
        error = "the state of its mode cannot be read";
        game->Dispose();
        UIManager::SetState(State::mainMenu);
        return nullptr;
    }
    std::vector<Ref<Cube>> selection;
    for (int32_t index : progress.selected) {
        // The index is used as it stands, which relies on the block having been laid out with the
        // record's cubes in the record's order.
        selection.push_back(block->cubes[static_cast<size_t>(index)]);
    }
    game->RestoreSelection(selection);
    // The zoom first, as it moves the block; the holder's turn is kept relative to the block.
    ZoomSlider::SetValue(progress.zoom);
    block->SetZoom(progress.zoom);
    if (block->cubesHolder) {
        block->cubesHolder->SetRotation(progress.holderRotation);
        block->cubesHolder->SetPosition(block->transform().position() + progress.holderOffset);
    }
    if (auto* rotation = block->gameObject().GetComponent<BlockRotation>()) {
        rotation->KeepRotation();
    }
    return game;
}

// The record is read and matched afresh on each call. It stays stored after a successful resume,
// so a game closed before its next save can be resumed again from the same point.
bool GameResume::Resume() {
    std::optional<GameProgress> progress = ReadRecord();
    if (!progress) {
        return false;
    }
    if (const std::shared_ptr<Game>& running = Game::current()) {
        running->Dispose();
    }
    std::string error;
    Failure failure = Failure::damaged;
    if (!Rebuild(*progress, error, failure)) {
        if (failure == Failure::unmatched) {
            Keep(error);
        } else {
            Drop(error);
        }
        return false;
    }
    Log::Info("Resumed the saved game of " + progress->mode);
    return true;
}

void GameResumeKeeper::Awake() {
    // A damaged record is found (and dropped) at start-up, and one this version cannot match
    // is found (and kept), so the menu never offers either.
    GameResume::ForgetChecks();
    // The result is ignored; what counts is that a bad record is dropped or flagged before the
    // menu asks HasSavedGame.
    GameResume::ReadRecord();
    _stateToken = UIManager::StateChanged.Subscribe([](State state) {
        if (state == State::gamePaused) {
            GameResume::SaveCurrentGame();
        } else if (GameEnded(state)) {
            GameResume::Discard();
        }
    });
    _focusToken = Input::onFocusChanged.Subscribe([](bool hasFocus) {
        if (!hasFocus) {
            GameResume::SaveCurrentGame();
        }
    });
    // A new or restarted game replaces the saved one; the resumed one is the saved one.
    _createdToken = Game::GameCreated.Subscribe([](Game&) {
        if (!GameResume::resuming()) {
            GameResume::Discard();
        }
    });
    // A restart discards without asking `resuming`, so restarting a resumed game gives up its
    // saved position as well.
    _restartedToken = Game::GameRestarted.Subscribe([](Game&) { GameResume::Discard(); });
    // Without this a game never paused is lost whole when the process dies (a crash, a kill,
    // the battery): the pairs are what the player would mind losing.
    _pairToken = Game::PairMatched.Subscribe([this](Game&) {
        // Later pairs join the pending save and do not push it back: pairs at 0, 1 and 1.8 seconds
        // share the write at 2 seconds, so a quick run cannot postpone saving for ever.
        if (!DelayedCall::IsPending(_saveAfterPair)) {
            _saveAfterPair = DelayedCall::After(
                kSaveAfterPairSeconds, [] { GameResume::SaveCurrentGame(); }, this, true);
        }
    });
}

// The handlers belong to class-wide events that outlive this object, and the pair handler holds
// `this`, so each is removed here along with the pending save.
void GameResumeKeeper::OnDestroy() {
    UIManager::StateChanged.Unsubscribe(_stateToken);
    Input::onFocusChanged.Unsubscribe(_focusToken);
    Game::GameCreated.Unsubscribe(_createdToken);
    Game::GameRestarted.Unsubscribe(_restartedToken);
    Game::PairMatched.Unsubscribe(_pairToken);
    DelayedCall::Cancel(_saveAfterPair);
}
