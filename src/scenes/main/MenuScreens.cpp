// Layout of the menu screens. Sizes are canvas units: the scaler makes a landscape window
// about 2300 × 1300 units and an upright phone about 800 × 1420, so every window is at most
// 780 units wide and 1000 high, and the main menu keeps to a central column.

#include "scenes/main/MenuScreens.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameType.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/canvas/ToggleGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "scenes/main/FitInCanvas.h"
#include "scenes/main/UiKit.h"
#include "ui/StringExtensions.h"
#include "ui/TextSizeStretch.h"
#include "ui/UIButton.h"
#include "ui/VersionText.h"
#include "ui/menu/ChooseGameWindow.h"
#include "ui/menu/GameMenuUI.h"
#include "ui/menu/GameOptionsWindow.h"
#include "ui/menu/InstructionsButton.h"
#include "ui/menu/InstructionsWindow.h"
#include "ui/menu/MainMenuUI.h"
#include "ui/menu/PairsLeftText.h"
#include "ui/menu/ResumeGameButton.h"
#include "ui/menu/ShowSettingsButton.h"
#include "ui/menu/StartGameButton.h"

namespace {

// Captions read at a comfortable size on every window shape (the kit's default suits the
// smaller reference canvas).
constexpr float kCaptionSize = 38;
// Used for Play alone; the other captions set in this file's buttons keep kCaptionSize or the
// kit's own size.
constexpr float kMainCaptionSize = 46;
constexpr float kTitleFontSize = 150;
constexpr float kWindowTextSize = 32;
// The section captions and the hint of the options window use this size as well, so a change here
// shows outside the HUD.
constexpr float kHudLabelSize = 26;
constexpr float kHudValueSize = 48;

/// The order of the mode buttons: the plain game first, then the timed ones, then the variants.
constexpr std::array<const char*, 7> kModeOrder{
    "Standard", "Giant", "LimitedTime", "SpeedCube", "CubeBuilder", "MatchIt", "PictureSearch"};

// Gives null both when there is no such child and when the child has no Text, so callers must test
// the result.
Text* ChildText(Transform& parent, const std::string& name) {
    Transform* child = parent.Find(name);
    return child != nullptr ? child->gameObject().GetComponent<Text>() : nullptr;
}

/// A button that plays the click sound and runs `action` when pressed.
Button& ActionButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                     Vector2 size, const std::string& caption, kit::ButtonStyle style,
                     const std::string& icon, std::function<void()> action) {
    // Forwards to the kit's button with this file's caption size. The action arrives by value and
    // is moved on, so whatever it captured is not copied again.
    return kit::ActionButton(name, parent, anchor, position, size, caption, style, icon,
                             kCaptionSize, std::move(action));
}

/// A caption above a value, both filling `rect`; returns the value text.
Text& LabelledValue(const std::string& name, RectTransform& rect, const std::string& caption) {
    // Both heights are taken from the rect as it stands now, so it must have its size before this
    // is called. In a HUD row 96 high the caption gets 34 and the value the other 62.
    RectTransform& top = kit::Element(name + " Caption", rect.transform(), {0.5f, 1}, {0, 0},
                                      {rect.rect().width, 34});
    kit::Label(name + " Caption Text", top.transform(), caption, kHudLabelSize,
               TextAnchor::MiddleLeft, kit::kTextDimColor);
    RectTransform& bottom = kit::Element(name + " Value", rect.transform(), {0.5f, 0}, {0, 0},
                                         {rect.rect().width, rect.rect().height - 34});
    Text& value = kit::Label(name + " Value Text", bottom.transform(), "0", kHudValueSize,
                             TextAnchor::MiddleLeft, kit::kTextColor);
    value.fontStyle = FontStyle::Bold;
    // A long score or time stays on one line instead of breaking inside its box.
    value.wrap = false;
    // The two halves are registered here, the row in HudRow and the panel in HudPanel, so the
    // boxes around the text can grow together with it.
    TextSizeStretch::Add(top);
    TextSizeStretch::Add(bottom);
    return value;
}

