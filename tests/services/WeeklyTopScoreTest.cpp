// The main menu's weekly leaders: the scheduler's walk over a group with empty boards, a late
// answer that must not replace a newer one, an empty group, and the panel showing each leader
// with their own board.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GameBlockTestSupport.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/playgames/PlayGamesTestSupport.h"
#include "services/GPGManager.h"
#include "services/GPGScoreManager.h"
#include "services/PlayGamesProjectRecord.h"
#include "services/WeeklyTopScoreManager.h"
#include "services/WeeklyTopScoreUI.h"
#include "ui/ComfortSettings.h"
#include "ui/UIManager.h"

namespace {

using Brisko::GPG::GPGManager;
using Brisko::GPG::GPGScoreManager;
using Brisko::GPG::WeeklyTopScore;
using Brisko::GPG::WeeklyTopScoreManager;
using Brisko::GPG::WeeklyTopScoreUI;

// The miscellaneous group, in catalogue order.
constexpr const char* kStarbreaker = "CgkI8vLu2qQLEAIQLQ";
// Second in the group's order. The late-answer test needs it directly after kStarbreaker, because
// the guard moves the walk on to the following board.
constexpr const char* kBonuses = "CgkI8vLu2qQLEAIQLg";
// Third in the group, so a walk that starts at the first board passes two others before it gets
// here.
constexpr const char* kPlanets = "CgkI8vLu2qQLEAIQMA";

// Puts one local device on the main menu, not yet signed in, and records what the scheduler asks
// for and reports. Tests first post scores through other accounts, then call SignInAndStart, pick
// a group and advance the clock with Run; the vectors then hold the walk in the order it happened.
class WeeklyTopScoreTest : public blocktest::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        cataloguetest::Install({cataloguetest::MakeFamily("A", 16)});
        device = Device("phone.json", "Ada");
        playgames::PlayGames::Install(device);
        GameObject::Create("GPGManager").AddComponent<GPGManager>();
        // Requests are made on the main menu and not during a game, so the scheduler tests depend
        // on this state.
        UIManager::SetState(UIManager::State::mainMenu);
        Run(0.5);
    }
    void TearDown() override {
        playgames::PlayGames::Install(nullptr);
        BlockTest::TearDown();
    }
    // Devices share the "service" directory but have a session file of their own. A score posted
    // by "Bo" is therefore visible to Ada's device, while the two sign-ins stay apart.
    std::shared_ptr<playgames::LocalPlayGames> Device(const std::string& session,
                                                      const std::string& player) {
        return playgames_test::MakeDevice(_dir.Path() / "service", _dir.Path() / session, player,
                                          Brisko::GPG::LoadPlayGamesProject());
    }
    /// Another account of the service posts a score this week.
    void OtherPosts(const std::string& player, const std::string& board, int64_t score) {
        // This second device is not installed, so the managers keep talking to the fixture's own
        // one. Both callbacks write to locals by reference, and for that reason the device is
        // settled after each call, before this function returns.
        auto other = Device(player + ".json", player);
        bool in = false;
        other->Authenticate(false, [&](bool signedIn) { in = signedIn; });
        playgames_test::Settle(*other);
        ASSERT_TRUE(in);
        bool taken = false;
        other->ReportScore(board, score, [&](bool ok) { taken = ok; });
        playgames_test::Settle(*other);
        ASSERT_TRUE(taken);
    }
    // Signs in before the managers start and subscribes after both Init calls, so an event raised
    // during Init would not be recorded. The panel test relies on this order too: its panel exists
    // before the sign-in and becomes visible through it.
    void SignInAndStart() {
        GPGManager::Authenticate();
        Run(1);
        ASSERT_TRUE(GPGManager::IsAuthenticated());
        GPGScoreManager::Init();
        WeeklyTopScoreManager::Init();
        _requested = EventSubscription<>(WeeklyTopScoreManager::ScoreRequested, [this] {
            // The index is read while the event is being raised, when it already points past the
            // board being asked for: the request for the second board records 2.
            requests.push_back({Time::timeAsDouble(), WeeklyTopScoreManager::leaderBoardIndex()});
        });
        _retrieved = EventSubscription<const WeeklyTopScore&>(
            WeeklyTopScoreManager::ScoreRetrieved,
            [this](const WeeklyTopScore& result) { answers.push_back(result); });
    }
    /// Runs frames for `seconds` of game time.
    void Run(double seconds) {
        // Advances in whole frames and can overshoot the end by part of one, so the tests compare
        // times with a margin.
        const double end = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < end) {
            playgames_test::Frame(*device);
        }
    }
    // Keeps the answers that name a board and drops those without one, which is how empty boards
    // are reported. A leader reported twice appears twice.
    std::vector<std::string> ShownBoards() const {
        std::vector<std::string> boards;
        for (const WeeklyTopScore& answer : answers) {
            if (answer.leaderboardID) {
                boards.push_back(*answer.leaderboardID);
            }
        }
        return boards;
    }

    struct Request {
        double time;
        int32_t indexAfter;
    };
    prefs_test::TempDir _dir;
    std::shared_ptr<playgames::LocalPlayGames> device;
    std::vector<Request> requests;
    std::vector<WeeklyTopScore> answers;
    // Declared after the vectors their handlers fill, so both subscriptions are destroyed before
    // those vectors.
    EventSubscription<> _requested;
    EventSubscription<const WeeklyTopScore&> _retrieved;
};

