// The match-it rules: the target design, the draining bar, give-aways and passes.

#include "core/MatchIt.h"

#include <algorithm>
#include <utility>

#include "audio/SoundManager.h"
#include "core/Cube.h"
#include "core/CubeToMatchImage.h"
#include "core/CubesCollection.h"
#include "core/GameBlock.h"
#include "core/GameProgress.h"
#include "core/GameSpecificUIParts.h"
#include "core/MatchItPassButton.h"
#include "platform/canvas/Image.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "ui/CoroutineHost.h"
#include "ui/MessageDialogWindow.h"
#include "ui/UIManager.h"

using Brisko::Sound::SoundManager;

// The pass event is shared by the whole class, so each living game hears every press until its
// subscription is reset; `OnPass` filters out games that are no longer current.
MatchIt::MatchIt()
    : _passSubscription(MatchItPassButton::ButtonClicked,
                        [this](MatchItPassButton& button) { OnPass(button); }) {}

MatchIt::~MatchIt() {
    StopWaiting();
}

// Raising the event on every change is what lets the pass button switch itself on or off, so the
// count should change only through here.
void MatchIt::SetRemainingPasses(int32_t passes) {
    _remainingPasses = passes;
    TimerBarPassesUpdated.Raise(passes);
}

void MatchIt::CreateGame(std::shared_ptr<GameType> type) {
    // Taken before the base creation, so time spent there counts towards the two seconds.
    const float deadline = Time::time() + kUIPartsTimeout;
    PointsGame::CreateGame(std::move(type));
    // A wait left from an earlier call must end before its handle is overwritten, or it could no
    // longer be stopped.
    StopWaiting();
    _firstTargetRoutine = CoroutineHost::StartCR(
        ChooseFirstTarget(std::static_pointer_cast<MatchIt>(shared_from_this()), deadline));
}

Routine MatchIt::ChooseFirstTarget(std::weak_ptr<MatchIt> game, float deadline) {
    // The game is only looked at, never kept alive, across frames.
    for (;;) {
        {
            // The inner braces release this strong reference before `co_await`; held across the
            // suspension, it would keep a dropped game alive until the wait ended.
            auto self = game.lock();
            if (!self || !self->gameType) {
                co_return;
            }
            if (GameSpecificUIParts::RegisteredFor(*self->gameType) != nullptr) {
                break;
            }
            if (Time::time() > deadline) {
                Log::Error(kPartsTimeoutError);
                co_return;
            }
        }
        co_await NextFrame{};
    }
    auto self = game.lock();
    if (!self) {
        co_return;
    }
    // A resumed game looks for the design it was showing when it was saved.
    if (self->_savedTarget >= 0) {
        // The exchange empties the saved value, so it is used once. If no cube of that design is
        // on the block, the random choice below takes over.
        const int32_t target = std::exchange(self->_savedTarget, -1);
        if (self->TakeTarget(target)) {
            co_return;
        }
    }
    // A tap during the wait may already have chosen a target through `ValidateCubeClick`; then the
    // loop does not run. Failed tries return before the speed step, so only the successful one
    // speeds up the bar.
    for (int attempt = 0; attempt < kSelectAttempts && !self->cubeToMatch; ++attempt) {
        self->SelectCubeToMatch();
    }
    if (!self->cubeToMatch) {
        Log::Error(kSelectFailedError);
    }
}

void MatchIt::RestartGame() {
    // A first-target wait still running belongs to the game being replaced.
    StopWaiting();
    PointsGame::RestartGame();
    SelectCubeToMatch();
}

void MatchIt::InitGameState() {
    PointsGame::InitGameState();
    timerFillAmount = 1;
    // Without a game type the free-rotation count applies.
    SetRemainingPasses(gameType && gameType->isFixed ? kFixedRotationPasses : kPasses);
    timerSpeed = kStartTimerSpeed;
}

CubeToMatchImage* MatchIt::TargetImage() {
    // The image is looked up only while the cached reference is empty, so calls made before the
    // parts register simply return null and a later call tries again.
    if (!_targetImage && gameType) {
        if (GameSpecificUIParts* parts = GameSpecificUIParts::RegisteredFor(*gameType)) {
            if (auto* image = parts->gameObject().GetComponentInChildren<CubeToMatchImage>(true)) {
                _targetImage = *image;
            }
        }
    }
    return _targetImage.Get();
}

