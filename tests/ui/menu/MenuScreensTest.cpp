// The menu screens as laid out: every control on screen at each window shape, the main menu's
// buttons, the instructions without a game, and the developer action's switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "collection/Bank.h"
#include "core/ViewFit.h"
#include "platform/ads/local/LocalBanner.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "scenes/main/GameScreens.h"
#include "scenes/main/MainScene.h"
#include "scenes/main/MatchItParts.h"
#include "scenes/main/PlayAids.h"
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

// Drives the screens built by the base fixture in two ways. Behaviour tests press buttons by
// object name or call a window directly, then check what is shown, what can be pressed and what
// was paid. Layout tests set a window size, show a screen through the UI manager, run frames, read
// rectangles in window coordinates and hide the screen again before the next one. Reading before a
// frame has run would measure the previous layout. The screens are reached through their shared
// instances, and the developer switch is static, so tests share that state.
class MenuScreensTest : public menutest::MenuTest {};

// Takes a copy, so the caller's list keeps its order. Comparing sorted lists ignores order but
// still notices a missing, extra or repeated name.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(MenuScreensTest, EachScreenOffersItsButtons) {
    std::vector<std::string> mainMenu{"PlayButton", "ExitButton", "SettingsButton"};
    // The switch is a static that another test here assigns, so the expected list follows its
    // present value instead of assuming one.
    if (MainMenuUI::developerActionsEnabled) {
        mainMenu.push_back("TestButton");
    }
    EXPECT_EQ(Sorted(UiAutomation::InteractableNames()), Sorted(mainMenu));
    Click("PlayButton");
    // The whole list is compared, so this also proves that the main menu's own buttons can no
    // longer be pressed while the window is open. The same holds for the mode buttons once the
    // options open.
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
    // Held as references to the common base type, so that different window classes fit in one
    // array and go through the same checks.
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
            // The screen was only just shown; this frame lays it out at the current size before
            // its controls are measured.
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
    // With no delay the advert can arrive within the two frames run below, which the assertion on
    // the banner then confirms.
    faults.latencyMs = 0;
    auto banner = std::make_shared<LocalBannerAds>(
        faults, std::vector<HouseAdvert>{{nullptr, "A house advert"}}, 1);
    // The banner has to be set before it is requested. The test keeps its own shared pointer to
    // ask whether it is shown and to destroy it at the end.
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
        // Window y grows downwards, so the strip begins at the height less the inset: an inset of
        // 50 in a window 720 high would put its top at 670.
        const float stripTop = size.y - static_cast<float>(Screen::bottomInset());
        // With an inset of zero the check below would only compare against the window's edge and
        // prove nothing about the banner.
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
            // Only x is compared, so the panel must end to the left of the button whatever their
            // heights; touching it is a failure too.
            EXPECT_LT(r.xMax(), button.xMin());
        }
        UIManager::HideUI(GameMenuUI::Instance);
    }
}

