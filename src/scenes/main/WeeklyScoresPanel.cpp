// Layout of the weekly leaders panel. Sizes are canvas units (see MenuScreens.cpp): the panel
// is 560 × 190, beside the menu's column in a landscape window and below the Exit button in an
// upright one, shrunk where the room is smaller.

#include "scenes/main/WeeklyScoresPanel.h"

#include <functional>
#include <string>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/canvas/ToggleGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "scenes/main/MenuPlacement.h"
#include "scenes/main/UiKit.h"
#include "services/WeeklyTopScoreUI.h"

namespace {

using namespace weekly_panel;
using Brisko::GPG::WeeklyTopScoreUI;

constexpr Vector2 kPanelSize{560, 190};
constexpr float kTabWidth = 132;
constexpr float kBoardTextSize = 28;
constexpr float kNameTextSize = 28;
constexpr float kScoreTextSize = 26;

Text& Line(const std::string& name, Transform& parent, float top, float size, const Color& color) {
    RectTransform& rect = kit::Element(name, parent, {0, 1}, {124, top}, {348, 36});
    Text& text =
        kit::Label(name + " Text", rect.transform(), "", size, TextAnchor::MiddleLeft, color);
    text.wrap = false;
    return text;
}

}  // namespace

void BuildWeeklyScoresPanel(Transform& screen) {
    RectTransform& panel = kit::Element(kPanel, screen, {0.5f, 0}, {0, 0}, kPanelSize);
    // Below the Exit button in an upright window, above the bottom row of buttons (130 high,
    // 150 up).
    panel.gameObject().AddComponent<SidePanelPlacement>().bottom = 290;
    Image& frame = panel.gameObject().AddComponent<Image>();
    frame.sprite = kit::UISprite("panel");
    frame.type = ImageType::Sliced;
    // Invisible and untouchable until the player signs in.
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    Transform& body = kit::Filling("WeeklyScoresBody", panel.transform(), 16).transform();

    RectTransform& tabs = kit::Element("WeeklyTabs", body, {0.5f, 1}, {0, 0}, {4 * kTabWidth, 40});
    ToggleGroup& toggles = tabs.gameObject().AddComponent<ToggleGroup>();

    RectTransform& pictureRect = kit::Element("WeeklyPicture", body, {0, 1}, {4, -48}, {104, 104});
    Image& picture = pictureRect.gameObject().AddComponent<Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    Text& board = Line("WeeklyBoard", body, -46, kBoardTextSize, kit::kGoldColor);
    board.fontStyle = FontStyle::Bold;
    Text& name = Line("WeeklyName", body, -84, kNameTextSize, kit::kTextColor);
    Text& score = Line("WeeklyScore", body, -120, kScoreTextSize, kit::kTextDimColor);

    RectTransform& spinnerRect = kit::Element(kSpinner, body, {1, 1}, {-4, -52}, {48, 48});
    // It turns about its centre, not the corner it is placed by, so it stays where it is.
    spinnerRect.SetLayout({1, 1}, {1, 1}, {0.5f, 0.5f}, {-28, -76}, {48, 48});
    kit::Picture(spinnerRect, "icon_signing_in");

    // Set up before it wakes: the panel shows its waiting message when it is created.
    const bool wasActive = panel.gameObject().activeSelf();
    panel.gameObject().SetActive(false);
    WeeklyTopScoreUI& ui = panel.gameObject().AddComponent<WeeklyTopScoreUI>();
    ui.uiElements.profileImage = &picture;
    ui.uiElements.leaderboardNameText = &board;
    ui.uiElements.profileNameText = &name;
    ui.uiElements.scoreText = &score;
    ui.emptyProfileImage = kit::UISprite("icon_trophy");
    ui.spinner = &spinnerRect.gameObject();
    ui.toggleGroup = &toggles;
    Ref<WeeklyTopScoreUI> ref(&ui);

    struct Tab {
        const char* name;
        const char* caption;
        void (WeeklyTopScoreUI::*select)(bool);
    };
    const Tab kTabs[] = {{kAllTab, "All", &WeeklyTopScoreUI::DisplayAllScores},
                         {kCubeTab, "Cube", &WeeklyTopScoreUI::DisplayCubeScores},
                         {kSphereTab, "Sphere", &WeeklyTopScoreUI::DisplaySphereScores},
                         {kMiscTab, "Other", &WeeklyTopScoreUI::DisplayMiscScores}};
    float x = 0;
    for (const Tab& tab : kTabs) {
        RectTransform& rect =
            kit::Element(tab.name, tabs.transform(), {0, 0.5f}, {x, 0}, {kTabWidth - 8, 36});
        Toggle& toggle = kit::MakeToggle(tab.name, rect, tab.caption, &toggles);
        if (Text* caption = toggle.gameObject().GetComponentInChildren<Text>(true)) {
            caption->wrap = false;
            kit::FitLine(*caption, kit::kSmallSize);
        }
        // The scheduler starts on every board: the first tab is on from the start.
        toggle.SetIsOnWithoutNotify(tab.name == kAllTab);
        toggle.onValueChanged.Subscribe([ref, select = tab.select](bool on) {
            if (ref) {
                (ref.Get()->*select)(on);
            }
        });
        x += kTabWidth;
    }
    panel.gameObject().SetActive(wasActive);
}
