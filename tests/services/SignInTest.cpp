// Signing in through the local service: one attempt at a time, the indicator and the buttons
// that follow the state, and the sign-in request window shown at most once per run.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/engine/GameObject.h"
#include "platform/playgames/PlayGamesTestSupport.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/main/PlayGamesScreens.h"
#include "scenes/minigame/MiniGameInterface.h"
#include "services/GPGButton.h"
#include "services/GPGManager.h"
#include "services/GPG_UI.h"
#include "services/RequestGPGSigninWindow.h"
#include "services/SignInRequestDisabler.h"
#include "ui/menu/MainMenuUI.h"
#include "ui/menu/MenuTestSupport.h"

namespace {

using Brisko::GPG::GPGManager;
using Brisko::GPG::RequestGPGSigninWindow;
using namespace playgames_screens;

/// A button that needs the service, with nothing of its own to do.
class ProbeButton final : public Brisko::GPG::GPGButton {};

// Follows sign-in from the manager through the local service to the indicator, the request window
// and the buttons. The fixture installs the service and builds the interface but leaves the
// manager to each test, since creating it starts the silent attempt and faults or preferences must
// be set before that. Two subscriptions record what the manager announces, and the tests compare
// the full list of announcements, so an extra one fails as surely as a missing one. A click or
// call starts an attempt, and Settle brings its answer and the announcement.
class SignInTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        device = playgames_test::MakeDevice(_dir.Path() / "service", _dir.Path() / "session.json",
                                            "Ada");
        playgames::PlayGames::Install(device);
        Scene& scene = SceneManager::CreateScene("SignIn");
        BuildSignInIndicator(MainMenuUI::Instance->transform());
        BuildSignInRequestWindow(scene);
        // Keeps each announced state in order. The subscriptions are members, so they last as long
        // as the fixture whose fields they write to.
        announced = EventSubscription<bool>(GPGManager::OnGPGAuthenticated,
                                            [this](bool in) { announcements.push_back(in); });
        startedCount =
            EventSubscription<>(GPGManager::AuthenticationStarted, [this] { ++started; });
    }
    void TearDown() override {
        playgames::PlayGames::Install(nullptr);
        MenuTest::TearDown();
    }
    // The manager is signing in as soon as this returns. Tests that want a settled signed-out
    // state call Settle next.
    void CreateManager() { GameObject::Create("GPGManager").AddComponent<GPGManager>(); }
    void Settle() {
        playgames_test::Settle(*device);
        // The announcement follows the answer one frame later.
        playgames_test::Frame(*device);
        playgames_test::Frame(*device);
    }
    // A name that is not found counts as inactive, so false does not tell a hidden object from a
    // missing one.
    static bool Active(const std::string& name) {
        GameObject* object = Find<Transform>(name) ? &Find<Transform>(name)->gameObject() : nullptr;
        return object != nullptr && object->activeInHierarchy();
    }

    prefs_test::TempDir _dir;
    std::shared_ptr<playgames::LocalPlayGames> device;
    std::vector<bool> announcements;
    int started = 0;
    EventSubscription<bool> announced;
    EventSubscription<> startedCount;
};

TEST_F(SignInTest, TheIndicatorShowsSigningInUntilTheSilentAttemptAnswers) {
    CreateManager();
    EXPECT_TRUE(GPGManager::IsSigningIn());
    EXPECT_TRUE(Active("SignInProgress"));
    EXPECT_FALSE(Active(kSignInButton));
    Settle();
    EXPECT_EQ(announcements, std::vector<bool>{false});
    // The silent attempt does not raise AuthenticationStarted; only requested sign-ins count here.
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(Active("SignInProgress"));
    EXPECT_TRUE(Active("SignInOffline"));
    EXPECT_TRUE(Active(kSignInButton));
    EXPECT_FALSE(Active(kSignOutButton));
}

TEST_F(SignInTest, TheSignInButtonSignsInAndTheSignOutButtonOut) {
    CreateManager();
    Settle();
    Click(kSignInButton);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Active("SignInProgress"));
    Settle();
    EXPECT_EQ(announcements, (std::vector<bool>{false, true}));
    EXPECT_TRUE(GPGManager::IsAuthenticated());
    EXPECT_EQ(GPGManager::PlayerName(), "Ada");
    EXPECT_TRUE(Active("SignInOnline"));
    EXPECT_EQ(Find<Text>("SignInOnline Text")->text, "Ada");
    EXPECT_TRUE(Active(kSignOutButton));
    Click(kSignOutButton);
    // Signing out changes the state at once, while the announcement and the indicator follow after
    // Settle.
    EXPECT_FALSE(GPGManager::IsAuthenticated());
    Settle();
    EXPECT_EQ(announcements, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(Active("SignInOffline"));
    EXPECT_TRUE(Active(kSignInButton));
}