// Lays out the first screen: the title hangs from the top, the main buttons stand about the centre
// and the extra row sits along the bottom. Actions that need the menu hold a Ref to it and test it
// before use, because a button's action must do nothing once the menu is gone.
void BuildMainMenu(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("MainMenuUI", scene);
    MainMenuUI& menu = root.AddComponent<MainMenuUI>();
    Transform& screen = root.transform();
    Ref<MainMenuUI> ref(&menu);

    // Starts 170 below the top and is 220 high, so it ends at 390, just above the tagline at 395.
    // Moving or enlarging one means moving the other.
    RectTransform& title = kit::Element("GameTitle", screen, {0.5f, 1}, {0, -170}, {720, 220});
    Text& name = kit::Label("GameTitle Text", title.transform(), "Lustrane", kTitleFontSize,
                            TextAnchor::MiddleCenter, kit::kGoldColor);
    name.fontStyle = FontStyle::Bold;
    name.wrap = false;
    kit::FitLine(name, kit::kTitleSize);
    RectTransform& tagline = kit::Element("GameTagline", screen, {0.5f, 1}, {0, -395}, {760, 60});
    // A window narrower than the title or the tagline shrinks them, keeping the edges clear.
    title.gameObject().AddComponent<FitInCanvas>().margin = menu_screens::kMainMenuRowMargin;
    tagline.gameObject().AddComponent<FitInCanvas>().margin = menu_screens::kMainMenuRowMargin;
    kit::Label("GameTagline Text", tagline.transform(), "Match the cubes. Collect the designs.",
               kWindowTextSize, TextAnchor::MiddleCenter, kit::kTextDimColor);

    // Play reaches from 85 above the centre to 45 below it. Resume starts at 108 and Exit at -88,
    // so the column keeps clear gaps whether Resume shows or not.
    Button& play = ActionButton("PlayButton", screen, {0.5f, 0.5f}, {0, 20}, {480, 130}, "Play",
                                kit::ButtonStyle::Gold, "icon_play", [ref] {
                                    if (ref) {
                                        ref->ShowChooseGameWindow();
                                    }
                                });
    kit::SetCaptionSize(play, kMainCaptionSize);
    // Above Play, only while a saved game is stored.
    Button& resume = ActionButton(menu_screens::kMainMenuResumeButton, screen, {0.5f, 0.5f},
                                  {0, 150}, {380, 84}, "Resume", kit::ButtonStyle::Normal,
                                  "icon_play", [] { ResumeGameButton::ResumeSavedGame(); });
    // The component goes on the root and not on the button it is given, so it stays active while
    // that button is hidden.
    root.AddComponent<ResumeGameButton>().button = &resume.gameObject();
    // Centred at -140 and 104 high, this button ends 192 below the centre.
    // SidePanelPlacement::columnBottom holds the same number, so the two must change together or a
    // side panel in an upright window may run into the column.
    ActionButton(menu_screens::kMainMenuExitButton, screen, {0.5f, 0.5f}, {0, -140}, {400, 104},
                 "Exit", kit::ButtonStyle::Normal, "", [ref] {
                     if (ref) {
                         ref->ExitGame();
                     }
                 });

    // No action is passed here; the press is left to the ShowSettingsButton component added below.
    Button& settings = kit::MakeButton("SettingsButton", screen, {1, 1}, {-40, -40}, {120, 120}, "",
                                       kit::ButtonStyle::Round, "icon_settings");
    settings.gameObject().AddComponent<ShowSettingsButton>();

    // Later screens put their buttons here (see menu_screens::kMainMenuExtraRow). A window
    // narrower than the row shrinks it, so its outer captions keep clear of the edges.
    RectTransform& row =
        kit::Element(menu_screens::kMainMenuExtraRow, screen, {0.5f, 0}, {0, 150}, {760, 130});
    row.gameObject().AddComponent<FitInCanvas>().margin = menu_screens::kMainMenuRowMargin;

    // Read once, while the menu is being built. Switching the flag on later adds no button until
    // the scene is built again.
    if (MainMenuUI::developerActionsEnabled) {
        ActionButton("TestButton", screen, {0, 0}, {30, 30}, {84, 84}, "", kit::ButtonStyle::Round,
                     "icon_coin", [ref] {
                         if (ref) {
                             ref->TestButtonClicked();
                         }
                     });
    }

    RectTransform& version = kit::Element("VersionText", screen, {1, 0}, {-30, 24}, {420, 40});
    // Made empty, since its wording is left to the VersionText component.
    Text& versionText =
        kit::Label("VersionText Text", version.transform(), "", kit::kSmallSize * 1.3f,
                   TextAnchor::MiddleRight, kit::kTextDimColor);
    versionText.gameObject().AddComponent<VersionText>();
}

