#pragma once
// The screen-state machine: game code asks for a state, and once a frame the latest request
// becomes current, its screen is shown and the change is announced.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/GameUI.h"
#include "ui/GameUIWindow.h"
#include "ui/IYesNoUIWindow.h"

/// One object of the scene carries the manager (its frame update applies the requested
/// state); everything else is class-wide. Screens that belong to a state bind themselves with
/// `SetStateScreen` when they are created; other screens are shown with `ShowUI`.
class UIManager final : public Component {
public:
    /// The screen states. Values are fixed (they are 32-bit integers elsewhere); 12 is unused.
    enum class State : int32_t {
        undefined = 0,
        mainMenu = 1,
        gameInProgress = 2,
        pointsGameWon = 3,
        timedGameWon = 4,
        gameLost = 5,
        gamePaused = 6,
        hiScore = 7,
        bestTime = 8,
        treasureChest = 9,
        gameOverChoices = 10,
        compendium = 11,
        instructions = 13,
        miniGame = 14,
    };

    /// One screen a window made non-interactive, and the window that did it.
    struct DisabledUI {
        Ref<GameUI> ui;
        Ref<GameUI> disabledBy;
    };

    /// The scene's manager, set when it is created; others start timed routines on it.
    static inline Ref<UIManager> Instance;
    /// Raised with the new current state each time one becomes current.
    static inline Event<State> StateChanged{ClassWideEvent{}};

    /// Requests `newState`; it becomes current at the next frame update of the manager, and
    /// only the last request of a frame does. The current state goes onto the history unless
    /// it is already on top.
    static void SetState(State newState);
    /// The history keeps this many of the latest states, dropping the oldest: returning goes
    /// back one state at a time, and a long session would otherwise keep every state it
    /// passed through (several a game).
    static constexpr size_t kHistoryLimit = 32;
    /// The state whose screen is shown (not a request still pending).
    static State GetState();
    /// Requests the state before the last one: pops the history, or with a single entry
    /// requests that entry and keeps it.
    static void ResetState();

    /// The pending (requested) state.
    static State state();
    /// The history of states, oldest first (its top is the back).
    static const std::vector<State>& states();
    /// Every registered screen, in registration order.
    static const std::vector<Ref<GameUI>>& UIsList();
    /// The screens windows made non-interactive, oldest first.
    static const std::vector<DisabledUI>& disabledUIs();

    /// Adds `ui` to the registered screens unless it is already there.
    static void RegisterUI(Ref<GameUI> ui);
    /// Binds the screen shown when `state` becomes current (each such screen class binds its
    /// `Instance` when created; a later binding replaces an earlier one). States without a
    /// screen (`undefined`, `bestTime`, `miniGame`) refuse a binding with an error.
    static void SetStateScreen(State state, Ref<GameUI> screen);
    /// The screen bound to `state`, or null.
    static Ref<GameUI> StateScreen(State state);

    /// Shows a screen outside the state mechanism: a full-screen UI hides every other screen,
    /// a window goes on top of every interactive screen and makes them non-interactive.
    static void ShowUI(Ref<GameUI> ui);
    /// Shows a yes/no window and hands it `callback`, which it calls with the answer when it
    /// closes.
    template <class Window>
    requires std::derived_from<Window, GameUIWindow> && std::derived_from<Window, IYesNoUIWindow>
    static void ShowUIAsync(const Ref<Window>& ui, IYesNoUIWindow::ResultCallback callback) {
        Window* window = ui.Get();
        ShowYesNo(Ref<GameUI>(window), window, std::move(callback));
    }
    /// Hides a screen. A window gives interaction back to exactly the screens it disabled,
    /// except those still covered by an open window above it (that window takes them over).
    static void HideUI(Ref<GameUI> ui);

    /// The state's name as written here ("mainMenu"), or "" for a value that is no state.
    static std::string_view StateName(State state);
    /// The state of that name, if there is one.
    static std::optional<State> ParseState(std::string_view name);

protected:
    void Awake() override;
    void Update() override;

private:
    static void ShowYesNo(Ref<GameUI> ui, IYesNoUIWindow* yesNo,
                          IYesNoUIWindow::ResultCallback callback);
    static int HideOtherUIs(GameUI& ui, int sortOrder);
    static void ApplyPendingState();
};