TEST_F(SignInTest, ARequestWhileAnAttemptRunsJoinsIt) {
    CreateManager();
    Settle();
    GPGManager::Authenticate();
    GPGManager::Authenticate();
    // Both calls raise the started event, but only one request waits at the service, so the
    // outcome is announced once.
    EXPECT_EQ(device->pendingAnswers(), 1u);
    EXPECT_EQ(started, 2);
    Settle();
    EXPECT_EQ(announcements, (std::vector<bool>{false, true}));
}

TEST_F(SignInTest, AnInteractiveRequestDuringTheSilentAttemptFollowsItsFailure) {
    CreateManager();
    GPGManager::Authenticate();
    Settle();
    // The first Settle ends the silent attempt with false, and only then does the interactive one
    // run. The second Settle gives it time to finish.
    Settle();
    EXPECT_EQ(announcements, (std::vector<bool>{false, true}));
    EXPECT_TRUE(GPGManager::IsAuthenticated());
}

TEST_F(SignInTest, ARefusedSignInEndsSignedOut) {
    playgames::PlayGamesFaults faults;
    faults.signIn = playgames::SignInFault::Refuse;
    // Set before the manager exists so that the silent attempt is refused as well. Each attempt
    // announces its own false, which gives two entries.
    device->SetFaults(faults);
    CreateManager();
    Settle();
    GPGManager::Authenticate();
    Settle();
    EXPECT_EQ(announcements, (std::vector<bool>{false, false}));
    EXPECT_TRUE(Active(kSignInButton));
}