void MatchIt::SelectCubeToMatch() {
    GameBlock* block = gameBlock.Get();
    CubeToMatchImage* image = TargetImage();
    if (block == nullptr || block->cubes.size() < 2 || image == nullptr) {
        // No target is better than a stale one: taps are refused until one can be chosen,
        // and a cleared block shows no design left to find.
        if (cubeToMatch) {
            // Guarded so that repeated calls without a target do not wipe the memory of the last
            // design shown.
            prevCubeToMatch = cubeToMatch;
        }
        cubeToMatch.Reset();
        if (image != nullptr) {
            if (Image* picture = image->image()) {
                picture->SetEnabled(false);
            }
        }
        return;
    }
    prevCubeToMatch = cubeToMatch;
    const int count = static_cast<int>(block->cubes.size());
    Ref<Cube> drawn;
    // A repeat is only made unlikely, not ruled out: if half the cubes have the old design, all 20
    // draws hit it about once in a million, and if all of them do, the last draw stands. The limit
    // keeps that case from looping forever.
    for (int draw = 0; draw < kTargetDraws; ++draw) {
        drawn = block->cubes[static_cast<size_t>(Random::Range(0, count))];
        if (!prevCubeToMatch || drawn->textureIndex() != prevCubeToMatch->textureIndex()) {
            break;
        }
    }
    cubeToMatch = drawn;
    ShowTarget(*image);
    // Every target drawn here costs a step, the first included: a new game goes from 0.062 to
    // 0.063, so a full bar lasts about 15.9 s instead of 16.1 s.
    timerSpeed += kTimerSpeedStep;
}

void MatchIt::ShowTarget(CubeToMatchImage& image) {
    if (Image* picture = image.image()) {
        const auto& sprites = CubesCollection::CubeSprites();
        // A negative index turns into a huge unsigned one, so the single bound check below catches
        // it too and leaves the picture without a sprite.
        const auto index = static_cast<size_t>(cubeToMatch->textureIndex());
        picture->sprite = index < sprites.size() ? sprites[index] : nullptr;
        picture->SetEnabled(true);
    }
}

// Any cube of the design will do, since targets are compared by `textureIndex`. Unlike
// `SelectCubeToMatch` it adds no speed step, because the restored speed already contains it. On
// false nothing has changed.
bool MatchIt::TakeTarget(int32_t textureIndex) {
    GameBlock* block = gameBlock.Get();
    CubeToMatchImage* image = TargetImage();
    if (block == nullptr || image == nullptr) {
        return false;
    }
    Ref<Cube> found;
    for (const Ref<Cube>& cube : block->cubes) {
        if (cube && cube->textureIndex() == textureIndex) {
            found = cube;
            break;
        }
    }
    if (!found) {
        return false;
    }
    for (const Ref<Cube>& cube : block->cubes) {
        if (cube && cube->textureIndex() == _savedPrevTarget) {
            prevCubeToMatch = cube;
            break;
        }
    }
    cubeToMatch = found;
    ShowTarget(*image);
    return true;
}

void MatchIt::WriteProgress(nlohmann::json& state) const {
    PointsGame::WriteProgress(state);
    state["target"] = cubeToMatch ? cubeToMatch->textureIndex() : -1;
    state["previousTarget"] = prevCubeToMatch ? prevCubeToMatch->textureIndex() : -1;
    state["timerFill"] = timerFillAmount;
    state["timerSpeed"] = timerSpeed;
    state["passes"] = _remainingPasses;
}

bool MatchIt::ReadProgress(const nlohmann::json& state) {
    int64_t target = -1;
    int64_t previous = -1;
    int64_t passes = 0;
    float fill = 1;
    float speed = kStartTimerSpeed;
    constexpr int64_t kLastDesign = CubesCollection::kAtlasColumns * CubesCollection::kAtlasRows;
    // Everything is read into locals first, so one bad field leaves this class's own members
    // untouched.
    if (!PointsGame::ReadProgress(state) ||
        !GameProgress::ReadInteger(state, "target", -1, kLastDesign, target) ||
        !GameProgress::ReadInteger(state, "previousTarget", -1, kLastDesign, previous) ||
        !GameProgress::ReadInteger(state, "passes", 0, kFixedRotationPasses, passes) ||
        !GameProgress::ReadNumber(state, "timerFill", 0, 1, fill) ||
        !GameProgress::ReadNumber(state, "timerSpeed", 0, 1, speed)) {
        return false;
    }
    timerFillAmount = fill;
    timerSpeed = speed;
    SetRemainingPasses(static_cast<int32_t>(passes));
    // Only remembered here; `ChooseFirstTarget` turns them into cubes once the target image can be
    // found.
    _savedTarget = static_cast<int32_t>(target);
    _savedPrevTarget = static_cast<int32_t>(previous);
    // `Update` announces the fill only during play, so the restored bar is announced here.
    TimerBarFillUpdated.Raise(timerFillAmount);
    return true;
}

bool MatchIt::ValidateCubeClick(Cube& cube) {
    if (!cubeToMatch) {
        Log::Error(kNoTargetOnTapError);
        // The same tap is then judged against the newly drawn target, and refused if there is
        // still none.
        SelectCubeToMatch();
        if (!cubeToMatch) {
            return false;
        }
    }
    return cube.textureIndex() == cubeToMatch->textureIndex();
}

