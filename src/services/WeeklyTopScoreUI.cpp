/*
 * Displays the weekly leaders that the scheduler announces. Awake subscribes to its results and to
 * sign-in changes: a complete result goes through Show, which fills the texts and the picture,
 * while a sign-in change only switches the visibility. A tab selects its group, puts the waiting
 * message back and then forces a refresh, which shows the spinner until a displayed result or the
 * timeout hides it. OnDestroy drops both subscriptions and stops the timeout.
 */
#include "services/WeeklyTopScoreUI.h"

#include <chrono>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/ToggleGroup.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Texture.h"
#include "services/GPGManager.h"
#include "services/GPGScoreManager.h"
#include "services/LeaderboardsWindow.h"
#include "services/WeeklyTopScoreManager.h"
#include "ui/ComfortSettings.h"
#include "ui/CoroutineHost.h"

namespace Brisko::GPG {

namespace {

constexpr float kMinFittedSize = 16;

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) {
        text->text = value;
    }
}

/// Shrinks a one-line text (not below 16) until it fits its rectangle, from `size` on.
void FitWidth(const Ref<Text>& text, float size) {
    if (!text) {
        return;
    }
    const float width = RectTransform::Of(text->gameObject()).rect().width;
    // Starts from the given size each time, so a short name that follows a long one gets its full
    // size back. From 24, a text that first fits at 20 takes four steps; one still too wide at 16
    // stays at 16.
    text->fontSize = size;
    while (text->fontSize > kMinFittedSize && text->PreferredSize().x > width) {
        text->fontSize -= 1;
    }
}

// An absent part reads as empty, so the text getters that use this need no checks of their own.
std::string TextOf(const Ref<Text>& text) {
    return text ? text->text : std::string();
}

// Takes its arguments by value because the routine outlives the call that starts it. The spinner
// is tested after the wait, since it may be gone by then.
Routine HideAfter(Ref<GameObject> spinner, double seconds) {
    co_await WaitSeconds{seconds};
    if (spinner) {
        spinner->SetActive(false);
    }
}

}  // namespace

void WeeklyTopScoreUI::Awake() {
    Instance = this;
    // SetVisible works through this group, so one is added when the object has none.
    _group = gameObject().GetComponent<CanvasGroup>();
    if (!_group) {
        _group = &gameObject().AddComponent<CanvasGroup>();
    }
    if (toggleGroup) {
        toggleGroup->allowSwitchOff = false;
    }
    if (spinner) {
        spinner->SetActive(false);
    }
    for (const Ref<Text>& text : {uiElements.leaderboardNameText, uiElements.profileNameText}) {
        // Board and player names are shown as they are, never read as markup.
        if (text) {
            text->supportRichText = false;
        }
    }
    // Read before ShowWaitingMessage, which already fits the board text: taken afterwards, a
    // shrunken size would become the upper limit for every later name.
    _boardTextSize = uiElements.leaderboardNameText ? uiElements.leaderboardNameText->fontSize : 0;
    _nameTextSize = uiElements.profileNameText ? uiElements.profileNameText->fontSize : 0;
    ShowWaitingMessage();
    // The handlers hold this reference and test it first, so an event that finds the panel gone
    // does nothing.
    Ref<WeeklyTopScoreUI> self(this);
    _retrieved = EventSubscription<const WeeklyTopScore&>(WeeklyTopScoreManager::ScoreRetrieved,
                                                          [self](const WeeklyTopScore& result) {
                                                              if (self) {
                                                                  self->Show(result);
                                                              }
                                                          });
    _authenticated = EventSubscription<bool>(GPGManager::OnGPGAuthenticated, [self](bool signedIn) {
        if (self) {
            self->SetVisible(signedIn);
        }
    });
    // Takes the starting visibility from the current sign-in state instead of waiting for the next
    // event.
    SetVisible(GPGManager::IsAuthenticated());
}

void WeeklyTopScoreUI::OnDestroy() {
    _retrieved.Reset();
    _authenticated.Reset();
    CoroutineHost::StopCR(_spinnerCancel);
    // Cleared only while it still names this panel, so that another one registered in the meantime
    // keeps its place.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void WeeklyTopScoreUI::Update() {
    if (!spinner || !spinner->activeSelf()) {
        return;
    }
    if (ComfortSettings::reducedMotion()) {
        // A still sign of waiting, upright even when the choice came mid-turn.
        spinner->transform().SetLocalRotation(QuaternionIdentity());
        return;
    }
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.02 s
    // turns it by 5.4 degrees.
    spinner->transform().Rotate(Vector3{0, 0, -kSpinnerSpeed * Time::deltaTime()});
    // A window that waits for input while nothing moves must keep drawing the turn.
    FrameDemand::Within(0);
}

void WeeklyTopScoreUI::SetVisible(bool shown) {
    if (_group) {
        _group->alpha = shown ? 1.0f : 0.0f;
        // Hidden, its tabs take no clicks either.
        _group->interactable = shown;
        _group->blocksRaycasts = shown;
    }
}

