/*
 * Builds the in-game pause button and the windows shown around a game: pause, results, exit,
 * message and a general dialog. Each window gets its own canvas with a veil over it, a panel with
 * its texts and buttons, and a component on the canvas root that runs it. Some buttons act through
 * a component added to them; the others call a method of their window from a click handler. Those
 * handlers capture a Ref to the window by value and test it on each click, so the window component
 * has to be added before its handlers are made.
 */
#include "scenes/main/GameScreens.h"

#include <functional>
#include <string>

#include "collection/ExtraTreasureButton.h"
#include "collection/ShowCompendiumButton.h"
#include "core/GameResume.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "scenes/main/HouseAdverts.h"
#include "scenes/main/UiKit.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/MessageDialogWindow.h"
#include "ui/StandardDialog.h"
#include "ui/UIButton.h"
#include "ui/endgame/ExitGameWindow.h"
#include "ui/endgame/GameLostWindow.h"
#include "ui/endgame/GameOverChoicesWindow.h"
#include "ui/endgame/GamePausedUIWindow.h"
#include "ui/endgame/HiScoreGameWindow.h"
#include "ui/endgame/PauseGameButton.h"
#include "ui/endgame/PointsGameWonWindow.h"
#include "ui/endgame/QuitGameButton.h"
#include "ui/endgame/RestartGameButton.h"
#include "ui/endgame/TimedGameWonWindow.h"
#include "ui/menu/PlayAgainButton.h"

namespace {

// Sizes are canvas units: the scaler makes a landscape window about 2300 × 1300 units and an
// upright phone about 800 × 1420, so windows keep within 740 units of width.
constexpr Vector2 kColumnButton{520, 110};
// The in-house advert strip of the exit and game-over windows.
constexpr Vector2 kHouseAdvertSize{720, 120};
// Buttons are 110 units high, so this leaves 20 units between two rows.
constexpr float kColumnStep = 130;
constexpr Vector2 kPairButton{300, 110};
// Measured from the middle to each button's centre: with buttons 300 wide, each covers 20 to 320
// units on its side, leaving 40 between them and 640 overall.
constexpr float kPairOffset = 170;
// Lines stand only in panels 740 units wide, which leaves 40 units of the panel at either side.
constexpr float kLineWidth = 660;
constexpr float kCaptionSize = 38;
constexpr float kWindowTextSize = 34;
constexpr float kBigNumberSize = 88;
// The free-standing dialog is no managed screen, so it sits above all of them by itself.
constexpr int kStandardDialogOrder = 100;

/// A button that clicks and then runs `action`.
Button& ActionButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                     Vector2 size, const std::string& caption, kit::ButtonStyle style,
                     const std::string& icon, std::function<void()> action) {
    return kit::ActionButton(name, parent, anchor, position, size, caption, style, icon,
                             kCaptionSize, std::move(action));
}

/// One button of a column in a panel body, `row` rows down from its top.
Button& ColumnButton(const std::string& name, Transform& body, int row, const std::string& caption,
                     kit::ButtonStyle style, const std::string& icon) {
    // Row 0 starts 8 units below the body's top and row 3 at 8 + 3 × 130 = 398, ending at 508. A
    // four-row column therefore needs at least 508 units of body height, and another row needs 130
    // more.
    Button& button =
        kit::MakeButton(name, body, {0.5f, 1}, {0, -8 - kColumnStep * static_cast<float>(row)},
                        kColumnButton, caption, style, icon);
    kit::SetCaptionSize(button, kCaptionSize);
    return button;
}

/// A line of text in a panel body, `top` units below its top edge.
Text& Line(const std::string& name, Transform& body, float top, float height,
           const std::string& text, float size, const Color& color = kit::kTextColor) {
    // The outer element carries the name and the place; the text itself is a child named with "
    // Text" added. Code that looks a line up by name gets the element, not the text.
    RectTransform& rect = kit::Element(name, body, {0.5f, 1}, {0, -top}, {kLineWidth, height});
    Text& label =
        kit::Label(name + " Text", rect.transform(), text, size, TextAnchor::MiddleCenter, color);
    return label;
}

