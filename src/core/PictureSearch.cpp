// The picture search rules: hidden faces, the second-long wrong pair and the peek penalty.

#include "core/PictureSearch.h"

#include <algorithm>

#include "core/ComboTextManager.h"
#include "core/Cube.h"
#include "core/GameBlock.h"
#include "core/GameProgress.h"
#include "core/UVMapper.h"
#include "platform/engine/GameObject.h"

// Adds hidden faces to the points game by swapping cube materials. ValidateCubeClick reveals a
// tapped cube and records it in revealedCubes; CheckForCubeMatch clears that list, except after a
// wrong pair, which HandleUnmatchedPair leaves on show until a delayed call hides it. Two entries
// in the list block further taps, so whatever ends a pair has to empty it. Designs are put back
// before the base class restarts or disposes of the game.
void PictureSearch::CreateGame(std::shared_ptr<GameType> type) {
    PointsGame::CreateGame(std::move(type));
    HideEveryCube();
}

void PictureSearch::RestartGame() {
    // The wrong pair on show belongs to the old block; its cubes go back to the pool.
    DelayedCall::Cancel(_hideWrongPair);
    revealedCubes.clear();
    // Every cube goes back to the pool showing its design, used or not by the new block.
    RevealEveryCube();
    // Has to run between the two sweeps: the one above reaches the old block's cubes, the one
    // below those of the new block.
    PointsGame::RestartGame();
    HideEveryCube();
}

bool PictureSearch::ValidateCubeClick(Cube& cube) {
    // A wrong pair keeps both entries for its whole second on show, so a third tap is refused
    // until HideWrongPair empties the list.
    if (revealedCubes.size() >= 2) {
        return false;
    }
    ResetCubeMaterial(cube);
    revealedCubes.emplace_back(cube);
    return true;
}

Game::MatchType PictureSearch::CheckForCubeMatch(Cube& cube) {
    const MatchType result = PointsGame::CheckForCubeMatch(cube);
    // A wrong pair keeps its entries because HideWrongPair still has to find the two cubes.
    if (result != MatchType::unmatchedPair) {
        revealedCubes.clear();
        if (result == MatchType::sameCube) {
            HideCube(cube);
            // The charge comes before the step up, so peeks in a row cost 0, 1, 2 and so on, then
            // stay at 25. Even the free first peek goes through DeductScore and so breaks the
            // combo chain.
            DeductScore(sameCubesClicked);
            if (sameCubesClicked > 0) {
                if (ComboTextManager* texts = ComboTextManager::Instance()) {
                    texts->ShowPenalty(sameCubesClicked, cube.transform().position());
                }
            }
            sameCubesClicked = std::min(sameCubesClicked + 1, kMaxPeekPenalty);
            return result;
        }
    }
    sameCubesClicked = 0;
    return result;
}

void PictureSearch::HandleUnmatchedPair() {
    DelayedCall::Cancel(_hideWrongPair);
    // A weak pointer keeps the pending call from prolonging the game's life, and the call does
    // nothing once the game is gone.
    std::weak_ptr<Game> self = weak_from_this();
    _hideWrongPair = DelayedCall::After(kWrongPairDisplay, [self] {
        if (auto game = std::static_pointer_cast<PictureSearch>(self.lock())) {
            game->HideWrongPair();
        }
    });
}

void PictureSearch::HideWrongPair() {
    _hideWrongPair = {};
    for (const Ref<Cube>& cube : revealedCubes) {
        if (cube) {
            HideCube(*cube);
        }
    }
    revealedCubes.clear();
    // The base handling of the wrong pair is put off by the override above and happens only here,
    // after the cubes are hidden.
    PointsGame::HandleUnmatchedPair();
}

bool PictureSearch::IsWrongPairShowing() const {
    return DelayedCall::IsPending(_hideWrongPair);
}

void PictureSearch::GameBlock_OnCubeDeselected(const std::vector<Ref<Cube>>& cubes) {
    for (const Ref<Cube>& cube : cubes) {
        if (!cube) {
            continue;
        }
        HideCube(*cube);
        // A cube left in the list would still count towards the limit of two and keep CanDealAgain
        // false.
        if (auto found = std::find(revealedCubes.begin(), revealedCubes.end(), cube);
            found != revealedCubes.end()) {
            revealedCubes.erase(found);
        }
    }
    PointsGame::GameBlock_OnCubeDeselected(cubes);
}

void PictureSearch::Dispose() {
    DelayedCall::Cancel(_hideWrongPair);
    revealedCubes.clear();
    RevealEveryCube();
    PointsGame::Dispose();
}

void PictureSearch::HideCube(Cube& cube) {
    SetCubeMaterial(cube, UVMapper::hiddenCubeMaterial());
}

void PictureSearch::HideEveryCube() {
    if (GameBlock* block = gameBlock.Get()) {
        for (const Ref<Cube>& cube : block->cubes) {
            if (cube) {
                HideCube(*cube);
            }
        }
    }
}

void PictureSearch::RevealEveryCube() {
    if (GameBlock* block = gameBlock.Get()) {
        for (const Ref<Cube>& cube : block->cubes) {
            if (cube) {
                ResetCubeMaterial(*cube);
            }
        }
    }
}

void PictureSearch::WriteProgress(nlohmann::json& state) const {
    PointsGame::WriteProgress(state);
    state["peekPenalty"] = sameCubesClicked;
}

bool PictureSearch::ReadProgress(const nlohmann::json& state) {
    int64_t penalty = 0;
    // The penalty has to lie within 0..25, and the member is set only after both reads succeed.
    if (!PointsGame::ReadProgress(state) ||
        !GameProgress::ReadInteger(state, "peekPenalty", 0, kMaxPeekPenalty, penalty)) {
        return false;
    }
    sameCubesClicked = static_cast<int32_t>(penalty);
    return true;
}

void PictureSearch::RestoreSelection(const std::vector<Ref<Cube>>& selection) {
    PointsGame::RestoreSelection(selection);
    if (GameBlock* block = gameBlock.Get()) {
        // A selected cube is the one that shows its design.
        for (const Ref<Cube>& cube : block->selectedCubes) {
            if (cube) {
                ResetCubeMaterial(*cube);
                revealedCubes.push_back(cube);
            }
        }
    }
}
