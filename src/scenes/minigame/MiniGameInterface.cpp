/*
 * Builds the mini-game's interface as four screen canvases layered by sorting order: the HUD at
 * 40, get ready at 41, game over at 42 and paused at 43. Static helpers create the objects, then a
 * menu or HUD component is added and, where it drives texts or panels, is handed pointers to them.
 * The menus' buttons call back through a checked Ref to their menu, while the HUD's pause button
 * goes through the static PausedMenu::Show. Texts that change during play start empty or at "0".
 */
#include "scenes/minigame/MiniGameInterface.h"

#include "minigame/ControlButton.h"
#include "minigame/GameOverMenu.h"
#include "minigame/GetReadyMenu.h"
#include "minigame/MiniGameKeys.h"
#include "minigame/MiniGameSettings.h"
#include "minigame/PausedMenu.h"
#include "platform/audio/AudioClip.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "scenes/main/UiKit.h"
#include "scenes/minigame/FitInPlayField.h"
#include "ui/FitHeightToText.h"

using namespace Brisko::MiniGame;

namespace {

constexpr int kCanvasOrder = kMiniGameCanvasOrder;

// Returns the Text inside the box, not the box itself, because LivesUI and ScoreUI keep a pointer
// to the text they write. It starts empty.
Text& HudLabel(const std::string& name, Transform& parent, Vector2 anchor, Vector2 at,
               TextAnchor alignment) {
    RectTransform& rect = kit::Element(name, parent, anchor, at, {320, 44});
    return kit::Label(name + " Text", rect.transform(), "", kit::kHeadingSize, alignment);
}

// ControlButton is given no direction here. Apart from place and arrow, the two pads differ only
// in the object's name, which the caller takes from ControlButton's own constants, so pass those
// rather than a new string.
void ControlPad(const std::string& name, Transform& parent, Vector2 anchor, Vector2 at,
                const std::string& arrow) {
    RectTransform& rect = kit::Element(name, parent, anchor, at, {150, 150});
    Image& pad = rect.gameObject().AddComponent<Image>();
    pad.sprite = kit::UISprite("button_round");
    // Just over half opaque, so hazards behind the pad stay visible.
    pad.color = Color{1, 1, 1, 0.55f};
    RectTransform& icon = kit::Filling(name + " Arrow", rect.transform(), 34);
    kit::Picture(icon, arrow);
    rect.gameObject().AddComponent<ControlButton>();
}

void BuildHud(Transform& canvas) {
    GameObject& hud = GameObject::Create("Mini Game HUD", &canvas);
    // Anchors at opposite corners with no extra size stretch the HUD over its whole canvas, so the
    // corner anchors used by the labels and pads below mean the canvas's corners.
    RectTransform::Of(hud).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text& lives = HudLabel("Lives", hud.transform(), {0, 1}, {180, -34}, TextAnchor::MiddleLeft);
    hud.AddComponent<LivesUI>().scoreText = &lives;
    Text& score = HudLabel("Score", hud.transform(), {1, 1}, {-180, -34}, TextAnchor::MiddleRight);
    hud.AddComponent<ScoreUI>().scoreText = &score;
    ControlPad(std::string(ControlButton::kLeftButton), hud.transform(), {0, 0}, {110, 110},
               "mg_arrow_left");
    ControlPad(std::string(ControlButton::kRightButton), hud.transform(), {1, 0}, {-110, 110},
               "mg_arrow_right");
    kit::ActionButton("MiniGamePauseButton", hud.transform(), {0.5f, 1}, {0, -44}, {72, 72}, "",
                      kit::ButtonStyle::Round, "icon_pause", kit::kSmallSize,
                      [] { PausedMenu::Show(); });
}

void BuildGetReady(Scene& scene) {
    GameObject& canvas = kit::ScreenCanvas("Mini Game Get Ready", scene);
    canvas.GetComponent<Canvas>()->sortingOrder = kCanvasOrder + 1;
    GameObject& panel = GameObject::Create("Get Ready Panel", &canvas.transform());
    RectTransform::Of(panel).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& title = kit::Centered("GetReadyTitle", panel.transform(), {0, 230}, {700, 70});
    // The name is read once, while the scene is being built, so MiniGameSettings must already hold
    // it by then.
    kit::Label("GetReadyTitle Text", title.transform(), MiniGameSettings::Instance().gameName,
               kit::kTitleSize * 1.4f, TextAnchor::MiddleCenter, kit::kGoldColor);
    RectTransform& hi = kit::Centered("HiScore", panel.transform(), {0, 170}, {600, 40});
    Text& hiText = kit::Label("HiScore Text", hi.transform(), "", kit::kBodySize);
    RectTransform& count = kit::Centered("CountDown", panel.transform(), {0, 40}, {240, 180});
    Text& countText = kit::Label("CountDown Text", count.transform(), "", 130);
    RectTransform& help = kit::Centered("Instructions", panel.transform(), {0, -150}, {760, 150});
    Image& helpBack = help.gameObject().AddComponent<Image>();
    helpBack.sprite = kit::UISprite("panel");
    // The box is only a backdrop. With raycasts off it does not take presses meant for something
    // under it.
    helpBack.raycastTarget = false;
    help.gameObject().AddComponent<FitInPlayField>();
    // One inset serves both the label and FitHeightToText. If they differed, the box would be
    // sized for other margins than the text is laid out with.
    constexpr float kHelpInset = 16;
    Text& helpText =
        kit::Label("Instructions Text", help.transform(),
                   "Hold the arrows (or Left/Right, A/D) to steer. Your guns fire by themselves.\n"
                   "Shoot rocks, bombs and raiders before they reach you or the ground.\n"
                   "Catch the power-ups. Esc pauses.",
                   kit::kSmallSize, TextAnchor::MiddleCenter, kit::kTextColor, kHelpInset);
    // At a larger text size the lines wrap more: the box grows down to hold them, and the
    // play field's fit above keeps it inside the column.
    FitHeightToText::Add(help, helpText, kHelpInset);

    // The menu sits on the canvas, not on the panel it is given, so switching the panel off leaves
    // the menu component itself active.
    auto& menu = canvas.AddComponent<GetReadyMenu>();
    menu.panel = &panel;
    menu.CountDownText = &countText;
    menu.hiScoreText = &hiText;
    menu.instructions = {&help.gameObject()};
    menu.countDownSFX = AudioClip::LoadAsset("audio/MG Countdown.wav");
}

// The panel's body comes first, then the menu, then the rewards and buttons, because the button
// callbacks need a Ref to an existing menu and the menu needs pointers to the texts.
void BuildGameOver(Scene& scene) {
    GameObject& canvas = kit::ScreenCanvas("Mini Game Over", scene);
    canvas.GetComponent<Canvas>()->sortingOrder = kCanvasOrder + 2;
    GameObject& panelRoot = GameObject::Create("Game Over Screen", &canvas.transform());
    RectTransform::Of(panelRoot).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Made before the panel, so that the panel draws over the veil.
    kit::Veil(panelRoot.transform());
    RectTransform& body =
        kit::Panel("GameOverPanel", panelRoot.transform(), {560, 420}, "Game Over");
    auto& menu = canvas.AddComponent<GameOverMenu>();
    menu.panel = &panelRoot;
    // Each callback below captures this Ref by value and tests it before the call, so a press that
    // finds the menu gone does nothing. A captured C++ reference to the local would dangle once
    // this function returns.
    Ref<GameOverMenu> self = &menu;

    // The two reward rows are 68 units apart (-60 and -128) and 56 high, which leaves a gap of 12
    // between them.
    RectTransform& coinsIcon =
        kit::Element("CoinsIcon", body.transform(), {0.5f, 1}, {-110, -60}, {56, 56});
    kit::Picture(coinsIcon, "icon_coin");
    RectTransform& coins =
        kit::Element("CoinsReward", body.transform(), {0.5f, 1}, {20, -60}, {160, 56});
    menu.coinsRewardText = &kit::Label("CoinsReward Text", coins.transform(), "0",
                                       kit::kHeadingSize, TextAnchor::MiddleLeft, kit::kGoldColor);
    RectTransform& fragIcon =
        kit::Element("FragmentsIcon", body.transform(), {0.5f, 1}, {-110, -128}, {56, 56});
    kit::Picture(fragIcon, "icon_fragment");
    RectTransform& frags =
        kit::Element("FragmentsReward", body.transform(), {0.5f, 1}, {20, -128}, {160, 56});
    menu.fragmentsRewardText = &kit::Label("FragmentsReward Text", frags.transform(), "0",
                                           kit::kHeadingSize, TextAnchor::MiddleLeft);

    // Only this button is stored in the menu, so GameOverMenu can reach it directly. Play Again
    // and Exit are connected through their callbacks alone.
    menu.continueButton = &kit::ActionButton("ContinueButton", body.transform(), {0.5f, 0},
                                             {0, 176}, {380, 62}, "Continue (video)",
                                             kit::ButtonStyle::Normal, "", kit::kBodySize, [self] {
                                                 if (self) {
                                                     self->Continue();
                                                 }
                                             });
    kit::ActionButton("PlayAgainButton", body.transform(), {0.5f, 0}, {0, 104}, {380, 62},
                      "Play Again", kit::ButtonStyle::Gold, "", kit::kBodySize, [self] {
                          if (self) {
                              self->PlayAgain();
                          }
                      });
    kit::ActionButton("ExitButton", body.transform(), {0.5f, 0}, {0, 34}, {380, 56}, "Exit",
                      kit::ButtonStyle::Normal, "", kit::kBodySize, [self] {
                          if (self) {
                              self->Exit();
                          }
                      });
}

// PausedMenu is handed no panel, unlike the other two menus: the veil and the body hang straight
// from its canvas. The canvas takes the top order of the mini-game, 43, so it covers the game-over
// screen at 42 as well. A new canvas in between means raising that constant in the header.
void BuildPaused(Scene& scene) {
    GameObject& canvas = kit::ScreenCanvas("Mini Game Paused", scene);
    canvas.GetComponent<Canvas>()->sortingOrder = kMiniGameTopCanvasOrder;
    kit::Veil(canvas.transform());
    RectTransform& body = kit::Panel("PausedPanel", canvas.transform(), {460, 300}, "Paused");
    auto& menu = canvas.AddComponent<PausedMenu>();
    Ref<PausedMenu> self = &menu;
    kit::ActionButton("ResumeButton", body.transform(), {0.5f, 0}, {0, 130}, {340, 62}, "Resume",
                      kit::ButtonStyle::Gold, "", kit::kBodySize, [self] {
                          if (self) {
                              self->Hide();
                          }
                      });
    kit::ActionButton("MainMenuButton", body.transform(), {0.5f, 0}, {0, 50}, {340, 62},
                      "Main Menu", kit::ButtonStyle::Normal, "", kit::kBodySize, [self] {
                          if (self) {
                              self->MainMenu();
                          }
                      });
}

}  // namespace

// The sorting orders decide what covers what, so the order of these calls does not affect
// layering. MiniGameKeys lives on the HUD's canvas, apart from the menus' canvases.
void BuildMiniGameInterface(Scene& scene) {
    GameObject& canvas = kit::ScreenCanvas("Mini Game UI", scene);
    canvas.GetComponent<Canvas>()->sortingOrder = kCanvasOrder;
    BuildHud(canvas.transform());
    canvas.AddComponent<MiniGameKeys>();
    BuildGetReady(scene);
    BuildGameOver(scene);
    BuildPaused(scene);
}