bool WeeklyTopScoreUI::visible() const {
    return _group && _group->alpha > 0;
}

bool WeeklyTopScoreUI::spinnerShown() const {
    return spinner && spinner->activeSelf();
}

void WeeklyTopScoreUI::ForceUpdate() {
    if (spinner) {
        spinner->SetActive(true);
    }
    // This only makes the next request due at once. With a request already in flight it changes
    // nothing, and the spinner waits for that one.
    WeeklyTopScoreManager::ForceUpdate();
    // The previous handle is passed in so that the new timeout replaces the old: a second refresh
    // 15 seconds after the first gets its full 20 seconds, not the 5 that were left.
    _spinnerCancel =
        CoroutineHost::StartCRWithReset(_spinnerCancel, HideAfter(spinner, kSpinnerTimeOut));
}

void WeeklyTopScoreUI::DisplayAllScores(bool on) {
    if (on) {
        // The group must be selected before ForceUpdate: selecting clears the scheduler's waiting
        // mark, without which the refresh would be ignored while an older request is out. The late
        // answer to that request is dropped by its number, so it cannot replace the waiting
        // message.
        WeeklyTopScoreManager::DisplayAllScores();
        ShowWaitingMessage();
        ForceUpdate();
    }
}

void WeeklyTopScoreUI::DisplayCubeScores(bool on) {
    if (on) {
        WeeklyTopScoreManager::DisplayCubeScores();
        ShowWaitingMessage();
        ForceUpdate();
    }
}

void WeeklyTopScoreUI::DisplaySphereScores(bool on) {
    if (on) {
        WeeklyTopScoreManager::DisplaySphereScores();
        ShowWaitingMessage();
        ForceUpdate();
    }
}

void WeeklyTopScoreUI::DisplayMiscScores(bool on) {
    if (on) {
        WeeklyTopScoreManager::DisplayMiscScores();
        ShowWaitingMessage();
        ForceUpdate();
    }
}

void WeeklyTopScoreUI::ShowWaitingMessage() {
    if (uiElements.profileImage) {
        uiElements.profileImage->sprite = emptyProfileImage;
    }
    SetText(uiElements.leaderboardNameText, kWaitingText);
    // The message shares its text part with the board names, whose last fit may have left a
    // smaller size.
    FitWidth(uiElements.leaderboardNameText, _boardTextSize);
    SetText(uiElements.profileNameText, "");
    SetText(uiElements.scoreText, "");
}

void WeeklyTopScoreUI::HideSpinner() {
    // The timeout is stopped along with the spinner; left running, it could hide the spinner of a
    // later refresh too early.
    CoroutineHost::StopCR(_spinnerCancel);
    _spinnerCancel = {};
    if (spinner) {
        spinner->SetActive(false);
    }
}

void WeeklyTopScoreUI::Show(const WeeklyTopScore& result) {
    // An empty board is announced without board, player or score and ends here, so the panel keeps
    // the last leader or the waiting message while the scheduler moves on.
    if (!result.leaderboardID || result.leaderboardID->empty() || !result.profile ||
        !result.score) {
        return;
    }
    const LeaderboardInfo* info = GPGScoreManager::GetLeaderboardInfo(*result.leaderboardID);
    if (info == nullptr) {
        return;
    }
    // Reached only by a result that will be displayed. Empty and unknown boards leave the spinner
    // to a later answer or the timeout.
    HideSpinner();
    SetText(uiElements.leaderboardNameText, info->name);
    FitWidth(uiElements.leaderboardNameText, _boardTextSize);
    // The leader always comes with their own picture: the one made from their name when theirs
    // did not arrive, so no board shows the previous board's leader.
    const playgames::PlayerProfile& profile = *result.profile;
    if (uiElements.profileImage) {
        uiElements.profileImage->sprite =
            LeaderboardsWindow::PictureFor(profile.image, profile.userName);
    }
    SetText(uiElements.profileNameText, LeaderboardsWindow::DisplayName(profile.userName));
    FitWidth(uiElements.profileNameText, _nameTextSize);
    std::string scoreBuilder;
    scoreBuilder.reserve(100);
    // A timed board's score counts milliseconds and is cast to the game's tick unit before
    // formatting. Other boards print the plain number: 1500 becomes "Score: 1500".
    if (info->TimerType() != GameType::TimerType::None) {
        GPGScoreManager::SetScoreBuilderContents(
            scoreBuilder,
            std::chrono::duration_cast<TickDuration>(std::chrono::milliseconds(*result.score)),
            info->gameType.get(), "Time: ");
    } else {
        scoreBuilder = "Score: " + std::to_string(*result.score);
    }
    SetText(uiElements.scoreText, scoreBuilder);
}

std::string WeeklyTopScoreUI::boardText() const {
    return TextOf(uiElements.leaderboardNameText);
}

std::string WeeklyTopScoreUI::playerText() const {
    return TextOf(uiElements.profileNameText);
}

std::string WeeklyTopScoreUI::scoreValueText() const {
    return TextOf(uiElements.scoreText);
}

}  // namespace Brisko::GPG