TEST_F(WeeklyTopScoreTest, EmptyBoardsAreSkippedAtOnceAndALeaderHoldsForTheUpdatePeriod) {
    OtherPosts("Bo", kPlanets, 77);
    SignInAndStart();
    WeeklyTopScoreManager::DisplayMiscScores();
    Run(2);
    // Two empty boards in quick succession, then the leader of the third.
    ASSERT_EQ(requests.size(), 3u);
    // Two steps within a second show that an empty answer moves the walk on at once instead of
    // waiting out the answer guard.
    EXPECT_LT(requests[2].time - requests[0].time, 1.0);
    ASSERT_EQ(ShownBoards(), std::vector<std::string>{kPlanets});
    const WeeklyTopScore& shown = answers.back();
    ASSERT_TRUE(shown.profile && shown.score);
    EXPECT_EQ(shown.profile->userName, "Bo");
    EXPECT_EQ(*shown.score, 77);
    EXPECT_TRUE(shown.profile->image) << "the leader's generated picture";
    // The count stands at the full group size of three once a leader is found, although two empty
    // boards came before it.
    EXPECT_EQ(WeeklyTopScoreManager::uncheckedLeaderboardsCount(), 3);
    // Nothing more until the remote setting's period has passed; then the walk goes round.
    const float period = WeeklyTopScoreManager::updateFrequency();
    Run(period - 1);
    EXPECT_EQ(requests.size(), 3u);
    // These three seconds cover the end of the period and a whole second round: two empty boards
    // and the leader again, which makes 3 + 3 = 6 requests.
    Run(3);
    EXPECT_EQ(requests.size(), 6u);
    EXPECT_EQ(ShownBoards(), (std::vector<std::string>{kPlanets, kPlanets}));
}

TEST_F(WeeklyTopScoreTest, AGroupOfEmptyBoardsIsRetriedEveryFiveSeconds) {
    SignInAndStart();
    WeeklyTopScoreManager::DisplayMiscScores();
    Run(2);
    // Three boards, all empty: after a group's worth the scheduler stops hurrying.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(ShownBoards().empty());
    EXPECT_FALSE(WeeklyTopScoreManager::waitingForScore());
    // With a guard of five seconds this stops 2 + 3.5 = 5.5 s after the group was chosen, and the
    // next run stops at 6.5 s. The fourth request has to fall between the two.
    Run(WeeklyTopScoreManager::kAnswerGuard - 1.5);
    EXPECT_EQ(requests.size(), 3u);
    Run(1);
    EXPECT_EQ(requests.size(), 4u);
    EXPECT_NEAR(requests[3].time - requests[2].time, WeeklyTopScoreManager::kAnswerGuard, 0.15);
}

TEST_F(WeeklyTopScoreTest, ALateAnswerNeverReplacesANewerOne) {
    OtherPosts("Bo", kStarbreaker, 5000);
    OtherPosts("Cy", kBonuses, 12);
    SignInAndStart();
    WeeklyTopScoreManager::DisplayMiscScores();
    // The first board's answer takes longer than the guard.
    playgames::PlayGamesFaults slow;
    slow.latencyMs = 6000;
    device->SetFaults(slow);
    // Long enough for the first request to go out under the slow setting, and too short for a
    // second one.
    Run(0.45);
    ASSERT_EQ(requests.size(), 1u);
    // Restoring normal speed now leaves the first answer delayed while the second board replies
    // promptly and overtakes it.
    device->SetFaults({});
    Run(WeeklyTopScoreManager::kAnswerGuard);
    // The guard asked for the next board, whose answer came first and is shown; the first
    // board's late leader must not take its place.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].indexAfter, 2) << "the lost answer's board is not asked again";
    // The slow answer is due about six seconds after its request. This run ends near 0.45 + 5 + 6
    // = 11.45 s, so the late answer has arrived by the time the boards are checked.
    Run(6);
    EXPECT_EQ(ShownBoards(), std::vector<std::string>{kBonuses});
    ASSERT_TRUE(answers.back().profile);
    EXPECT_EQ(answers.back().profile->userName, "Cy");
}

