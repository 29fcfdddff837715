#pragma once
// The new-record window: closes itself after five seconds, or at once on a tap anywhere.

#include "platform/canvas/PointerHandlers.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/GameUIWindow.h"

/// The screen of the high-score state; closing it leads to the treasure chest. The timer runs
/// on the UI manager's object, so it is stopped explicitly when a tap closes the window first.
class HiScoreGameWindow final : public GameUIWindow, public IPointerClickHandler {
public:
    /// The scene's high-score window, set when it is created.
    static inline Ref<HiScoreGameWindow> Instance;

    /// Seconds the window stays open without a tap.
    static constexpr double kAutoCloseSeconds = 5;

    /// The running auto-close timer, or an empty handle.
    RoutineHandle closeCR;

    /// Shows the window, plays "Hi-Score" and starts the auto-close timer.
    void DoShowActions(std::function<void()> callback) override;
    /// Hides the window and asks for the treasure chest.
    void Close();
    /// A tap anywhere on the window: stops the timer and closes at once.
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override;

private:
    static Routine CloseAfterDelay(Ref<HiScoreGameWindow> window);
    void StopTimer();

    Ref<Component> _timerHost;
};
