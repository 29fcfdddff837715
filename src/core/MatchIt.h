#pragma once
// The match-it mode: find the shown design before the timer bar runs out.

#include <cstdint>
#include <memory>

#include "core/PointsGame.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class CubeToMatchImage;
class MatchItPassButton;

/// A points game in which only cubes of the target design may be taken. An empty bar gives a
/// target pair away for a tenth of the score; a pass gives one away for free, a few times a
/// game. A pair matched early in the bar is worth up to five times its points-game value.
class MatchIt : public PointsGame {
public:
    /// Raised with the bar's fill (0..1) every frame it drains.
    static inline Event<float> TimerBarFillUpdated{ClassWideEvent{}};
    /// Raised with the passes left whenever they change.
    static inline Event<int32_t> TimerBarPassesUpdated{ClassWideEvent{}};
    /// Raised when an empty bar gave a pair away.
    static inline Event<> OnMissedIt{ClassWideEvent{}};

    /// Passes of a game with free rotation, and with fixed rotation.
    static constexpr int32_t kPasses = 5;
    static constexpr int32_t kFixedRotationPasses = 15;
    /// Bar drained per second at the start of a game, and the rise with every new target.
    static constexpr float kStartTimerSpeed = 0.062f;
    static constexpr float kTimerSpeedStep = 0.001f;
    /// Seconds the game waits for its interface parts after it is created.
    static constexpr float kUIPartsTimeout = 2;
    /// Tries at a first target once the parts are there.
    static constexpr int kSelectAttempts = 100;
    /// Draws at a target whose design differs from the previous one.
    static constexpr int kTargetDraws = 20;
    /// An empty bar costs the score divided by this.
    static constexpr int64_t kMissedItDivisor = 10;
    /// A full bar adds this many times a pair's points-game value on top of it.
    static constexpr float kFullBarBonusFactor = 4;

    static constexpr const char* kPartsTimeoutError =
        "DBug: RegisteredUI didn't match game type within timeout period.";
    static constexpr const char* kSelectFailedError = "Failed to select a cube to match";
    static constexpr const char* kNoTargetOnTapError =
        "cubeToMatch is NULL, going to try selecting it again";
    static constexpr const char* kNoTargetOnGiveAwayError =
        "cubeToMatch is NULL, clearing any selected cubes";

    /// Listens to the pass button.
    MatchIt();
    ~MatchIt() override;

    /// A cube of the target design, or null while there is no target.
    Ref<Cube> cubeToMatch;
    /// The cube of the previous target.
    Ref<Cube> prevCubeToMatch;
    /// The bar, 1 full; a pair matched on an empty bar earns nothing.
    float timerFillAmount = 1;
    /// Bar drained per second.
    float timerSpeed = kStartTimerSpeed;

    /// Passes left.
    int32_t remainingPasses() const { return _remainingPasses; }
    /// Sets the passes left and announces them.
    void SetRemainingPasses(int32_t passes);

    /// Starts the game, then chooses the first target once the mode's parts are there.
    void CreateGame(std::shared_ptr<GameType> type) override;
    /// Starts again and chooses a target at once.
    void RestartGame() override;
    /// The points-game reset, a full bar, the passes and the start speed.
    void InitGameState() override;
    /// Only a cube of the target design may be taken.
    bool ValidateCubeClick(Cube& cube) override;
    /// A hint points only at the target design.
    bool CanBeHinted(const Cube& cube) const override;
    /// The points-game check; a found pair brings a new target and a full bar.
    MatchType CheckForCubeMatch(Cube& cube) override;
    /// Never: a target that cannot be found is passed or missed, which takes its pair away.
    bool CanDealAgain() const override { return false; }
    /// The points-game score plus four times it at a full bar, scaled by the bar left.
    void AddCubeScore(Cube& cube) override;
    /// Drains the bar during play; an empty bar gives a pair away and brings a new target.
    void Update() override;
    /// Stops listening and waiting, then ends the game.
    void Dispose() override;

    /// Draws a new target from the block (another design than the last one when it can) and
    /// shows it; clears the target when there is none to show or too few cubes remain.
    void SelectCubeToMatch();
    /// Takes a pair of the target design off the block for the player; without `IsFreePass`
    /// it costs a tenth of the score. Removes nothing when fewer than two such cubes remain.
    void FailedToMatch(bool IsFreePass);
    /// The image that shows the target, found under the mode's registered parts.
    CubeToMatchImage* TargetImage();
    /// The target, the bar, its speed and the passes left.
    void WriteProgress(nlohmann::json& state) const override;
    /// Takes them back; the saved target is shown once the mode's parts are there.
    bool ReadProgress(const nlohmann::json& state) override;

private:
    static Routine ChooseFirstTarget(std::weak_ptr<MatchIt> game, float deadline);
    void OnPass(MatchItPassButton& button);
    void StopWaiting();
    /// Shows `cubeToMatch` on the target image.
    void ShowTarget(CubeToMatchImage& image);
    /// Makes a cube of design `textureIndex` the target; false when none is on the block.
    bool TakeTarget(int32_t textureIndex);

    // The design of a resumed game's target, until it is shown (-1: none saved).
    int32_t _savedTarget = -1;
    int32_t _savedPrevTarget = -1;

    int32_t _remainingPasses = kPasses;
    Ref<CubeToMatchImage> _targetImage;
    RoutineHandle _firstTargetRoutine;
    EventSubscription<MatchItPassButton&> _passSubscription;
};