// Sizes the panel from the number of modes, then fills it with one start button per mode, two to a
// row, and a Cancel button at the foot. A new game type therefore needs no change here, though
// each extra row makes the panel 132 higher.
void BuildChooseGameWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("ChooseGameWindow", scene);
    ChooseGameWindow& window = root.AddComponent<ChooseGameWindow>();
    Ref<ChooseGameWindow> ref(&window);
    kit::Veil(root.transform());

    std::vector<std::shared_ptr<GameType>> modes = ModesInOrder();
    constexpr float kRowHeight = 110;
    constexpr float kRowGap = 22;
    // Rounds up, so an odd mode still gets its row: 7 modes make (7 + 1) / 2 = 4 rows.
    int rows = static_cast<int>((modes.size() + 1) / 2);
    // Four rows give 4 × 110 + 3 × 22 = 506. The max keeps the gap count at zero when there are no
    // modes, where it would otherwise be -1.
    float gridHeight =
        static_cast<float>(rows) * kRowHeight + static_cast<float>(std::max(rows - 1, 0)) * kRowGap;
    // The 280 has to hold the panel's title, the 20 above the first row, and the Cancel button's
    // 96 with the 10 under it. With four rows the panel is 786 high.
    float panelHeight = gridHeight + 280;
    RectTransform& body =
        kit::Panel("ChooseGamePanel", root.transform(), {780, panelHeight}, "Choose a Game");

    for (size_t i = 0; i < modes.size(); ++i) {
        const std::shared_ptr<GameType>& mode = modes[i];
        int row = static_cast<int>(i / 2);
        // True only for the last mode when it has no neighbour. With 7 modes that is index 6,
        // which goes to the middle of row 3 at y = -20 - 3 × 132 = -416.
        bool alone = i + 1 == modes.size() && i % 2 == 0;
        // Buttons 344 wide at 182 either side of the centre leave 20 between them and reach 354
        // outwards, within the 390 that half the panel offers.
        float x = alone ? 0 : (i % 2 == 0 ? -182.0f : 182.0f);
        float y = -20 - static_cast<float>(row) * (kRowHeight + kRowGap);
        // The name is built from the asset name, so LimitedTime gets "StartGame_LimitedTime".
        // Renaming an asset renames its button as well.
        std::string buttonName = "StartGame_" + mode->assetName;
        Button& button =
            kit::MakeButton(buttonName, body.transform(), {0.5f, 1}, {x, y}, {344, kRowHeight},
                            StringExtensions::SplitCamelCase(mode->assetName));
        kit::SetCaptionSize(button, kCaptionSize);
        // The mode is set after AddComponent returns, so anything the component runs while it is
        // being added does not see it yet.
        button.gameObject().AddComponent<StartGameButton>().gameType = mode;
    }

    ActionButton("ChooseGameCancelButton", body.transform(), {0.5f, 0}, {0, 10}, {320, 96},
                 "Cancel", kit::ButtonStyle::Normal, "icon_close", [ref] {
                     if (ref) {
                         ref->CancelButtonClicked();
                     }
                 });
}