/// A yes/no pair at the bottom of a panel body; `yes` is the main action.
template <class Answer>
void YesNoButtons(Transform& body, const std::string& yesName, const std::string& noName,
                  Answer answer) {
    // Each handler keeps its own copy of `answer`, because both run long after this function has
    // returned. Whatever `answer` captures must therefore be good to copy and keep, such as a Ref,
    // and never a reference to a local.
    ActionButton(yesName, body, {0.5f, 0}, {-kPairOffset, 8}, kPairButton, "Yes",
                 kit::ButtonStyle::Gold, "", [answer] { answer(true); });
    ActionButton(noName, body, {0.5f, 0}, {kPairOffset, 8}, kPairButton, "No",
                 kit::ButtonStyle::Normal, "", [answer] { answer(false); });
}

/// The pause button in the top-right corner of `screen`.
void BuildPauseButton(Transform& screen) {
    // The in-game button and the one in the pause window are both built here and share this name,
    // so a search by name has to start from the right screen.
    Button& button = kit::MakeButton(kPauseButton, screen, {1, 1}, {-40, -16}, {110, 110}, "",
                                     kit::ButtonStyle::Round, "icon_pause");
    GameObject& object = button.gameObject();
    // The button takes its pause look from its icon when it is created: set it up first.
    const bool wasActive = object.activeSelf();
    // While the object is inactive the new component's start-up waits, which gives time to fill in
    // `image` and `unPauseSprite`. The earlier active state is put back afterwards instead of
    // simply switching the object on.
    object.SetActive(false);
    PauseGameButton& pause = object.AddComponent<PauseGameButton>();
    // The icon is found by the button's name plus " Icon", which has to match what `MakeButton`
    // calls it. If the two differ, `image` is left unset and nothing reports it.
    if (Transform* icon = object.transform().Find(std::string(kPauseButton) + " Icon")) {
        pause.image = icon->gameObject().GetComponent<Image>();
    }
    pause.unPauseSprite = kit::UISprite("icon_play");
    object.SetActive(wasActive);
}

// Resume, Restart and Main Menu work through the components added to them. Settings alone needs
// the window itself, which is added at the very end, so its button is kept in a variable and
// subscribed after that.
void BuildPauseWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("PauseWindow", scene);
    kit::Veil(root.transform());
    Transform& body = kit::Panel("PausePanel", root.transform(), {700, 610}, "Paused").transform();
    // Resuming is the pause button's own work; this one carries no look of its own.
    ColumnButton(kPauseResumeButton, body, 0, "Resume", kit::ButtonStyle::Gold, "icon_play")
        .gameObject()
        .AddComponent<PauseGameButton>();
    Button& settings = ColumnButton(kPauseSettingsButton, body, 1, "Settings",
                                    kit::ButtonStyle::Normal, "icon_settings");
    settings.gameObject().AddComponent<UIButton>();
    ColumnButton(kPauseRestartButton, body, 2, "Restart", kit::ButtonStyle::Normal, "icon_restart")
        .gameObject()
        .AddComponent<RestartGameButton>();
    ColumnButton(kPauseQuitButton, body, 3, "Main Menu", kit::ButtonStyle::Normal, "icon_home")
        .gameObject()
        .AddComponent<QuitGameButton>();
    // The window's veil covers the in-game pause button, so the window brings its own in the
    // same corner: pressing the button there again resumes, as its play look promises.
    BuildPauseButton(root.transform());
    // Last: a window hides itself when it is created.
    Ref<GamePausedUIWindow> window = &root.AddComponent<GamePausedUIWindow>();
    settings.onClick.Subscribe([window] {
        if (window) {
            window->ShowSettings();
        }
    });
}

// The message line starts empty and is handed to the window, so the same window can ask different
// questions. Yes closes it with true and No with false.
void BuildMessageWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("MessageWindow", scene);
    kit::Veil(root.transform());
    Transform& body = kit::Panel("MessagePanel", root.transform(), {740, 420}).transform();
    // The line ends 16 + 220 = 236 units from the top and the buttons reach 8 + 110 = 118 from the
    // bottom, so the body must be at least 354 units high to keep them apart.
    Text& message = Line("Message", body, 16, 220, "", kWindowTextSize + 4);
    // Added before the buttons because their handlers copy this Ref: one filled in later would
    // still be empty in the copies.
    Ref<MessageDialogWindow> window = &root.AddComponent<MessageDialogWindow>();
    window->messageText = &message;
    YesNoButtons(body, kMessageYesButton, kMessageNoButton, [window](bool yes) {
        if (window) {
            window->Close(yes);
        }
    });
}

void BuildExitWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("ExitWindow", scene);
    kit::Veil(root.transform());
    Transform& body =
        kit::Panel("ExitPanel", root.transform(), {740, 420}, "Leave Lustrane").transform();
    Line("ExitQuestion", body, 20, 150, "Do you want to close the game?", kWindowTextSize + 4);
    // The strip belongs to the canvas root, not the panel, so it stays 40 units above the bottom
    // of the screen whatever the panel's size.
    house_adverts::BuildCycler(kExitAdverts, root.transform(), {0.5f, 0}, {0, 40},
                               kHouseAdvertSize);
    Ref<ExitGameWindow> window = &root.AddComponent<ExitGameWindow>();
    YesNoButtons(body, kExitYesButton, kExitNoButton, [window](bool yes) {
        if (window) {
            window->Close(yes);
        }
    });
}

void BuildLostWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("LostWindow", scene);
    kit::Veil(root.transform());
    Transform& body =
        kit::Panel("LostPanel", root.transform(), {740, 420}, "Time's Up").transform();
    Line("LostMessage", body, 30, 160, "The clock ran out before the block was cleared.",
         kWindowTextSize + 4);
    Ref<GameLostWindow> window = &root.AddComponent<GameLostWindow>();
    // There is only one way out of this window, so `Close` takes no answer here, unlike in the
    // exit and message windows.
    ActionButton(kLostContinueButton, body, {0.5f, 0}, {0, 8}, kColumnButton, "Continue",
                 kit::ButtonStyle::Gold, "", [window] {
                     if (window) {
                         window->Close();
                     }
                 });
}

// Score and bonus start as "0", and the window receives both texts, the title and the button so
// that it can change them. The panel's body is kept as a RectTransform because `PanelTitle` finds
// the title from it.
void BuildPointsWonWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("WonWindow", scene);
    kit::Veil(root.transform());
    RectTransform& panelBody =
        kit::Panel("WonPanel", root.transform(), {740, 580}, PointsGameWonWindow::kClearedTitle);
    Transform& body = panelBody.transform();
    // From the top, the caption takes 8 to 52, the score 52 to 168 and the bonus row 186 to 296.
    // With the button's 118 units at the bottom, the body needs 414 units of height.
    Line("WonScoreCaption", body, 8, 44, "Score", kWindowTextSize, kit::kTextDimColor);
    Text& score = Line("WonScore", body, 52, 116, "0", kBigNumberSize, kit::kGoldColor);
    score.fontStyle = FontStyle::Bold;
    RectTransform& bonusRow = kit::Element("WonBonusRow", body, {0.5f, 1}, {0, -186}, {560, 110});
    kit::Picture(kit::Element("WonBonusIcon", bonusRow.transform(), {0, 0.5f}, {0, 0}, {96, 96}),
                 "bonus_badge");
    // The texts start at 124, which is 28 units past the 96-unit icon, and their 436 units end
    // exactly at the row's width of 560. The caption's 48 and the value's 62 units likewise fill
    // its height of 110, so a change to one needs a change to the other.
    RectTransform& bonusCaption =
        kit::Element("WonBonusCaption", bonusRow.transform(), {0, 1}, {124, 0}, {436, 48});
    kit::Label("WonBonusCaption Text", bonusCaption.transform(), "Collection Bonus",
               kWindowTextSize, TextAnchor::MiddleLeft, kit::kTextDimColor);
    RectTransform& bonusValue =
        kit::Element("WonBonus", bonusRow.transform(), {0, 0}, {124, 0}, {436, 62});
    Text& bonus = kit::Label("WonBonus Text", bonusValue.transform(), "0", kCaptionSize + 14,
                             TextAnchor::MiddleLeft, kit::kGoodColor);
    bonus.fontStyle = FontStyle::Bold;
    Ref<PointsGameWonWindow> window = &root.AddComponent<PointsGameWonWindow>();
    window->titleText = kit::PanelTitle(panelBody);
    window->scoreText = &score;
    window->collectionBonusText = &bonus;
    // The handler needs the window and the window needs the button, so the window is created first
    // and the button linked to it as it is made.
    window->continueButton =
        &ActionButton(kWonContinueButton, body, {0.5f, 0}, {0, 8}, kColumnButton, "Continue",
                      kit::ButtonStyle::Gold, "", [window] {
                          if (window) {
                              window->Close();
                          }
                      });
}

