/*
 * Turns state requests into shown screens. SetState and ResetState only write the pending state
 * and the history; the manager's Update makes a differing request current, shows its screen and
 * raises StateChanged. Showing goes through HideOtherUIs, which hides the registered screens for a
 * full-screen UI, or for a window works out its sorting order and may disable the screens below,
 * recording who disabled whom. HideUI uses those records to give interaction back. The state,
 * history and lists sit in one static ManagerState.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "platform/canvas/CanvasGroup.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

using State = UIManager::State;

constexpr std::string_view kNullShow = "Tried to show a null UI reference";
constexpr std::string_view kNullHide = "Tried to hide a null UI reference";

struct NamedState {
    State state;
    std::string_view name;
    bool hasScreen;
};

// hasScreen decides whether SetStateScreen accepts a binding and whether ApplyPendingState shows a
// screen or only announces the change. A value absent from the table, such as 12, makes Find
// return null.
constexpr std::array<NamedState, 14> kStates{{
    {State::undefined, "undefined", false},
    {State::mainMenu, "mainMenu", true},
    {State::gameInProgress, "gameInProgress", true},
    {State::pointsGameWon, "pointsGameWon", true},
    {State::timedGameWon, "timedGameWon", true},
    {State::gameLost, "gameLost", true},
    {State::gamePaused, "gamePaused", true},
    {State::hiScore, "hiScore", true},
    {State::bestTime, "bestTime", false},
    {State::treasureChest, "treasureChest", true},
    {State::gameOverChoices, "gameOverChoices", true},
    {State::compendium, "compendium", true},
    {State::instructions, "instructions", true},
    {State::miniGame, "miniGame", false},
}};

const NamedState* Find(State state) {
    for (const NamedState& s : kStates) {
        if (s.state == state) {
            return &s;
        }
    }
    return nullptr;
}

struct ManagerState {
    // The request starts out different from the current state, so the manager's first Update makes
    // mainMenu current and shows its screen unless another request came first.
    State state = State::mainMenu;
    State _currentState = State::undefined;
    std::vector<State> states;
    std::vector<Ref<GameUI>> UIsList;
    std::vector<UIManager::DisabledUI> disabledUIs;
    std::map<State, Ref<GameUI>> screens;
};

ManagerState& Data() {
    static ManagerState data;
    return data;
}

const ClassStateReset kResetManager{[] {
    Data() = ManagerState{};
    UIManager::Instance.Reset();
}};

void SetInteractable(const Ref<GameUI>& ui, bool interactable) {
    if (ui && ui->canvasGroup) {
        ui->canvasGroup->interactable = interactable;
    }
}

// Destroyed screens leave the lists as soon as the manager next looks at them; a destroyed
// window no longer covers anything, so the screens it disabled are interactive again.
void DropDestroyed() {
    ManagerState& d = Data();
    std::erase_if(d.UIsList, [](const Ref<GameUI>& ui) { return !ui; });
    std::erase_if(d.disabledUIs, [](const UIManager::DisabledUI& e) {
        if (e.ui && !e.disabledBy) {
            SetInteractable(e.ui, true);
        }
        return !e.ui || !e.disabledBy;
    });
}

// A window closing hands the screens it disabled back, or over to the open window that lies
// on it (that window also covers them). Entries for the closing window itself go: shown
// again, it is made interactive anyway.
void ReleaseScreensOf(GameUI& window) {
    ManagerState& d = Data();
    Ref<GameUI> coveredBy;
    // This pass must finish before entries are changed, since the covering window's entry can come
    // later in the list. With A disabled by W and W by V, the entries are {A, W}, {W, V}: closing
    // W finds V here, and the next loop turns {A, W} into {A, V} and drops {W, V}. Closing V
    // instead re-enables W and leaves {A, W} alone.
    for (const UIManager::DisabledUI& e : d.disabledUIs) {
        if (e.ui == &window && e.disabledBy && e.disabledBy != &window && e.disabledBy->isShown()) {
            coveredBy = e.disabledBy;
        }
    }
    std::vector<UIManager::DisabledUI> kept;
    for (UIManager::DisabledUI& e : d.disabledUIs) {
        if (e.ui == &window) {
            continue;
        }
        if (e.disabledBy == &window) {
            if (coveredBy) {
                e.disabledBy = coveredBy;
            } else {
                SetInteractable(e.ui, true);
                continue;
            }
        }
        kept.push_back(e);
    }
    d.disabledUIs = std::move(kept);
}

}  // namespace

void UIManager::SetState(State newState) {
    ManagerState& d = Data();
    // What goes on the history is the state being left, not the one requested. A second request in
    // the same frame finds the current state on top and adds nothing. With history [mainMenu] and
    // gameInProgress current, requesting gamePaused gives [mainMenu, gameInProgress].
    if (d.states.empty() || d.states.back() != d._currentState) {
        if (d.states.size() >= kHistoryLimit) {
            d.states.erase(d.states.begin());
        }
        d.states.push_back(d._currentState);
    }
    d.state = newState;
}

UIManager::State UIManager::GetState() {
    return Data()._currentState;
}

void UIManager::ResetState() {
    ManagerState& d = Data();
    if (d.states.empty()) {
        // Only before any manager existed; there is nothing to return to.
        return;
    }
    // The last entry is requested but kept, so the history does not run empty. From [mainMenu,
    // gameInProgress], one call requests gameInProgress and leaves [mainMenu]; the next requests
    // mainMenu and leaves it there.
    if (d.states.size() < 2) {
        d.state = d.states.back();
        return;
    }
    d.state = d.states.back();
    d.states.pop_back();
}

UIManager::State UIManager::state() {
    return Data().state;
}

const std::vector<UIManager::State>& UIManager::states() {
    return Data().states;
}

const std::vector<Ref<GameUI>>& UIManager::UIsList() {
    DropDestroyed();
    return Data().UIsList;
}

const std::vector<UIManager::DisabledUI>& UIManager::disabledUIs() {
    DropDestroyed();
    return Data().disabledUIs;
}

void UIManager::RegisterUI(Ref<GameUI> ui) {
    if (!ui) {
        return;
    }
    std::vector<Ref<GameUI>>& list = Data().UIsList;
    if (std::find(list.begin(), list.end(), ui) == list.end()) {
        list.push_back(ui);
    }
}

void UIManager::SetStateScreen(State state, Ref<GameUI> screen) {
    const NamedState* named = Find(state);
    if (named == nullptr || !named->hasScreen) {
        Log::Error("No screen belongs to the state " + std::to_string(static_cast<int32_t>(state)));
        return;
    }
    Data().screens[state] = screen;
}

Ref<GameUI> UIManager::StateScreen(State state) {
    auto it = Data().screens.find(state);
    return it != Data().screens.end() ? it->second : Ref<GameUI>();
}

void UIManager::ShowUI(Ref<GameUI> ui) {
    if (!ui) {
        Log::Warning(kNullShow);
        return;
    }
    // The other screens are dealt with and the order is fixed before the show actions run. The
    // call-back holds a Ref, so a screen destroyed before it runs is skipped.
    int sortOrder = HideOtherUIs(*ui, 1);
    ui->DoShowActions([ui, sortOrder] {
        if (ui) {
            ui->ShowThisUI(sortOrder);
        }
    });
}

void UIManager::ShowYesNo(Ref<GameUI> ui, IYesNoUIWindow* yesNo,
                          IYesNoUIWindow::ResultCallback callback) {
    if (!ui || yesNo == nullptr) {
        Log::Warning(kNullShow);
        return;
    }
    int sortOrder = HideOtherUIs(*ui, 1);
    ui->DoShowActions([ui, yesNo, sortOrder, callback = std::move(callback)] {
        if (ui) {
            // ShowUIAsync passes the same object as ui and yesNo, so the check on ui covers this
            // raw pointer too. The call-back is in place before the window appears.
            yesNo->SetResultCallback(callback);
            ui->ShowThisUI(sortOrder);
        }
    });
}

void UIManager::HideUI(Ref<GameUI> ui) {
    if (!ui) {
        Log::Warning(kNullHide);
        return;
    }
    DropDestroyed();
    // A full-screen UI disables nothing when shown, because HideOtherUIs returns before that step,
    // so only entries naming it as the disabled screen need to go.
    if (!ui->hideOtherUIs()) {
        ReleaseScreensOf(*ui);
    } else {
        // A hidden screen is made interactive again when it is next shown.
        std::erase_if(Data().disabledUIs, [&ui](const DisabledUI& e) { return e.ui == ui; });
    }
    ui->HideThisUI();
}

int UIManager::HideOtherUIs(GameUI& ui, int sortOrder) {
    DropDestroyed();
    ManagerState& d = Data();
    // Copied: hiding or disabling a screen may run its call-backs, which may register others.
    std::vector<Ref<GameUI>> screens = d.UIsList;
    if (ui.hideOtherUIs()) {
        for (const Ref<GameUI>& other : screens) {
            if (other) {
                other->HideThisUI();
            }
        }
        // Every screen is hidden now, so no window covers anything any more.
        for (const DisabledUI& e : d.disabledUIs) {
            SetInteractable(e.ui, true);
        }
        d.disabledUIs.clear();
        return sortOrder;
    }
    for (const Ref<GameUI>& other : screens) {
        // Screens that are already non-interactive are skipped, so one lying under an earlier
        // window keeps its entry for that window.
        if (!other || !other->isShown() || !other->isInteractable()) {
            continue;
        }
        if (ui.disableOtherUIs()) {
            SetInteractable(other, false);
            // A window shown again over itself turns interactive again when it is shown; it
            // does not cover itself.
            if (other != &ui) {
                d.disabledUIs.push_back({other, Ref<GameUI>(&ui)});
            }
        }
        // The window ends one above the highest interactive screen: with orders 1 and 3 showing,
        // the result goes from 1 to 2 to 4.
        sortOrder = std::max(sortOrder, other->sortingOrder() + 1);
    }
    return sortOrder;
}

std::string_view UIManager::StateName(State state) {
    const NamedState* named = Find(state);
    return named != nullptr ? named->name : std::string_view();
}

std::optional<UIManager::State> UIManager::ParseState(std::string_view name) {
    for (const NamedState& s : kStates) {
        if (s.name == name) {
            return s.state;
        }
    }
    return std::nullopt;
}

void UIManager::Awake() {
    Instance = this;
    // The history is never empty: returning from the first state leads to the main menu.
    Data().states.push_back(State::mainMenu);
}

void UIManager::Update() {
    ApplyPendingState();
}

void UIManager::ApplyPendingState() {
    ManagerState& d = Data();
    if (d.state == d._currentState) {
        return;
    }
    // Updated before the screen is shown and the event raised, so GetState already gives listeners
    // the new state. A state they request waits for the next Update. If no screen is bound, ShowUI
    // logs a warning and the event is still raised.
    d._currentState = d.state;
    if (const NamedState* named = Find(d._currentState); named != nullptr && named->hasScreen) {
        ShowUI(StateScreen(d._currentState));
    }
    StateChanged.Raise(d._currentState);
}