// Makes one toggle of the options window. Toggles given the same group exclude each other; a null
// group leaves the toggle independent.
Toggle& OptionToggle(const std::string& name, Transform& parent, Vector2 position, float width,
                     const std::string& caption, ToggleGroup* group) {
    RectTransform& rect = kit::Element(name, parent, {0.5f, 1}, position, {width, 64});
    Toggle& toggle = kit::MakeToggle(name, rect, caption, group);
    // Relies on the kit naming the label after the toggle with " Text" added. If no such child is
    // found, the label simply keeps the kit's size.
    if (Text* label = ChildText(rect.transform(), name + " Text")) {
        label->fontSize = kWindowTextSize;
    }
    return toggle;
}

// Builds the options asked for before a game and hands the window Refs to the controls it works
// with. Both buttons end in the same Close call, where the flag tells Play (true) from Cancel
// (false).
void BuildGameOptionsWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("GameOptionsWindow", scene);
    GameOptionsWindow& window = root.AddComponent<GameOptionsWindow>();
    Ref<GameOptionsWindow> ref(&window);
    kit::Veil(root.transform());
    RectTransform& body = kit::Panel("GameOptionsPanel", root.transform(), {720, 660},
                                     GameOptionsWindow::kDefaultTitle);
    window.titleText = kit::PanelTitle(body);
    Transform& parent = body.transform();

    RectTransform& shapeCaption =
        kit::Element("ShapeCaption", parent, {0.5f, 1}, {0, -6}, {640, 56});
    kit::Label("ShapeCaption Text", shapeCaption.transform(), "Shape", kHudLabelSize,
               TextAnchor::MiddleLeft, kit::kTextDimColor);
    // Made before the shape toggles because they are given its address as they are created.
    ToggleGroup& group = body.gameObject().AddComponent<ToggleGroup>();
    window.toggleGroup = Ref<ToggleGroup>(&group);
    // At 165 either side and 300 wide, the pair leaves 30 in the middle and spans 630, just inside
    // the 640 of the caption above.
    Toggle& cube = OptionToggle("OptionsCubeToggle", parent, {-165, -68}, 300, "Cube", &group);
    Toggle& sphere = OptionToggle("OptionsSphereToggle", parent, {165, -68}, 300, "Sphere", &group);
    // The shape pair starts with Cube chosen. It is set without notifying, as the window's own
    // toggle fields are not filled in until further down.
    cube.SetIsOnWithoutNotify(true);

    RectTransform& rotationCaption =
        kit::Element("RotationCaption", parent, {0.5f, 1}, {0, -160}, {640, 56});
    kit::Label("RotationCaption Text", rotationCaption.transform(), "Rotation", kHudLabelSize,
               TextAnchor::MiddleLeft, kit::kTextDimColor);
    // Has no group, so turning it on or off leaves the chosen shape alone.
    Toggle& fixed =
        OptionToggle("OptionsFixedToggle", parent, {0, -222}, 640, "Fixed rotation", nullptr);
    // Room for the hint's two lines at the largest text size.
    RectTransform& fixedHint = kit::Element("FixedHint", parent, {0.5f, 1}, {0, -296}, {640, 110});
    kit::Label("FixedHint Text", fixedHint.transform(),
               "A fixed block does not turn; the zoom still works.", kHudLabelSize,
               TextAnchor::MiddleLeft, kit::kTextDimColor);

    window.cubeToggle = Ref<Toggle>(&cube);
    window.sphereToggle = Ref<Toggle>(&sphere);
    window.fixedToggle = Ref<Toggle>(&fixed);

    ActionButton("OptionsCancelButton", parent, {0.5f, 0}, {-160, 10}, {290, 100}, "Cancel",
                 kit::ButtonStyle::Normal, "", [ref] {
                     if (ref) {
                         ref->Close(false);
                     }
                 });
    ActionButton("OptionsPlayButton", parent, {0.5f, 0}, {160, 10}, {290, 100}, "Play",
                 kit::ButtonStyle::Gold, "icon_play", [ref] {
                     if (ref) {
                         ref->Close(true);
                     }
                 });
}