// The time text starts empty and is passed to the window to fill in. Until then the window can be
// on show but not left through its Continue button.
void BuildTimedWonWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("TimedWonWindow", scene);
    kit::Veil(root.transform());
    Transform& body =
        kit::Panel("TimedWonPanel", root.transform(), {740, 460}, "Block Cleared!").transform();
    Line("TimedWonCaption", body, 10, 44, "Your Time", kWindowTextSize, kit::kTextDimColor);
    Text& time = Line("TimedWonTime", body, 58, 120, "", kBigNumberSize, kit::kGoldColor);
    time.fontStyle = FontStyle::Bold;
    Ref<TimedGameWonWindow> window = &root.AddComponent<TimedGameWonWindow>();
    window->timeText = &time;
    Button& next = ActionButton(kTimedWonContinueButton, body, {0.5f, 0}, {0, 8}, kColumnButton,
                                "Continue", kit::ButtonStyle::Gold, "", [window] {
                                    if (window) {
                                        window->Close();
                                    }
                                });
    // Held until the time is posted; the window frees it.
    next.interactable = false;
    // The window can free the button only through this link; without it Continue would stay
    // disabled.
    window->continueButton = &next;
}

void BuildHiScoreWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas(kHiScoreWindow, scene);
    // The veil takes every tap and hands it up to the window: a tap anywhere closes it.
    kit::Veil(root.transform());
    Transform& body = kit::Panel("HiScorePanel", root.transform(), {740, 520}).transform();
    kit::Picture(kit::Element("HiScoreTrophy", body, {0.5f, 1}, {0, -8}, {220, 220}),
                 "icon_trophy");
    Text& title = Line("HiScoreTitle", body, 236, 130, "New Record!", 100, kit::kGoldColor);
    title.fontStyle = FontStyle::Bold;
    // Wrapping is switched off first so that the title stays a single line, which `FitLine` then
    // shrinks from 100 to suit the 660-unit width.
    title.wrap = false;
    kit::FitLine(title, kCaptionSize);
    RectTransform& hint = kit::Element("HiScoreHint", body, {0.5f, 0}, {0, 10}, {kLineWidth, 48});
    kit::Label("HiScoreHint Text", hint.transform(), "Tap anywhere to continue", kit::kBodySize + 4,
               TextAnchor::MiddleCenter, kit::kTextDimColor);
    // No Ref is kept, since this window has no button whose handler would call it.
    root.AddComponent<HiScoreGameWindow>();
}

