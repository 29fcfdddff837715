// The menu screens as laid out: every control on screen at each window shape, the main menu's
// buttons, the instructions without a game, and the developer action's switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "collection/Bank.h"
#include "platform/ads/local/LocalBanner.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "ui/ScreenTestSupport.h"
#include "ui/endgame/ExitGameWindow.h"
#include "ui/menu/ChooseGameWindow.h"
#include "ui/menu/GameMenuUI.h"
#include "ui/menu/GameOptionsWindow.h"
#include "ui/menu/InstructionsWindow.h"
#include "ui/menu/MainMenuUI.h"
#include "ui/menu/MenuTestSupport.h"

namespace {

using menutest::State;

class MenuScreensTest : public menutest::MenuTest {};

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(MenuScreensTest, EachScreenOffersItsButtons) {
    std::vector<std::string> mainMenu{"PlayButton", "ExitButton", "SettingsButton"};
    if (MainMenuUI::developerActionsEnabled) {
        mainMenu.push_back("TestButton");
    }
    EXPECT_EQ(Sorted(UiAutomation::InteractableNames()), Sorted(mainMenu));
    Click("PlayButton");
    EXPECT_EQ(Sorted(UiAutomation::InteractableNames()),
              Sorted({"StartGame_Standard", "StartGame_Giant", "StartGame_LimitedTime",
                      "StartGame_SpeedCube", "StartGame_CubeBuilder", "StartGame_MatchIt",
                      "StartGame_PictureSearch", "ChooseGameCancelButton"}));
    Click("StartGame_Standard");
    EXPECT_EQ(Sorted(UiAutomation::InteractableNames()),
              Sorted({"OptionsCubeToggle", "OptionsSphereToggle", "OptionsFixedToggle",
                      "OptionsPlayButton", "OptionsCancelButton"}));
}

TEST_F(MenuScreensTest, EveryControlLiesInsideTheWindowAtEveryShape) {
    const Vector2 sizes[] = {{1280, 720}, {1920, 1080}, {720, 1280}};
    const Ref<GameUI> screens[] = {
        Ref<GameUI>(MainMenuUI::Instance.Get()), Ref<GameUI>(ChooseGameWindow::Instance.Get()),
        Ref<GameUI>(GameOptionsWindow::Instance.Get()), Ref<GameUI>(GameMenuUI::Instance.Get()),
        Ref<GameUI>(InstructionsWindow::Instance.Get())};
    for (Vector2 size : sizes) {
        canvastest::UseScreen(size);
        blocktest::Frames(1);
        for (const Ref<GameUI>& screen : screens) {
            SCOPED_TRACE(screen->name() + " at " + std::to_string(size.x));
            UIManager::ShowUI(screen);
            blocktest::Frames(1);
            for (Selectable* control :
                 screen->gameObject().GetComponentsInChildren<Selectable>(true)) {
                Rect r = control->rectTransform().WindowRect();
                EXPECT_GE(r.xMin(), 0) << control->name();
                EXPECT_GE(r.yMin(), 0) << control->name();
                EXPECT_LE(r.xMax(), size.x) << control->name();
                EXPECT_LE(r.yMax(), size.y) << control->name();
            }
            UIManager::HideUI(screen);
        }
    }
}

TEST_F(MenuScreensTest, WithTheBannerShownEveryControlKeepsAboveItsStrip) {
    ads::AdFaults faults;
    faults.latencyMs = 0;
    auto banner = std::make_shared<LocalBannerAds>(
        faults, std::vector<HouseAdvert>{{nullptr, "A house advert"}}, 1);
    AdManager::SetBanner(banner);
    AdManager::RequestBanner();
    blocktest::Frames(2);
    ASSERT_TRUE(banner->IsShown());
    const Ref<GameUI> screens[] = {
        Ref<GameUI>(MainMenuUI::Instance.Get()), Ref<GameUI>(ChooseGameWindow::Instance.Get()),
        Ref<GameUI>(GameOptionsWindow::Instance.Get()), Ref<GameUI>(GameMenuUI::Instance.Get()),
        Ref<GameUI>(InstructionsWindow::Instance.Get())};
    for (Vector2 size :
         {Vector2{500, 900}, Vector2{720, 1280}, Vector2{1280, 720}, Vector2{1920, 1080}}) {
        canvastest::UseScreen(size);
        blocktest::Frames(1);
        const float stripTop = size.y - static_cast<float>(Screen::bottomInset());
        ASSERT_GT(Screen::bottomInset(), 0);
        for (const Ref<GameUI>& screen : screens) {
            SCOPED_TRACE(screen->name() + " at " + std::to_string(size.x));
            UIManager::ShowUI(screen);
            blocktest::Frames(1);
            for (Selectable* control :
                 screen->gameObject().GetComponentsInChildren<Selectable>(true)) {
                Rect r = control->rectTransform().WindowRect();
                EXPECT_GE(r.yMin(), 0) << control->name();
                EXPECT_LE(r.yMax(), stripTop + 0.5f) << control->name();
            }
            UIManager::HideUI(screen);
        }
    }
    banner->Destroy();
}

TEST_F(MenuScreensTest, TheHudPanelsClearTheCornerButtonsInUprightWindows) {
    // 500 × 900 once put the info button on the clock panel.
    for (Vector2 size : {Vector2{500, 900}, Vector2{720, 1280}, Vector2{1280, 720}}) {
        canvastest::UseScreen(size);
        UIManager::ShowUI(GameMenuUI::Instance);
        blocktest::Frames(1);
        Transform& hud = GameMenuUI::Instance->transform();
        const Rect button =
            RectTransform::Of(hud.Find("InstructionsButton")->gameObject()).WindowRect();
        for (const char* panel : {"PointsGameUIParts", "TimedGameUIParts"}) {
            SCOPED_TRACE(std::string(panel) + " at " + std::to_string(size.x));
            const Rect r = RectTransform::Of(hud.Find(panel)->gameObject()).WindowRect();
            EXPECT_LT(r.xMax(), button.xMin());
        }
        UIManager::HideUI(GameMenuUI::Instance);
    }
}

TEST_F(MenuScreensTest, InstructionsWithoutAGameSayTheyWereNotFound) {
    UIManager::SetState(State::instructions);
    blocktest::Frames(1);
    ASSERT_TRUE(Shown(InstructionsWindow::Instance));
    EXPECT_EQ(InstructionsWindow::Instance->gameNameText->text, "Game: ");
    EXPECT_EQ(InstructionsWindow::Instance->instructionsText->text,
              "Instructions Text File Not Found.");
    Click("InstructionsCloseButton");
    EXPECT_FALSE(Shown(InstructionsWindow::Instance));
    EXPECT_TRUE(MainMenuUI::Instance->isInteractable());
}

TEST_F(MenuScreensTest, OnlyAYesOnTheExitQuestionQuits) {
    ExitGameWindow& exit = screentest::MakeScreen<ExitGameWindow>("ExitGameWindow");
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave);
        Click("ExitButton");
        ASSERT_TRUE(exit.isShown());
        EXPECT_FALSE(MainMenuUI::Instance->isInteractable());
        exit.Close(leave);
        blocktest::Frames(1);
        EXPECT_FALSE(exit.isShown());
        EXPECT_TRUE(MainMenuUI::Instance->isInteractable());
        EXPECT_EQ(Input::quitRequested(), leave);
    }
}

TEST_F(MenuScreensTest, TheDeveloperRewardRunsOnlyWhenSwitchedOn) {
    struct Case {
        bool enabled;
        int32_t coins;
        int32_t fragments;
    };
    const Case cases[] = {{false, 0, 0}, {true, 500, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enabled);
        MainMenuUI::developerActionsEnabled = c.enabled;
        int32_t coins = Bank::coinsAmount();
        int32_t fragments = Bank::fragmentsAmount();
        ScopedLogCapture log;
        MainMenuUI::Instance->TestButtonClicked();
        EXPECT_EQ(Bank::coinsAmount() - coins, c.coins);
        EXPECT_EQ(Bank::fragmentsAmount() - fragments, c.fragments);
        EXPECT_EQ(log->Contains("Developer actions are off; the test reward was not paid"),
                  !c.enabled);
    }
}

}  // namespace