/// The line at the foot of each HUD panel that counts the pairs left.
constexpr float kPairsLeftHeight = 44;

/// A framed box at the top left of the in-game menu, `rows` values high, with the pairs-left
/// line under the values.
RectTransform& HudPanel(const std::string& name, Transform& screen, int rows) {
    // Two rows give 36 + 200 + 44 = 280 and three give 380. The 100 per row must match the step in
    // HudRow, or the rows run into the pairs-left line.
    float height = 36 + static_cast<float>(rows) * 100 + kPairsLeftHeight;
    RectTransform& panel = kit::Element(name, screen, {0, 1}, {28, -28}, {400, height});
    panel.gameObject().AddComponent<Image>().sprite = kit::UISprite("panel");
    RectTransform& pairs = kit::Element(name + " PairsLeft", panel.transform(), {0.5f, 0}, {0, 16},
                                        {340, kPairsLeftHeight});
    // Zero is only the starting text; the count is left to the PairsLeftText component.
    Text& pairsText =
        kit::Label(name + " PairsLeft Text", pairs.transform(), PairsLeftText::Format(0),
                   kHudLabelSize, TextAnchor::MiddleLeft, kit::kTextDimColor);
    pairsText.gameObject().AddComponent<PairsLeftText>();
    // A larger text size makes the whole panel taller, rows and all, rather than shrinking
    // its captions back to their boxes.
    TextSizeStretch::Add(panel);
    TextSizeStretch::Add(pairs);
    return panel;
}

/// One caption-and-value row of a HUD panel.
Text& HudRow(const std::string& name, RectTransform& panel, int row, const std::string& caption) {
    // Rows count from 0 and must stay below the number given to HudPanel. Row 2 starts 18 + 200 =
    // 218 down, and a box of 96 in a step of 100 leaves 4 between rows.
    RectTransform& rect = kit::Element(name, panel.transform(), {0.5f, 1},
                                       {0, -18 - static_cast<float>(row) * 100}, {340, 96});
    Text& value = LabelledValue(name, rect, caption);
    TextSizeStretch::Add(rect);
    return value;
}

// Makes the in-game menu with its two HUD panels, one for points and one for clocks, and gives
// GameMenuUI the texts to fill and the panels that belong to each kind of game. BuildMainScene
// then reaches this menu through GameMenuUI::Instance to add the rest of the HUD, so it has to be
// built first.
void BuildGameMenu(Scene& scene) {
    GameObject& root = kit::ScreenCanvas(menu_screens::kGameMenuRoot, scene);
    GameMenuUI& menu = root.AddComponent<GameMenuUI>();
    Transform& screen = root.transform();

    // Points modes: the score and the record.
    RectTransform& points = HudPanel("PointsGameUIParts", screen, 2);
    menu.scoreText = Ref<Text>(&HudRow("Score", points, 0, "Score"));
    Text& hiScore = HudRow("HiScore", points, 1, "High Score");
    hiScore.color = kit::kGoldColor;
    menu.hiScoreText = Ref<Text>(&hiScore);
    menu.pointsGameUIParts.emplace_back(&points.gameObject());

    // Both timed kinds share one clock panel: time taken, best time and time left.
    RectTransform& clocks = HudPanel("TimedGameUIParts", screen, 3);
    menu.elapsedTimeTexts.emplace_back(&HudRow("ElapsedTime", clocks, 0, "Time"));
    Text& best = HudRow("BestTime", clocks, 1, "Best Time");
    best.color = kit::kGoldColor;
    menu.bestTimeTexts.emplace_back(&best);
    Text& remaining = HudRow("RemainingTime", clocks, 2, "Time Left");
    remaining.color = kit::kGoodColor;
    menu.remainingTimeText = Ref<Text>(&remaining);
    menu.timedGameUIParts.emplace_back(&clocks.gameObject());
    // The same object is in both lists, so code that shows one list and then hides the other would
    // hide the clocks it has just shown.
    menu.speedGameUIParts.emplace_back(&clocks.gameObject());
    // Both panels sit in the same corner and would cover each other, so one starts switched off.
    clocks.gameObject().SetActive(false);

    // The top-right corner (160 × 130) is the pause button's; this sits right beside it, so
    // an upright window still has room for the HUD panel on the left.
    Button& instructions = kit::MakeButton("InstructionsButton", screen, {1, 1}, {-160, -20},
                                           {100, 100}, "", kit::ButtonStyle::Round, "icon_info");
    instructions.gameObject().AddComponent<InstructionsButton>();
}