TEST_F(SignInTest, TheRequestWindowIsShownOncePerRun) {
    CreateManager();
    Settle();
    std::vector<bool> answers;
    GPGManager::Instance->RequestGPGSignIn([&](bool in) { answers.push_back(in); });
    blocktest::Frames(1);
    ASSERT_TRUE(Shown(RequestGPGSigninWindow::Instance));
    EXPECT_TRUE(GPGManager::alreadyRequestedThisSession());
    Click(kRequestNoButton);
    // Pressing no answers the caller within the click, without waiting for the service.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Shown(RequestGPGSigninWindow::Instance));
    // The window has had its one showing in this run, so this caller gets false before the call
    // returns.
    GPGManager::Instance->RequestGPGSignIn([&](bool in) { answers.push_back(in); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "the second request answers at once";
    blocktest::Frames(1);
    EXPECT_FALSE(Shown(RequestGPGSigninWindow::Instance));
    // A plain no does not turn the request off for later runs; that takes the toggle.
    EXPECT_EQ(PlayerPrefs::GetInt("DisableGPGSignInRequest", 0), 0);
}

// The mini-game posts its score at game over: the question lies over the game-over menu and
// takes its presses until answered, so it never stays up beneath the menu and shows through
// the get-ready screen that "play again" brings.
TEST_F(SignInTest, TheRequestAtTheMiniGamesGameOverLiesAboveItsMenus) {
    BuildMiniGameInterface(SceneManager::CreateScene("Mini Game Menus"));
    GameObject* gameOver = SceneManager::Find("Game Over Screen");
    ASSERT_NE(gameOver, nullptr);
    // The menu has to be active, or its button could not be hit at the end when the window is
    // gone.
    gameOver->SetActive(true);
    CreateManager();
    Settle();
    GPGManager::Instance->RequestGPGSignIn(nullptr);
    blocktest::Frames(30);
    ASSERT_TRUE(Shown(RequestGPGSigninWindow::Instance));
    // Whether a press on the middle of the control of that name reaches it.
    auto reaches = [](const char* name) {
        GameObject* object = SceneManager::Find(name);
        // A fatal check cannot be used in a lambda that returns a value, so the failure is
        // recorded here and the null case returns by itself below.
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) {
            return false;
        }
        // The graphic hit may be a child of the control, such as its caption, so the loop climbs
        // the parents until it meets the control. If nothing is hit, or something else lies on
        // top, the climb ends at null and the answer is false.
        Graphic* hit = CanvasSystem::Raycast(RectTransform::Of(*object).WindowCenter());
        for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
             t = t->parent()) {
            if (&t->gameObject() == object) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(reaches("PlayAgainButton")) << "the game-over menu is usable beneath the question";
    EXPECT_TRUE(reaches(kRequestNoButton));
    Click(kRequestNoButton);
    EXPECT_FALSE(Shown(RequestGPGSigninWindow::Instance));
    // The same probe succeeds once the question is closed, which shows that the earlier false came
    // from the window and not from a button out of reach.
    EXPECT_TRUE(reaches("PlayAgainButton"));
}

TEST_F(SignInTest, AYesOnTheRequestSignsInAndThenAnswers) {
    CreateManager();
    Settle();
    std::optional<bool> answer;
    GPGManager::Instance->RequestGPGSignIn([&](bool in) {
        // The announcement is on its way when the caller hears the outcome.
        EXPECT_TRUE(GPGManager::IsAuthenticated());
        answer = in;
    });
    blocktest::Frames(1);
    Click(kRequestYesButton);
    // Unlike no, a yes leaves the caller waiting until the sign-in has an outcome.
    EXPECT_FALSE(answer.has_value());
    Settle();
    EXPECT_EQ(answer, true);
    EXPECT_EQ(announcements, (std::vector<bool>{false, true}));
}

TEST_F(SignInTest, TouchingTheSwitchStopsTheRequestForGood) {
    CreateManager();
    Settle();
    GPGManager::Instance->RequestGPGSignIn({});
    blocktest::Frames(1);
    Click(kRequestDontAskToggle);
    // The toggle ends where it began, yet the preference is stored as 1 below: touching it is what
    // counts, not its final position.
    Click(kRequestDontAskToggle);  // ticked and unticked again
    EXPECT_FALSE(RequestGPGSigninWindow::Instance->dontAskToggle->isOn());
    Click(kRequestNoButton);
    EXPECT_EQ(PlayerPrefs::GetInt("DisableGPGSignInRequest", 0), 1);
    EXPECT_TRUE(Brisko::GPG::SignInRequestDisabler::isDisabled());
    // A later run: the window stays closed, the indicator's button still signs in.
    RequestGPGSigninWindow::Instance->DoShowActions({});
    // Opening reads the stored choice back into the toggle, which was off when the window closed.
    EXPECT_TRUE(RequestGPGSigninWindow::Instance->dontAskToggle->isOn());
}

TEST_F(SignInTest, WithTheRequestTurnedOffTheIndicatorStillSignsIn) {
    // Set before any request is made, as the manager answers false without showing the window when
    // it finds this.
    PlayerPrefs::SetInt("DisableGPGSignInRequest", 1);
    CreateManager();
    Settle();
    std::optional<bool> answer;
    GPGManager::Instance->RequestGPGSignIn([&](bool in) { answer = in; });
    EXPECT_EQ(answer, false);
    // A request held back by the preference does not use up the one showing of the run.
    EXPECT_FALSE(GPGManager::alreadyRequestedThisSession());
    Click(kSignInButton);
    Settle();
    EXPECT_TRUE(GPGManager::IsAuthenticated());
}

TEST_F(SignInTest, ButtonsThatNeedTheServiceFollowTheState) {
    CreateManager();
    Settle();
    GameObject& plain = GameObject::Create("Plain");
    // The two objects cover both kinds of target: the button component switches a Selectable on
    // one and a CanvasGroup on the other.
    Selectable& plainControl = plain.AddComponent<Selectable>();
    plain.AddComponent<ProbeButton>();
    GameObject& inverted = GameObject::Create("Inverted");
    CanvasGroup& group = inverted.AddComponent<CanvasGroup>();
    // Inactive while the component is added and its flag set, so the button first applies the
    // state with the flag already true.
    inverted.SetActive(false);
    inverted.AddComponent<ProbeButton>().disableWhenAuthenticated = true;
    inverted.SetActive(true);
    EXPECT_FALSE(plainControl.interactable);
    EXPECT_TRUE(group.interactable);
    GPGManager::Authenticate();
    Settle();
    EXPECT_TRUE(plainControl.interactable);
    // With the flag set the rule is reversed: this control is usable only while signed out.
    EXPECT_FALSE(group.interactable);
    GPGManager::SignOut();
    Settle();
    EXPECT_FALSE(plainControl.interactable);
    EXPECT_TRUE(group.interactable);
}

TEST_F(SignInTest, TheNextStartSignsInSilently) {
    CreateManager();
    Settle();
    GPGManager::Authenticate();
    Settle();
    const std::string id = GPGManager::PlayerId();
    // A new run of the same profile: a fresh client and manager.
    device = playgames_test::MakeDevice(_dir.Path() / "service", _dir.Path() / "session.json",
                                        "someone else");
    playgames::PlayGames::Install(device);
    Destroy(GPGManager::Instance->gameObject());
    // Gives the destroyed manager a frame to go before the next one is created.
    blocktest::Frames(1);
    // Drops the first run's entries, so the single true below can only come from the new manager's
    // silent attempt.
    announcements.clear();
    CreateManager();
    Settle();
    EXPECT_EQ(announcements, std::vector<bool>{true});
    EXPECT_EQ(GPGManager::PlayerId(), id);
}

}  // namespace