// The block is framed inside the free area, as large as its shorter side allows: the
// selected-design picture must lie outside that circle at every window shape, and on no other
// piece of the in-game menu. Upright and square windows once put the picture over the block's
// left edge. In a wide window the picture keeps its place and the block its column.
TEST_F(MenuScreensTest, TheBlockIsFramedClearOfTheSelectedDesign) {
    Transform& hud = GameMenuUI::Instance->transform();
    BuildGameHud(hud);
    Scene& scene = *SceneManager::GetSceneByName("Menus");
    BuildMatchItUIParts(hud);
    BuildGameScreens(scene, hud);
    BuildPlayAids(scene, hud);
    // Names may be paths, as with the pass button below. A missing object is reported and yields
    // an empty rectangle, so the other checks still run.
    auto windowRect = [&hud](const char* name) {
        Transform* found = hud.Find(name);
        EXPECT_NE(found, nullptr) << "no " << name;
        return found != nullptr ? RectTransform::Of(found->gameObject()).WindowRect() : Rect{};
    };
    const Vector2 sizes[] = {{700, 950},  {500, 900},  {720, 1280},  {640, 1400}, {900, 900},
                             {1000, 900}, {1280, 720}, {1920, 1080}, {640, 480}};
    for (Vector2 size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        canvastest::UseScreen(size);
        UIManager::ShowUI(GameMenuUI::Instance);
        // Both panels are switched on by hand, since no game is running to do it, so the picture
        // is tested against the two at once.
        hud.Find("PointsGameUIParts")->gameObject().SetActive(true);
        hud.Find("MatchItUIParts")->gameObject().SetActive(true);
        blocktest::Frames(3);  // the picture takes its place, then the area is measured
        const std::optional<ViewFit::Area> area = ViewFit::FreeArea();
        ASSERT_TRUE(area.has_value());
        // The block's circle sits in the middle of the free area with half the shorter side as
        // radius: an area of 500 by 700 gives 250.
        const Vector2 centre = (area->min + area->max) * 0.5f;
        const float radius = std::min(area->max.x - area->min.x, area->max.y - area->min.y) * 0.5f;
        // Stops the layout from passing by shrinking the block: in a 500 by 900 window the radius
        // must exceed 125.
        EXPECT_GT(radius, std::min(size.x, size.y) * 0.25f) << "the block is framed too small";
        const Rect picture = windowRect(kSelectedCubeSlot);
        // An empty or tiny picture would clear the circle and the other pieces trivially.
        EXPECT_GT(picture.width, 50);
        // The picture's nearest point to the circle's centre lies outside the circle.
        const Vector2 nearest{std::clamp(centre.x, picture.xMin(), picture.xMax()),
                              std::clamp(centre.y, picture.yMin(), picture.yMax())};
        // Clamping the centre to the picture gives the picture's closest point. For a centre of
        // (250, 450), radius 200 and a picture at x 10..90, y 620..700, that point is (90, 620),
        // about 233 away, which passes. A centre inside the picture gives distance 0 and fails.
        EXPECT_GE(glm::distance(nearest, centre), radius - 0.5f)
            << "the picture at " << picture.xMin() << ".." << picture.xMax()
            << " reaches into the block's circle around " << centre.x << "," << centre.y
            << " of radius " << radius;
        EXPECT_GE(picture.xMin(), 0);
        EXPECT_LE(picture.xMax(), size.x);
        for (const char* other :
             {"PointsGameUIParts", "TimedGameUIParts", "InstructionsButton", "PauseButton",
              "HintButton", "ZoomSlider", "ZoomCaption", "MatchItUIParts/PassButton"}) {
            const Rect r = windowRect(other);
            EXPECT_FALSE(picture.xMin() < r.xMax() && r.xMin() < picture.xMax() &&
                         picture.yMin() < r.yMax() && r.yMin() < picture.yMax())
                << "the picture covers " << other;
        }
        // Of the sizes listed only 1280 by 720 and 1920 by 1080 are this wide; 640 by 480 is not,
        // as 480 * 1.5 is 720. There the whole free area must start to the right of the picture,
        // not just the circle.
        if (size.x >= size.y * 1.5f) {
            EXPECT_GE(area->min.x, picture.xMax()) << "the block's column moved";
        }
        UIManager::HideUI(GameMenuUI::Instance);
    }
}

TEST_F(MenuScreensTest, InstructionsWithoutAGameSayTheyWereNotFound) {
    UIManager::SetState(State::instructions);
    blocktest::Frames(1);
    ASSERT_TRUE(Shown(InstructionsWindow::Instance));
    // With no game there is no name to add, so only the prefix remains.
    EXPECT_EQ(InstructionsWindow::Instance->gameNameText->text, "Game: ");
    EXPECT_EQ(InstructionsWindow::Instance->instructionsText->text,
              "Instructions Text File Not Found.");
    Click("InstructionsCloseButton");
    EXPECT_FALSE(Shown(InstructionsWindow::Instance));
    EXPECT_TRUE(MainMenuUI::Instance->isInteractable());
}

TEST_F(MenuScreensTest, OnlyAYesOnTheExitQuestionQuits) {
    // Made before the first click, because the exit button is expected to open this window.
    ExitGameWindow& exit = screentest::MakeScreen<ExitGameWindow>("ExitGameWindow");
    // The refusal goes first, while nothing has yet asked to quit, so a false result shows that
    // answering no raised no request.
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave);
        Click("ExitButton");
        ASSERT_TRUE(exit.isShown());
        EXPECT_FALSE(MainMenuUI::Instance->isInteractable());
        exit.Close(leave);
        blocktest::Frames(1);
        EXPECT_FALSE(exit.isShown());
        // Checked after either answer: closing the question must give the main menu back its
        // input.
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
    // Each case gives the switch and the amounts expected to be added, not the final balances.
    const Case cases[] = {{false, 0, 0}, {true, 500, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enabled);
        MainMenuUI::developerActionsEnabled = c.enabled;
        // Balances are read before the call and compared as differences, so whatever the bank
        // already holds does not matter.
        int32_t coins = Bank::coinsAmount();
        int32_t fragments = Bank::fragmentsAmount();
        // A fresh capture for each case, so the message logged while the switch is off cannot be
        // found in the case where it is on.
        ScopedLogCapture log;
        // Calls the handler directly, so the test does not depend on the button being present when
        // the switch is off.
        MainMenuUI::Instance->TestButtonClicked();
        EXPECT_EQ(Bank::coinsAmount() - coins, c.coins);
        EXPECT_EQ(Bank::fragmentsAmount() - fragments, c.fragments);
        EXPECT_EQ(log->Contains("Developer actions are off; the test reward was not paid"),
                  !c.enabled);
    }
}

}  // namespace
