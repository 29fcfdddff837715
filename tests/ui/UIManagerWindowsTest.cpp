// Showing and hiding screens: full screens hide the rest, windows sort on top of what is
// interactive and give interaction back exactly where they took it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/engine/Log.h"
#include "ui/MessageDialogWindow.h"

using namespace screentest;

namespace {

// Every test here starts with the main menu shown at sorting order 1, so the first window opened
// over it lands at 2.
class UIManagerWindowsTest : public ::testing::Test, public ScreenFixture {
protected:
    void SetUp() override { Frame(); }  // the main menu is up
};

TEST_F(UIManagerWindowsTest, AFullScreenHidesOpenWindowsAndForgetsWhatTheyDisabled) {
    TestWindow& settings = MakeScreen<TestWindow>("SettingsUI");
    UIManager::ShowUI(chooseGame);
    UIManager::ShowUI(settings);
    // Two screens are disabled at this point: the main menu by chooseGame, and chooseGame by the
    // settings window.
    ASSERT_EQ(UIManager::disabledUIs().size(), 2u);

    UIManager::ShowUI(gameMenu);

    EXPECT_EQ(Shown(), std::vector<std::string>{"GameMenuUI"});
    EXPECT_EQ(gameMenu->sortingOrder(), 1);
    EXPECT_TRUE(gameMenu->isInteractable());
    // The windows are gone without having been closed one by one, so their records must go too; a
    // leftover could later hand interaction to a screen that is hidden.
    EXPECT_TRUE(UIManager::disabledUIs().empty());
}

// The upper window's order is the highest order among the interactive screens, but at least 0,
// plus one: 10 gives 11, and -5 counts as 0 and gives 1. The disabled main menu at order 1 does
// not count, or the last case would give 2.
struct StackCase {
    const char* name;
    int lowerSortingOrder;
    int expectedUpperOrder;
};

class WindowOverWindowTest : public ::testing::TestWithParam<StackCase>, public ScreenFixture {};

TEST_P(WindowOverWindowTest, TheUpperTakesTheLowersOrderPlusOneAndGivesItBack) {
    const StackCase& c = GetParam();
    Frame();
    UIManager::ShowUI(chooseGame);
    // Showing the window set its order to 2; the case's own value replaces it before the next
    // window looks at it.
    chooseGame->canvas->sortingOrder = c.lowerSortingOrder;
    TestWindow& options = MakeScreen<TestWindow>("GameOptionsWindow", 40);

    UIManager::ShowUI(options);

    EXPECT_EQ(options.sortingOrder(), c.expectedUpperOrder);
    EXPECT_FALSE(chooseGame->isInteractable());
    EXPECT_FALSE(mainMenu->isInteractable());
    EXPECT_TRUE(options.isInteractable());

    UIManager::HideUI(options);

    EXPECT_TRUE(chooseGame->isInteractable());
    // The options window gives back only chooseGame, which it disabled itself. The main menu was
    // disabled by chooseGame and has to wait until that window closes.
    EXPECT_FALSE(mainMenu->isInteractable());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MainMenuUI", "ChooseGameWindow"}));

    UIManager::HideUI(chooseGame);
    EXPECT_TRUE(mainMenu->isInteractable());
    EXPECT_TRUE(UIManager::disabledUIs().empty());
}

const StackCase kStackCases[] = {
    {"OverAWindowAtTwo", 2, 3},
    {"OverAWindowAtTen", 10, 11},
    // A window lies at 1 or above even over screens sorted below 0.
    {"OverAWindowBelowZero", -5, 1},
};

INSTANTIATE_TEST_SUITE_P(Orders, WindowOverWindowTest, ::testing::ValuesIn(kStackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIManagerWindowsTest, AWindowOverSeveralScreensGivesEachOfThemBack) {
    // Two interactive screens at once: the main menu and a screen shown directly.
    gameMenu->ShowThisUI(3);
    UIManager::ShowUI(instructions);
    EXPECT_EQ(instructions->sortingOrder(), 4);
    EXPECT_FALSE(mainMenu->isInteractable());
    EXPECT_FALSE(gameMenu->isInteractable());

    UIManager::HideUI(instructions);

    EXPECT_TRUE(mainMenu->isInteractable());
    EXPECT_TRUE(gameMenu->isInteractable());
}

// On the second show the window is itself the topmost interactive screen, so its order goes from 2
// to 3. It must not disable itself, and it must still remember the main menu, so that a single
// hide gives the menu back.
TEST_F(UIManagerWindowsTest, AWindowShownTwiceStaysInteractiveAndGivesTheMenuBack) {
    UIManager::ShowUI(chooseGame);
    UIManager::ShowUI(chooseGame);
    EXPECT_TRUE(chooseGame->isInteractable());
    EXPECT_EQ(chooseGame->sortingOrder(), 3);  // above its own earlier order

    UIManager::HideUI(chooseGame);

    EXPECT_TRUE(mainMenu->isInteractable());
    EXPECT_TRUE(UIManager::disabledUIs().empty());
}

// chooseGame disabled the main menu and options disabled chooseGame. When the lower window closes
// first, its claim on the menu passes to options, and the menu becomes interactive only once
// options closes too.
TEST_F(UIManagerWindowsTest, ClosingACoveredWindowLeavesItsScreensToTheWindowAbove) {
    TestWindow& options = MakeScreen<TestWindow>("GameOptionsWindow");
    UIManager::ShowUI(chooseGame);
    UIManager::ShowUI(options);

    UIManager::HideUI(chooseGame);

    EXPECT_FALSE(mainMenu->isInteractable());  // the options window still lies over it
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MainMenuUI", "GameOptionsWindow"}));
    UIManager::HideUI(options);
    EXPECT_TRUE(mainMenu->isInteractable());
}

// By the second hide the main menu is held by the instructions window. A window that is already
// hidden has nothing left to give back, so the call must not free the menu under another window.
TEST_F(UIManagerWindowsTest, HidingAWindowAgainGivesNothingBack) {
    UIManager::ShowUI(chooseGame);
    UIManager::HideUI(chooseGame);
    UIManager::ShowUI(instructions);

    UIManager::HideUI(chooseGame);

    EXPECT_FALSE(mainMenu->isInteractable());
    EXPECT_TRUE(instructions->isInteractable());
}

TEST_F(UIManagerWindowsTest, ADestroyedWindowGivesItsScreensBack) {
    UIManager::ShowUI(chooseGame);
    Destroy(chooseGame->gameObject());
    // The frame lets the destruction take effect and the manager drop the window, which leaves
    // three of the four registered screens.
    Frame();

    EXPECT_EQ(UIManager::disabledUIs().size(), 0u);
    EXPECT_TRUE(mainMenu->isInteractable());
    EXPECT_EQ(UIManager::UIsList().size(), 3u);
}

// The screen keeps its call-back in pending until the test runs it. The main menu is disabled from
// the request on, so nothing can be pressed during the wait, and the order is still the menu's 1
// plus one.
TEST_F(UIManagerWindowsTest, AScreenIsShownOnlyWhenItsShowWorkCallsBack) {
    DeferredScreen& daily = MakeScreen<DeferredScreen>("DailyBonusUIWindow");
    UIManager::ShowUI(daily);
    EXPECT_FALSE(daily.isShown());
    EXPECT_FALSE(mainMenu->isInteractable());

    daily.pending();

    EXPECT_TRUE(daily.isShown());
    EXPECT_EQ(daily.sortingOrder(), 2);
}

TEST_F(UIManagerWindowsTest, AttachedObjectsFollowTheScreen) {
    GameObject& banner = GameObject::Create("Banner");
    GameObject& glow = GameObject::Create("Glow");
    glow.SetActive(false);
    chooseGame->attachedObjects = {&banner};
    instructions->attachedObjects = {&glow};
    // This flag stops only the showing: an attached object is hidden with its screen either way.
    instructions->autoShowAttachedObjects = false;

    UIManager::ShowUI(chooseGame);
    UIManager::ShowUI(instructions);
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_FALSE(glow.activeSelf());

    // Switched on by hand, because an object that is already off could not show that hiding the
    // screen turns it off.
    glow.SetActive(true);
    UIManager::ShowUI(gameMenu);
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_FALSE(glow.activeSelf());
}

struct MissingCase {
    const char* name;
    int call;  // 0 show, 1 show with a call-back, 2 hide
    // When true, the reference once pointed to a real window that was then destroyed; when false,
    // it never pointed to anything. Both must give the same warning.
    bool destroyed;
    const char* warning;
};

class MissingScreenTest : public ::testing::TestWithParam<MissingCase>, public ScreenFixture {};

TEST_P(MissingScreenTest, WarnsAndChangesNothing) {
    const MissingCase& c = GetParam();
    Frame();
    Ref<MessageDialogWindow> window;
    if (c.destroyed) {
        window = &MakeScreen<MessageDialogWindow>("MessageDialogWindow");
        Destroy(window);
        Frame();
    }
    ScopedLogCapture log;
    bool answered = false;

    if (c.call == 0) {
        UIManager::ShowUI(window);
    } else if (c.call == 1) {
        UIManager::ShowUIAsync(window, [&](bool) { answered = true; });
    } else {
        UIManager::HideUI(window);
    }

    EXPECT_EQ(log->Messages(LogLevel::Warning), std::vector<std::string>{c.warning});
    EXPECT_EQ(Shown(), std::vector<std::string>{"MainMenuUI"});
    EXPECT_TRUE(mainMenu->isInteractable());
    // A missing screen is reported by the warning alone, so a caller of ShowUIAsync must not count
    // on its call-back being run.
    EXPECT_FALSE(answered);
}

const MissingCase kMissingCases[] = {
    {"ShowNull", 0, false, "Tried to show a null UI reference"},
    {"ShowDestroyed", 0, true, "Tried to show a null UI reference"},
    {"ShowAsyncNull", 1, false, "Tried to show a null UI reference"},
    {"ShowAsyncDestroyed", 1, true, "Tried to show a null UI reference"},
    {"HideNull", 2, false, "Tried to hide a null UI reference"},
    {"HideDestroyed", 2, true, "Tried to hide a null UI reference"},
};

INSTANTIATE_TEST_SUITE_P(Calls, MissingScreenTest, ::testing::ValuesIn(kMissingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
