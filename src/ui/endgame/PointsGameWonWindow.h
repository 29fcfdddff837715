#pragma once
// The won window of a points game: counts the collection bonus into the score, keeps the
// record and posts it before the player may continue.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/GameUIWindow.h"

class Button;
class PointsGame;
class Text;

/// The screen of the points-won state. The continue button is held non-interactive until the
/// score has been posted (whatever the answer); a result that cannot be recorded is neither
/// stored nor posted, and the button is free at once.
class PointsGameWonWindow final : public GameUIWindow {
public:
    /// The scene's points-won window, set when it is created.
    static inline Ref<PointsGameWonWindow> Instance;

    /// Smallest number of points the bonus moves into the score per pass.
    static constexpr double kMinCountStep = 5;
    /// The bonus is counted in over about this many passes when it is large.
    static constexpr double kCountPasses = 120;

    /// The window's title, which says how the game ended; may be unset.
    Ref<Text> titleText;
    /// The score as it counts up.
    Ref<Text> scoreText;
    /// The part of the collection bonus counted in so far.
    Ref<Text> collectionBonusText;
    /// Closes the window; free once the score is posted.
    Ref<Button> continueButton;
    /// The finished game while the window is open.
    std::shared_ptr<PointsGame> game;
    /// Reused for the number texts.
    std::string scoreBuilder;
    /// The pause after each pass of the count.
    WaitSeconds wait{0.01};

    /// The title after an emptied block, and after a cube-builder block that filled up.
    static constexpr const char* kClearedTitle = "Block Cleared!";
    static constexpr const char* kBuiltTitle = "Block Complete!";
    /// The title for a finished `game` (null: the emptied block's).
    static const char* TitleFor(const PointsGame* game);

    /// Points of the bonus moved into the score per pass for a bonus of `collectionBonus`.
    static double CountStep(int64_t collectionBonus);

    /// Shows the window, plays "Success" and starts counting the bonus in.
    void DoShowActions(std::function<void()> callback) override;
    /// Hides the window and asks for the next screen: the high-score window for a new record,
    /// else the treasure chest; a result that is not legal leads to the game-over choices.
    void Close();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Routine CountInBonus(double step);
    void FinishCount();
    void ShowNumber(const Ref<Text>& text, int64_t value);

    EventSubscription<int64_t> _scoreUpdated;
};