// Builds one window whose game name and text are replaced for the mode in question, which is why
// both labels are handed over as Refs and start without real content.
void BuildInstructionsWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("InstructionsWindow", scene);
    InstructionsWindow& window = root.AddComponent<InstructionsWindow>();
    Ref<InstructionsWindow> ref(&window);
    kit::Veil(root.transform());
    // The kit returns the body inside the frame, so the frame to be resized is reached as the
    // body's parent.
    RectTransform& body =
        kit::Panel("InstructionsPanel", root.transform(), {780, 1000}, "Instructions");
    // The panel shrinks to the text shown; 1000 high is what the longest text may take.
    window.panel = &RectTransform::Of(body.transform().parent()->gameObject());
    Transform& parent = body.transform();

    RectTransform& gameName =
        kit::Element("InstructionsGameName", parent, {0.5f, 1}, {0, -6}, {700, 56});
    Text& nameText =
        kit::Label("InstructionsGameName Text", gameName.transform(),
                   "Game: ", kit::kHeadingSize * 1.2f, TextAnchor::MiddleCenter, kit::kGoldColor);
    nameText.fontStyle = FontStyle::Bold;
    nameText.wrap = false;
    window.gameNameText = Ref<Text>(&nameText);

    // Starts 80 down and is 690 high, so it ends at 770. The Close button needs another 110 at the
    // foot, which means the body must offer 880 of the panel's 1000.
    RectTransform& textBox =
        kit::Element("InstructionsText", parent, {0.5f, 1}, {0, -80}, {690, 690});
    Text& text = kit::Label("InstructionsText Text", textBox.transform(), "", kWindowTextSize,
                            TextAnchor::UpperLeft, kit::kTextColor);
    text.lineSpacing = 1.1f;
    window.instructionsText = Ref<Text>(&text);
    // The window is told the same size that the label was made with, so the two must change
    // together.
    window.instructionsFontSize = kWindowTextSize;

    ActionButton("InstructionsCloseButton", parent, {0.5f, 0}, {0, 10}, {320, 100}, "Close",
                 kit::ButtonStyle::Gold, "", [ref] {
                     if (ref) {
                         ref->Close();
                     }
                 });
}

}  // namespace

// Sorts a local list of the loaded modes into the order of kModeOrder. The list decides only the
// order: a mode missing from it still gets a button, after the listed ones.
std::vector<std::shared_ptr<GameType>> ModesInOrder() {
    std::vector<std::shared_ptr<GameType>> modes = GameType::LoadAll();
    auto rank = [](const std::shared_ptr<GameType>& mode) {
        auto found = std::find(kModeOrder.begin(), kModeOrder.end(), mode->assetName);
        // The rank is the position in kModeOrder, so Standard is 0 and Giant is 1. For an unlisted
        // name find returns the end, which gives 7 and sorts it last.
        return static_cast<int>(found - kModeOrder.begin());
    };
    // The sort is stable so that several unlisted modes, which share rank 7, keep the order they
    // were loaded in.
    std::stable_sort(modes.begin(), modes.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return modes;
}

// Each builder makes its own canvas and uses nothing from the others. Callers do depend on the
// whole set: BuildMainMenuRow finds the extra row by name and logs an error if this has not run
// before it.
void BuildMenuScreens(Scene& scene) {
    BuildMainMenu(scene);
    BuildChooseGameWindow(scene);
    BuildGameOptionsWindow(scene);
    BuildGameMenu(scene);
    BuildInstructionsWindow(scene);
}