TEST_F(WeeklyTopScoreTest, BoardsTheServiceCannotReadCountAsEmptyUntilItRecovers) {
    OtherPosts("Bo", kPlanets, 77);
    SignInAndStart();
    WeeklyTopScoreManager::DisplayMiscScores();
    for (playgames::FaultMode mode : {playgames::FaultMode::Fail, playgames::FaultMode::Timeout}) {
        playgames::PlayGamesFaults faults;
        faults.loadScores = mode;
        faults.timeoutMs = 1000;
        device->SetFaults(faults);
        // Twelve seconds leave room for the three boards of the group and at least one retry after
        // the guard, hence four requests or more.
        Run(12);
        EXPECT_TRUE(ShownBoards().empty());
        EXPECT_GE(requests.size(), 4u) << "the walk goes on";
    }
    // A whole group of unreadable boards in a row: one board every five seconds.
    device->SetFaults({});
    // At one board per guard interval, three intervals reach kPlanets wherever in the group the
    // walk happens to stand; the extra second leaves time for the answer.
    Run(3 * WeeklyTopScoreManager::kAnswerGuard + 1);
    EXPECT_EQ(ShownBoards(), std::vector<std::string>{kPlanets});
}

TEST_F(WeeklyTopScoreTest, AnEmptyGroupMakesNoRequests) {
    // SignInAndStart is not used here because it also calls GPGScoreManager::Init, and leaving
    // that call out is what keeps the groups empty.
    GPGManager::Authenticate();
    Run(1);
    ASSERT_TRUE(GPGManager::IsAuthenticated());
    // No catalogue (the identifiers could not be read): every group is empty.
    WeeklyTopScoreManager::Init();
    int requested = 0;
    EventSubscription<> counter(WeeklyTopScoreManager::ScoreRequested, [&] { ++requested; });
    WeeklyTopScoreManager::ForceUpdate();
    // Longer than the answer guard, so a retry timer started by the forced update would show up as
    // a request.
    Run(6);
    EXPECT_EQ(requested, 0);
    EXPECT_EQ(WeeklyTopScoreManager::requestCount(), 0u);
}

TEST_F(WeeklyTopScoreTest, NoRequestsWhileSignedOutOrAwayFromTheMainMenu) {
    OtherPosts("Bo", kPlanets, 3);
    GPGScoreManager::Init();
    WeeklyTopScoreManager::Init();
    Run(2);
    EXPECT_EQ(WeeklyTopScoreManager::requestCount(), 0u) << "signed out";
    GPGManager::Authenticate();
    // The state changes before any frame runs, so the sign-in completes away from the menu and
    // cannot set off a request there.
    UIManager::SetState(UIManager::State::gameInProgress);
    Run(2);
    ASSERT_TRUE(GPGManager::IsAuthenticated());
    EXPECT_EQ(WeeklyTopScoreManager::requestCount(), 0u) << "in a game";
    UIManager::SetState(UIManager::State::mainMenu);
    // Going back to the menu is enough to start the walk; no group has to be chosen first.
    Run(0.5);
    EXPECT_GT(WeeklyTopScoreManager::requestCount(), 0u);
}

class WeeklyPanelTest : public WeeklyTopScoreTest {
protected:
    // Builds the panel under an inactive root and activates it last, so that the component first
    // becomes active with its texts, picture and spinner already assigned.
    WeeklyTopScoreUI& MakePanel() {
        GameObject& root = GameObject::Create("WeeklyPanel");
        root.SetActive(false);
        auto& panel = root.AddComponent<WeeklyTopScoreUI>();
        auto text = [&](const std::string& name) {
            return &GameObject::Create(name).AddComponent<Text>();
        };
        panel.uiElements.leaderboardNameText = text("Board");
        panel.uiElements.profileNameText = text("Name");
        panel.uiElements.scoreText = text("Score");
        panel.uiElements.profileImage = &GameObject::Create("Picture").AddComponent<Image>();
        panel.spinner = &GameObject::Create("Spinner");
        root.SetActive(true);
        return panel;
    }
};