bool MatchIt::CanBeHinted(const Cube& cube) const {
    return cubeToMatch && cube.textureIndex() == cubeToMatch->textureIndex();
}

Game::MatchType MatchIt::CheckForCubeMatch(Cube& cube) {
    // The base check runs before the refill, so a score added during it is still weighted by the
    // bar as it stood at the match.
    const MatchType result = PointsGame::CheckForCubeMatch(cube);
    if (result == MatchType::matchedPair) {
        SelectCubeToMatch();
        timerFillAmount = 1;
    }
    return result;
}

void MatchIt::AddCubeScore(Cube& cube) {
    if (timerFillAmount <= 0) {
        return;
    }
    const int64_t before = score();
    PointsGame::AddCubeScore(cube);
    // The base class's award is measured as the change in score. With a gain of 100 and the bar at
    // 0.5, the bonus is 100 * 0.5 * 4 = 200, making 300 in all; fractions are cut off.
    const int64_t gain = std::max<int64_t>(0, score() - before);
    AddPointsScore(
        static_cast<int64_t>(static_cast<float>(gain) * timerFillAmount * kFullBarBonusFactor));
}

void MatchIt::Update() {
    PointsGame::Update();
    const bool asking = MessageDialogWindow::Instance && MessageDialogWindow::Instance->isShown();
    if (UIManager::GetState() != UIManager::State::gameInProgress || asking) {
        return;
    }
    timerFillAmount -= timerSpeed * Time::deltaTime();
    TimerBarFillUpdated.Raise(timerFillAmount);
    if (gameBlock && !gameBlock->cubes.empty() && timerFillAmount <= 0) {
        // The give-away needs the old target, so it comes before the new draw.
        FailedToMatch(false);
        SelectCubeToMatch();
        timerFillAmount = 1;
    }
}

void MatchIt::FailedToMatch(bool IsFreePass) {
    GameBlock* block = gameBlock.Get();
    if (block == nullptr) {
        return;
    }
    auto clearSelection = [block] {
        for (const Ref<Cube>& selected : block->selectedCubes) {
            if (selected) {
                selected->StopPulse();
            }
        }
        block->Deselect();
    };
    if (!cubeToMatch) {
        Log::Error(kNoTargetOnGiveAwayError);
        clearSelection();
        return;
    }
    // One pass over the block tops the selection up to a pair of the target design.
    const int32_t target = cubeToMatch->textureIndex();
    for (const Ref<Cube>& cube : block->cubes) {
        if (block->selectedCubes.size() >= 2) {
            break;
        }
        // Without this test a cube already selected could be added again and form a pair with
        // itself.
        const bool selected = std::find(block->selectedCubes.begin(), block->selectedCubes.end(),
                                        cube) != block->selectedCubes.end();
        if (cube && !selected && cube->textureIndex() == target) {
            block->AddSelectedCube(*cube);
        }
    }
    if (block->selectedCubes.size() < 2) {
        // Fewer than two cubes of the target are left: nothing is given away or charged; the
        // caller chooses the next target.
        clearSelection();
        return;
    }
    // Copied out of the list, so the pair does not depend on what the removal does to the
    // selection.
    Ref<Cube> first = block->selectedCubes[0];
    Ref<Cube> second = block->selectedCubes[1];
    block->RemoveSpecificCubes(*first, *second);
    if (IsFreePass) {
        SoundManager::PlaySFX(SoundManager::CubesMatchSFX, 1);
        return;
    }
    // Integer division: a score of 1234 loses 123, one below 10 loses nothing, and a negative
    // score is not charged.
    AddPointsScore(-std::max<int64_t>(0, score() / kMissedItDivisor));
    OnMissedIt.Raise();
}

void MatchIt::OnPass(MatchItPassButton& /*button*/) {
    // A game that is no longer the current one hears the button too; only the current plays.
    if (current().get() != this) {
        return;
    }
    FailedToMatch(true);
    SelectCubeToMatch();
    // The pass is spent even when too few target cubes were left to remove. There is no floor
    // here; the button disables itself when 0 is announced.
    SetRemainingPasses(_remainingPasses - 1);
    timerFillAmount = 1;
}

void MatchIt::StopWaiting() {
    CoroutineHost::StopCR(_firstTargetRoutine);
    // Clearing the handle lets `Dispose` and the destructor both call this.
    _firstTargetRoutine = {};
}

void MatchIt::Dispose() {
    StopWaiting();
    _passSubscription.Reset();
    cubeToMatch.Reset();
    prevCubeToMatch.Reset();
    PointsGame::Dispose();
}
