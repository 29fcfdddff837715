// The unlock notice: one at a time, in order, each for its time, and never over a question.
#include "services/AchievementToast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "services/GPGAchievementManager.h"
#include "services/GameAchievement.h"
#include "ui/MessageDialogWindow.h"
#include "ui/UIManager.h"

namespace {

using Brisko::GPG::AchievementToast;
using Brisko::GPG::AchievementToastQueue;

// One question to the queue: the clock in seconds, whether a question window is open, and the
// title expected back. Times rise within a case, as the queue measures against them how long a
// notice has been up.
struct Beat {
    double time;
    bool question;
    const char* shown;  // "" for none
};

struct QueueCase {
    const char* name;
    std::vector<std::string> pushed;
    std::vector<Beat> beats;
};

class AchievementToastQueueTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(AchievementToastQueueTest, ShowsWhatIsDue) {
    const QueueCase& c = GetParam();
    AchievementToastQueue queue;
    for (const std::string& title : c.pushed) {
        queue.Push({title, nullptr, 0});
    }
    for (const Beat& beat : c.beats) {
        // Step answers with the notice to show now, or null for none; null is turned into an empty
        // string to compare with shown.
        const AchievementToastQueue::Entry* entry = queue.Step(beat.time, beat.question);
        EXPECT_EQ(entry != nullptr ? entry->title : std::string(), beat.shown)
            << "at " << beat.time;
    }
}

// A notice lasts three seconds from the Step that first shows it, not from its Push: first seen at
// 1, A is there at 3.9 and gone at 4. When it ends, the next one starts in the same Step, as B
// does at 3. A question does not pause the time but cancels it: A, cut at 2, starts afresh at 5
// and runs to 8, and B waits until then.
INSTANTIATE_TEST_SUITE_P(
    Queue, AchievementToastQueueTest,
    ::testing::Values(
        QueueCase{"Empty", {}, {{0, false, ""}, {5, false, ""}}},
        QueueCase{"OneForItsTime", {"A"}, {{1, false, "A"}, {3.9, false, "A"}, {4, false, ""}}},
        QueueCase{
            "SeveralInOrder",
            {"A", "B", "C"},
            {{0, false, "A"}, {3, false, "B"}, {5.9, false, "B"}, {6, false, "C"}, {9, false, ""}}},
        QueueCase{
            "AQuestionHoldsThemBack",
            {"A"},
            {{0, true, ""}, {10, true, ""}, {11, false, "A"}, {13.9, false, "A"}, {14, false, ""}}},
        QueueCase{
            "ANoticeCutByAQuestionComesBackWhole",
            {"A", "B"},
            {{0, false, "A"}, {2, true, ""}, {5, false, "A"}, {7.9, false, "A"}, {8, false, "B"}}}),
    [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

TEST(AchievementToastTest, FollowsTheUnlocksOnScreen) {
    GameObject& root = GameObject::Create("AchievementToast");
    GameObject& panel = GameObject::Create("Panel", &root.transform());
    Text& title = GameObject::Create("Title", &panel.transform()).AddComponent<Text>();
    AchievementToast& toast = root.AddComponent<AchievementToast>();
    toast.panel = &panel;
    toast.title = &title;
    Engine::RunFrame(1.0 / 60);
    EXPECT_FALSE(panel.activeSelf());

    Brisko::GPG::GameAchievement first;
    first.title = "Good Score";
    Brisko::GPG::GameAchievement second;
    second.title = "Novice Space Defender";
    // Both unlocks arrive before the next frame, so the second has to queue behind the first.
    Brisko::GPG::GPGAchievementManager::AchievementUnlocked.Raise(first);
    Brisko::GPG::GPGAchievementManager::AchievementUnlocked.Raise(second);
    Engine::RunFrame(1.0 / 60);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(toast.shownTitle(), "Good Score");
    // 185 frames are about 3.08 seconds, just past one notice's time, so each loop moves the toast
    // on by one step: first to the second title, then to a hidden panel with no title.
    for (int i = 0; i < 185; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
    EXPECT_EQ(toast.shownTitle(), "Novice Space Defender");
    for (int i = 0; i < 185; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(toast.shownTitle(), "");
}

// A loop that sleeps while the screen stands still must still wake for the notice's fade out.
TEST(AchievementToastTest, AsksForTheFrameThatStartsItsFadeOut) {
    GameObject& root = GameObject::Create("AchievementToast");
    GameObject& panel = GameObject::Create("Panel", &root.transform());
    AchievementToast& toast = root.AddComponent<AchievementToast>();
    toast.panel = &panel;
    // No title text is wired up here, and no group in the tests on either side; the toast works
    // with either one left unset.
    toast.group = &panel.AddComponent<CanvasGroup>();
    Engine::RunFrame(1.0 / 60);
    EXPECT_EQ(FrameDemand::SecondsUntilDue(), FrameDemand::kNever) << "no notice, no frames";
    Brisko::GPG::GameAchievement achievement;
    achievement.title = "Good Score";
    Brisko::GPG::GPGAchievementManager::AchievementUnlocked.Raise(achievement);
    Engine::RunFrame(1.0 / 60);
    EXPECT_EQ(FrameDemand::SecondsUntilDue(), 0) << "fading in";
    // One second is enough to end the fade in, so the toast has nothing to animate until its fade
    // out.
    for (int i = 0; i < 60; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
    // The fade out takes the last 0.25 seconds, so with three seconds in all and about one gone,
    // the next frame is due in about 1.75. An answer of 0 would keep the loop awake through the
    // still part.
    const double fadeOutIn = AchievementToastQueue::kShowSeconds - 0.25 -
                             toast.queue().shownFor(Time::unscaledTimeAsDouble());
    EXPECT_NEAR(FrameDemand::SecondsUntilDue(), fadeOutIn, 1e-6);
    EXPECT_GT(fadeOutIn, 1);
}

TEST(AchievementToastTest, WaitsWhileAQuestionIsAsked) {
    GameObject::Create("UIManager").AddComponent<UIManager>();
    auto& dialog = canvastest::MakeCanvas("MessageDialogWindow", 10)
                       .gameObject()
                       .AddComponent<MessageDialogWindow>();
    GameObject& root = GameObject::Create("AchievementToast");
    GameObject& panel = GameObject::Create("Panel", &root.transform());
    Text& title = GameObject::Create("Title", &panel.transform()).AddComponent<Text>();
    AchievementToast& toast = root.AddComponent<AchievementToast>();
    toast.panel = &panel;
    toast.title = &title;
    Engine::RunFrame(1.0 / 60);
    UIManager::ShowUIAsync(MessageDialogWindow::Instance, [](bool) {});
    Brisko::GPG::GameAchievement achievement;
    achievement.title = "Good Score";
    Brisko::GPG::GPGAchievementManager::AchievementUnlocked.Raise(achievement);
    // Four seconds, longer than a notice lasts: had its time run during the question, it would be
    // over before the dialog closes and the last checks would find no panel.
    for (int i = 0; i < 240; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
    EXPECT_TRUE(AchievementToast::QuestionWindowShown());
    EXPECT_FALSE(panel.activeSelf()) << "never over the question";
    dialog.Close(false);
    Engine::RunFrame(1.0 / 60);
    Engine::RunFrame(1.0 / 60);
    EXPECT_FALSE(AchievementToast::QuestionWindowShown());
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(toast.shownTitle(), "Good Score");
}

}  // namespace