TEST_F(WeeklyPanelTest, ShowsEachLeaderWithTheirBoardAndHidesWhenSignedOut) {
    OtherPosts("Bo", kPlanets, 77);
    WeeklyTopScoreUI& panel = MakePanel();
    EXPECT_FALSE(panel.visible());
    EXPECT_EQ(panel.boardText(), "Waiting for weekly scores...");
    SignInAndStart();
    EXPECT_TRUE(panel.visible());
    panel.DisplayMiscScores(true);
    EXPECT_TRUE(panel.spinnerShown());
    EXPECT_EQ(panel.boardText(), "Waiting for weekly scores...");
    Run(2);
    EXPECT_FALSE(panel.spinnerShown());
    EXPECT_EQ(panel.boardText(), "Total Planets Collected");
    EXPECT_EQ(panel.playerText(), "Bo");
    EXPECT_EQ(panel.scoreValueText(), "Score: 77");
    // Pictures that never arrive: each leader still comes with a picture, and the board's
    // name is never shown beside another board's leader, while late answers cross.
    playgames::PlayGamesFaults noPictures;
    noPictures.noPictures = true;
    device->SetFaults(noPictures);
    // The fault was set on the fixture's device alone, so Cy's own device can still post to the
    // shared service.
    OtherPosts("Cy", kBonuses, 12);
    panel.DisplayAllScores(true);
    const std::map<std::string, std::string> leaders{{"Total Planets Collected", "Bo"},
                                                     {"Best Planet Bonuses", "Cy"}};
    std::set<std::string> seen;
    // Samples the panel every 0.1 s for about 40 s of game time, to catch a mismatch that lasts a
    // few frames between two leaders.
    for (int step = 0; step < 400; ++step) {
        Run(0.1);
        if (panel.boardText() == WeeklyTopScoreUI::kWaitingText) {
            continue;
        }
        // Has to stop the test on an unknown board name, because leaders.at on the next line would
        // throw for it.
        ASSERT_EQ(leaders.count(panel.boardText()), 1u) << panel.boardText();
        EXPECT_EQ(panel.playerText(), leaders.at(panel.boardText())) << "at step " << step;
        ASSERT_TRUE(panel.uiElements.profileImage->sprite);
        seen.insert(panel.playerText());
    }
    // Proves that both leaders really came round; without this the loop could pass by finding
    // nothing but the waiting text.
    EXPECT_EQ(seen, (std::set<std::string>{"Bo", "Cy"}));
    GPGManager::SignOut();
    Run(0.5);
    EXPECT_FALSE(panel.visible());
}

// The spinner turns while a refresh is pending; under reduced motion it stands upright and
// still, also when the choice comes while it is turned.
TEST_F(WeeklyPanelTest, TheSpinnerStandsStillUnderReducedMotion) {
    WeeklyTopScoreUI& panel = MakePanel();
    SignInAndStart();
    panel.DisplayMiscScores(true);
    Transform& spinner = panel.spinner->transform();
    const Quaternion upright = QuaternionIdentity();
    playgames_test::Frame(*device);
    playgames_test::Frame(*device);
    ASSERT_TRUE(panel.spinnerShown());
    EXPECT_NE(spinner.localRotation(), upright) << "it turns with motion on";
    EXPECT_EQ(FrameDemand::SecondsUntilDue(), 0) << "a waiting window keeps drawing the turn";
    ComfortSettings::SetReducedMotion(true);
    // Several frames are checked because the spinner must stay upright while the refresh is still
    // pending, not just be reset once.
    for (int frame = 0; frame < 5; ++frame) {
        playgames_test::Frame(*device);
        ASSERT_TRUE(panel.spinnerShown());
        EXPECT_EQ(spinner.localRotation(), upright) << "frame " << frame;
    }
}

TEST_F(WeeklyPanelTest, ATimedBoardShowsItsTime) {
    constexpr const char* kSpeedCube = "CgkI8vLu2qQLEAIQNw";
    // Read as milliseconds, 65007 is 1 minute and 5.007 seconds, so the text must contain "05" for
    // the seconds. The checks fix the "Time: " prefix and that part, and leave the rest of the
    // format open.
    OtherPosts("Bo", kSpeedCube, 65007);
    WeeklyTopScoreUI& panel = MakePanel();
    SignInAndStart();
    panel.DisplayCubeScores(true);
    Run(8);
    EXPECT_EQ(panel.boardText(), "Speed Cube");
    EXPECT_EQ(panel.scoreValueText().rfind("Time: ", 0), 0u) << panel.scoreValueText();
    EXPECT_NE(panel.scoreValueText().find("05"), std::string::npos) << panel.scoreValueText();
}

}  // namespace