// The three column buttons carry their own components, while the bonus-treasure button is wired by
// hand because it and the window must know each other. The title passed to the panel is only the
// starting one: the window is given the title text and can replace it.
void BuildChoicesWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("ChoicesWindow", scene);
    kit::Veil(root.transform());
    RectTransform& panelBody =
        kit::Panel("ChoicesPanel", root.transform(), {700, 520}, GameOverChoicesWindow::kLostTitle);
    Transform& body = panelBody.transform();
    ColumnButton(kChoicesPlayAgainButton, body, 0, "Play Again", kit::ButtonStyle::Gold,
                 "icon_restart")
        .gameObject()
        .AddComponent<PlayAgainButton>();
    ColumnButton(kChoicesCompendiumButton, body, 1, "Compendium", kit::ButtonStyle::Normal,
                 "icon_compendium")
        .gameObject()
        .AddComponent<ShowCompendiumButton>();
    ColumnButton(kChoicesQuitButton, body, 2, "Main Menu", kit::ButtonStyle::Normal, "icon_home")
        .gameObject()
        .AddComponent<QuitGameButton>();
    // The bonus-treasure video button shows below the panel when one may be offered, so
    // nothing is missing from the panel while it is hidden.
    RectTransform& slot =
        kit::Element(kExtraTreasureSlot, body, {0.5f, 0}, {0, -150}, kColumnButton);
    // The slot reaches from 150 to 40 units below the body's lower edge. The button has the slot's
    // size and sits at its centre, so moving the slot moves both.
    Button& video =
        kit::MakeButton(kExtraTreasureButton, slot.transform(), {0.5f, 0.5f}, {0, 0}, kColumnButton,
                        "Bonus Treasure", kit::ButtonStyle::Gold, "icon_chest");
    kit::SetCaptionSize(video, kCaptionSize);
    video.gameObject().AddComponent<UIButton>();
    Ref<ExtraTreasureButton> extra = &video.gameObject().AddComponent<ExtraTreasureButton>();
    // The click is passed on from here, so the treasure component does not have to subscribe to
    // the button itself.
    video.onClick.Subscribe([extra] {
        if (extra) {
            extra->ButtonClicked();
        }
    });
    // Hung from the top of the canvas, unlike in the exit window, because the bonus-treasure
    // button takes the room below the panel.
    house_adverts::BuildCycler(kChoicesAdverts, root.transform(), {0.5f, 1}, {0, -24},
                               kHouseAdvertSize);
    Ref<GameOverChoicesWindow> window = &root.AddComponent<GameOverChoicesWindow>();
    window->titleText = kit::PanelTitle(panelBody);
    window->extraTreasureButton = extra;
    // Window and button point at each other, so both have to exist before these links are made.
    // The Ref is rebuilt from the raw pointer because `parent` holds the base window type.
    extra->parent = Ref<GameUIWindow>(window.Get());
}

void BuildStandardDialog(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("StandardDialog", scene);
    // Relies on `ScreenCanvas` having put a Canvas on the root. Any screen given an order of 100
    // or more would no longer be below this dialog.
    root.GetComponent<Canvas>()->sortingOrder = kStandardDialogOrder;
    kit::Veil(root.transform());
    Transform& body = kit::Panel("StandardPanel", root.transform(), {740, 400}).transform();
    Line("StandardQuestion", body, 24, 160, "Are you sure?", kWindowTextSize + 4);
    Ref<StandardDialog> dialog = &root.AddComponent<StandardDialog>();
    // `YesNoButtons` does not suit this pair: the captions differ, and the dialog has two separate
    // methods in place of one that takes a bool. The placing is the same, so the pairs line up
    // across windows.
    ActionButton(kStandardOkayButton, body, {0.5f, 0}, {-kPairOffset, 8}, kPairButton, "OK",
                 kit::ButtonStyle::Gold, "", [dialog] {
                     if (dialog) {
                         dialog->Okay();
                     }
                 });
    ActionButton(kStandardCancelButton, body, {0.5f, 0}, {kPairOffset, 8}, kPairButton, "Cancel",
                 kit::ButtonStyle::Normal, "", [dialog] {
                     if (dialog) {
                         dialog->Cancel();
                     }
                 });
}

}  // namespace

// The pause button goes under the menu root it is given, so it shows and hides with that menu;
// everything else is created directly in the scene. Nothing here looks for screens built earlier,
// so a second call would add a second set of them all.
void BuildGameScreens(Scene& scene, Transform& gameMenuRoot) {
    BuildPauseButton(gameMenuRoot);
    BuildPauseWindow(scene);
    BuildLostWindow(scene);
    BuildPointsWonWindow(scene);
    BuildTimedWonWindow(scene);
    BuildHiScoreWindow(scene);
    BuildChoicesWindow(scene);
    BuildExitWindow(scene);
    BuildMessageWindow(scene);
    BuildStandardDialog(scene);
    // The shortcuts and the resume keeper have no visible screen of their own, so each gets a
    // plain object in the scene instead of a canvas.
    KeyboardShortcuts& shortcuts =
        GameObject::Create("KeyboardShortcuts", scene).AddComponent<KeyboardShortcuts>();
    // Both sprites are set after the component has been added to an active object, so its start-up
    // code cannot count on having them.
    shortcuts.focusRing = kit::UISprite("focus_ring");
    shortcuts.focusRingHighContrast = kit::UISprite("focus_ring_contrast");
    GameObject::Create("GameResumeKeeper", scene).AddComponent<GameResumeKeeper>();
}
