// Layout of the service's screens. Sizes are canvas units (see MenuScreens.cpp): each window
// keeps to 740 × 980 units so it fits a landscape window and an upright phone alike.

#include "scenes/main/PlayGamesOverlays.h"

#include <functional>
#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/canvas/ToggleGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "scenes/main/MenuScreens.h"
#include "scenes/main/UiKit.h"
#include "services/AchievementToast.h"
#include "services/AchievementsWindow.h"
#include "services/LeaderboardsWindow.h"
#include "services/ShowAchievementsButton.h"
#include "services/ShowLeaderboardsButton.h"

namespace {

using namespace playgames_overlays;
using Brisko::GPG::AchievementsWindow;
using Brisko::GPG::LeaderboardsWindow;

constexpr Vector2 kWindowSize{740, 980};
constexpr float kCaptionSize = 32;
constexpr float kRowTextSize = 28;
// Distance between the tops of neighbouring score rows; the rows are 8 units shorter, which leaves
// the gap.
constexpr float kRowHeight = 96;
// The lists stop above the page row (its buttons stand 112 to 208 units above the body's
// bottom, over the 100-unit close button): the body is 898 units tall.
constexpr float kPageRowBottom = 112;
// The body leaves 898 - 208 = 690 units above the page row. At this pitch seven list buttons fit,
// the seventh ending at 8 + 6 × 96 + 86 = 670; an eighth would end at 766. Check this before
// raising the number of boards per page.
constexpr float kListPitch = 96;
// Six achievement rows fit in the same 690 units: the sixth ends at 8 + 5 × 112 + 104 = 672.
constexpr float kAchievementPitch = 112;

/// A button that clicks and runs `action`.
Button& Action(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
               Vector2 size, const std::string& caption, kit::ButtonStyle style,
               const std::string& icon, std::function<void()> action) {
    return kit::ActionButton(name, parent, anchor, position, size, caption, style, icon,
                             kCaptionSize, std::move(action));
}

/// A label on its own element of `parent`.
Text& TextAt(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
             Vector2 size, float fontSize, TextAnchor alignment, const Color& color) {
    RectTransform& rect = kit::Element(name, parent, anchor, position, size);
    Text& text = kit::Label(name + " Text", rect.transform(), "", fontSize, alignment, color);
    // Texts made here stay on one line; a text that should break over several lines has to use
    // kit::Label directly, as the achievement descriptions do.
    text.wrap = false;
    return text;
}

/// A round caption button of the main menu's row.
void RowButton(const std::string& name, Transform& row, float x, const std::string& icon,
               const std::string& caption, bool achievements) {
    // The button gets an empty caption because its words stand below it as a separate label. The
    // button reaches down to 12 - 52 = -40 and the caption's top is at -58 + 14 = -44, which
    // leaves 4 units between them.
    Button& button = kit::MakeButton(name, row, {0.5f, 0.5f}, {x, 12}, {104, 104}, "",
                                     kit::ButtonStyle::Round, icon);
    // The flag chooses just the component attached to the button; the layout is the same for both.
    if (achievements) {
        button.gameObject().AddComponent<Brisko::GPG::ShowAchievementsButton>();
    } else {
        button.gameObject().AddComponent<Brisko::GPG::ShowLeaderboardsButton>();
    }
    RectTransform& label = kit::Element(name + " Caption", row, {0.5f, 0.5f}, {x, -58},
                                        {menu_screens::kMainMenuCaptionWidth, 28});
    kit::Label(name + " Caption Text", label.transform(), caption, kit::kSmallSize,
               TextAnchor::MiddleCenter, kit::kTextDimColor);
}

/// Previous page, "n / m", next page along the bottom of `body`, above its close button.
void PageRow(Transform& body, const std::string& previous, const std::string& next,
             Ref<Button>& previousOut, Ref<Button>& nextOut, Ref<Text>& pageOut,
             std::function<void(int)> turn) {
    // Both buttons share one callback, which receives the step: -1 for back, 1 for forward. The
    // created pieces are written straight into the caller's fields through the reference
    // parameters.
    previousOut = &Action(previous, body, {0.5f, 0}, {-200, kPageRowBottom}, {96, 96}, "",
                          kit::ButtonStyle::Round, "icon_arrow_left", [turn] { turn(-1); });
    nextOut = &Action(next, body, {0.5f, 0}, {200, kPageRowBottom}, {96, 96}, "",
                      kit::ButtonStyle::Round, "icon_arrow_right", [turn] { turn(1); });
    // The name is built from the previous button's name, so the two windows get differently named
    // page texts. The text spans 120 units to either side of the middle and the buttons begin at
    // 152, so they do not touch.
    pageOut = &TextAt(previous + "PageText", body, {0.5f, 0}, {0, kPageRowBottom}, {240, 96},
                      kit::kBodySize, TextAnchor::MiddleCenter, kit::kTextDimColor);
}

// One window with two pages that fill the same body: the list of boards, shown first, and a single
// board, which starts hidden. The rows and buttons are a fixed set made once here and handed to
// LeaderboardsWindow through its fields, so the component works on these objects instead of
// building its own.
void BuildLeaderboardsWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("LeaderboardsWindow", scene);
    kit::Veil(root.transform());
    Transform& body =
        kit::Panel("LeaderboardsPanel", root.transform(), kWindowSize, "Leaderboards").transform();
    // The root is switched off while the component is added and wired, and gets its earlier state
    // back at the end. Anything the component runs on activation then finds its references set, so
    // new fields should be filled before that last step.
    const bool wasActive = root.activeSelf();
    root.SetActive(false);
    LeaderboardsWindow& window = root.AddComponent<LeaderboardsWindow>();
    // The boards of the modes come in the order of the mode buttons.
    window.modes = ModesInOrder();
    // The click handlers outlive this function, so they capture this Ref by value and test it
    // before calling the window.
    Ref<LeaderboardsWindow> ref(&window);

    // The list of every board.
    RectTransform& list = kit::Filling("LeaderboardList", body);
    window.listPage = &list.gameObject();
    for (int i = 0; i < LeaderboardsWindow::kBoardsPerPage; ++i) {
        const std::string name = kListButtonPrefix + std::to_string(i);
        Button& button = Action(
            name, list.transform(), {0.5f, 1}, {0, -8 - kListPitch * static_cast<float>(i)},
            {640, kListPitch - 10}, " ", kit::ButtonStyle::Normal, "icon_leaderboard", [ref, i] {
                // The number passed on is the button's slot on the visible page, counted from 0,
                // not a position in the whole list of boards.
                if (ref) {
                    ref->OpenListed(i);
                }
            });
        // The caption starts right of the icon, so a long name shrinks before it reaches it.
        Text* caption = button.gameObject().GetComponentInChildren<Text>(true);
        // A button without a text child still adds a null entry to the labels below, which keeps
        // boardLabels and boardButtons matched index by index.
        if (caption != nullptr) {
            constexpr float kIconEnd = (kListPitch - 10) * 0.86f + 8;
            constexpr float kRightMargin = 16;
            // The caption stretches with the button, less a margin on either side. With 86-unit
            // buttons the icon ends at 86 × 0.86 + 8 = 81.96, so on a 640-unit button the caption
            // runs from 81.96 to 640 - 16 = 624. The shift by half the difference of the margins,
            // 32.98, makes up for their being unequal.
            caption->rectTransform().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f},
                                               {(kIconEnd - kRightMargin) * 0.5f, 0},
                                               {-kIconEnd - kRightMargin, -20});
        }
        window.boardButtons.emplace_back(&button);
        window.boardLabels.emplace_back(caption);
    }
    // The page row is a child of the list, not of the body, so it disappears with the list when
    // that page is switched off.
    PageRow(list.transform(), kListPreviousButton, kListNextButton, window.previousPageButton,
            window.nextPageButton, window.pageText, [ref](int delta) {
                if (ref) {
                    ref->TurnPage(delta);
                }
            });

    // One board.
    RectTransform& board = kit::Filling("LeaderboardBoard", body);
    window.boardPage = &board.gameObject();
    Text& title = TextAt("LeaderboardBoardTitle", board.transform(), {0.5f, 1}, {0, 0}, {660, 56},
                         kit::kHeadingSize, TextAnchor::MiddleCenter, kit::kGoldColor);
    title.fontStyle = FontStyle::Bold;
    window.boardTitle = &title;
    RectTransform& tabs =
        kit::Element("LeaderboardTabs", board.transform(), {0.5f, 1}, {0, -64}, {560, 56});
    ToggleGroup& group = tabs.gameObject().AddComponent<ToggleGroup>();
    RectTransform& allTime =
        kit::Element(kAllTimeTab, tabs.transform(), {0, 0.5f}, {0, 0}, {260, 56});
    Toggle& allTimeToggle = kit::MakeToggle(kAllTimeTab, allTime, "All Time", &group);
    RectTransform& weekly =
        kit::Element(kWeeklyTab, tabs.transform(), {1, 0.5f}, {0, 0}, {260, 56});
    Toggle& weeklyToggle = kit::MakeToggle(kWeeklyTab, weekly, "This Week", &group);
    // Sets the starting tab without raising the change event, so no selection is reported while
    // the window is still being built.
    allTimeToggle.SetIsOnWithoutNotify(true);
    window.allTimeTab = &allTimeToggle;
    window.weeklyTab = &weeklyToggle;
    // Listening to one tab is enough: the two share a group, so choosing "All Time" turns this one
    // off and arrives here as false.
    weeklyToggle.onValueChanged.Subscribe([ref](bool on) {
        if (ref) {
            ref->SelectWeekly(on);
        }
    });
    // Runs one step past the top entries: the row at index kTopRows is the player's own line, so
    // rows holds kTopRows + 1 entries with that line last.
    for (int i = 0; i <= LeaderboardsWindow::kTopRows; ++i) {
        const bool own = i == LeaderboardsWindow::kTopRows;
        const std::string name = own ? "LeaderboardOwnRow" : "LeaderboardRow" + std::to_string(i);
        // The player's own line sits a little apart below the top entries.
        const float top = 136 + kRowHeight * static_cast<float>(i) + (own ? 24 : 0);
        RectTransform& row =
            kit::Element(name, board.transform(), {0.5f, 1}, {0, -top}, {660, kRowHeight - 8});
        if (own) {
            Image& band = row.gameObject().AddComponent<Image>();
            band.color = {1.0f, 0.78f, 0.23f, 0.16f};
            // The band is decoration and must not catch clicks.
            band.raycastTarget = false;
        }
        LeaderboardsWindow::Row entry;
        entry.root = &row.gameObject();
        // The columns fill the 660 units without overlap: rank 8 to 88, picture 96 to 176, name
        // 192 to 462, score 462 to 652. Name and score meet exactly, so widening one means
        // narrowing the other.
        entry.rank = &TextAt(name + "Rank", row.transform(), {0, 0.5f}, {8, 0}, {80, 80},
                             kRowTextSize, TextAnchor::MiddleLeft, kit::kTextDimColor);
        RectTransform& picture =
            kit::Element(name + "Picture", row.transform(), {0, 0.5f}, {96, 0}, {80, 80});
        Image& image = picture.gameObject().AddComponent<Image>();
        image.type = ImageType::Simple;
        // A picture that is not square is fitted inside the 80 × 80 box instead of being
        // stretched.
        image.preserveAspect = true;
        image.raycastTarget = false;
        entry.picture = &image;
        Text& playerName =
            TextAt(name + "Name", row.transform(), {0, 0.5f}, {192, 0}, {270, 80}, kRowTextSize,
                   TextAnchor::MiddleLeft, own ? kit::kGoldColor : kit::kTextColor);
        // Player names are shown literally: markup typed into a name must not change how the row
        // looks.
        playerName.supportRichText = false;
        entry.name = &playerName;
        entry.score = &TextAt(name + "Score", row.transform(), {1, 0.5f}, {-8, 0}, {190, 80},
                              kRowTextSize, TextAnchor::MiddleRight, kit::kTextColor);
        window.rows.push_back(entry);
        // Rows start hidden, so an unfilled row shows no empty texts or blank picture.
        row.gameObject().SetActive(false);
    }
    window.statusText =
        &TextAt("LeaderboardStatus", board.transform(), {0.5f, 0}, {0, 120}, {660, 56},
                kit::kBodySize, TextAnchor::MiddleCenter, kit::kTextDimColor);
    board.gameObject().SetActive(false);

    // The button sits on the body, outside both pages, so it stays in place whichever page is
    // showing, and the same Back() call serves both.
    Action(kLeaderboardsBackButton, body, {0.5f, 0}, {0, 8}, {300, 100}, "Back",
           kit::ButtonStyle::Gold, "", [ref] {
               if (ref) {
                   ref->Back();
               }
           });
    root.SetActive(wasActive);
}

// A single page of reusable rows, wired while the root is inactive as in the leaderboards window.
// The row count is fixed by kRowsPerPage, and turning the page goes through the window's TurnPage.
void BuildAchievementsWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("AchievementsWindow", scene);
    kit::Veil(root.transform());
    Transform& body =
        kit::Panel("AchievementsPanel", root.transform(), kWindowSize, "Achievements").transform();
    const bool wasActive = root.activeSelf();
    root.SetActive(false);
    AchievementsWindow& window = root.AddComponent<AchievementsWindow>();
    Ref<AchievementsWindow> ref(&window);
    for (int i = 0; i < AchievementsWindow::kRowsPerPage; ++i) {
        const std::string name = "AchievementRow" + std::to_string(i);
        RectTransform& row =
            kit::Element(name, body, {0.5f, 1}, {0, -8 - kAchievementPitch * static_cast<float>(i)},
                         {660, kAchievementPitch - 8});
        AchievementsWindow::Row entry;
        entry.root = &row.gameObject();
        // Title and state share the top line, 480 + 180 = 660 units, the full row width. The
        // title's 44 units and the description's 60 add up to the row's height of 104, so a taller
        // description needs a larger pitch.
        Text& title = TextAt(name + "Title", row.transform(), {0, 1}, {0, 0}, {480, 44},
                             kRowTextSize, TextAnchor::MiddleLeft, kit::kTextColor);
        title.fontStyle = FontStyle::Bold;
        entry.title = &title;
        entry.state = &TextAt(name + "State", row.transform(), {1, 1}, {0, 0}, {180, 44},
                              kit::kBodySize, TextAnchor::MiddleRight, kit::kGoodColor);
        RectTransform& description =
            kit::Element(name + "Description", row.transform(), {0, 0}, {0, 0}, {660, 60});
        // Uses kit::Label and not TextAt, which would turn wrapping off and hold a long
        // description to one line.
        entry.description =
            &kit::Label(name + "Description Text", description.transform(), "", kit::kSmallSize + 2,
                        TextAnchor::UpperLeft, kit::kTextDimColor);
        window.rows.push_back(entry);
        row.gameObject().SetActive(false);
    }
    // Stands 12 units above the page row, whose top is at 112 + 96 = 208.
    window.statusText = &TextAt("AchievementsStatus", body, {0.5f, 0}, {0, 220}, {660, 56},
                                kit::kBodySize, TextAnchor::MiddleCenter, kit::kTextDimColor);
    PageRow(body, kAchievementsPrevious, kAchievementsNext, window.previousPageButton,
            window.nextPageButton, window.pageText, [ref](int delta) {
                if (ref) {
                    ref->TurnPage(delta);
                }
            });
    Action(kAchievementsCloseButton, body, {0.5f, 0}, {0, 8}, {300, 100}, "Close",
           kit::ButtonStyle::Gold, "", [ref] {
               if (ref) {
                   ref->Close();
               }
           });
    root.SetActive(wasActive);
}

/// The unlock notice: a strip at the top of the screen above every window but the storage
/// notices, with the picture on the left and the caption over the title.
void BuildAchievementToast(Scene& scene) {
    constexpr int kToastOrder = 140;
    GameObject& root = kit::ScreenCanvas("AchievementToast", scene);
    // The layer comes from this number, not from the toast being built last. The line relies on
    // ScreenCanvas having put a Canvas on the root.
    root.GetComponent<Canvas>()->sortingOrder = kToastOrder;
    RectTransform& strip =
        kit::Element(kAchievementToastPanel, root.transform(), {0.5f, 1}, {0, -16}, {620, 110});
    Image& frame = strip.gameObject().AddComponent<Image>();
    frame.sprite = kit::UISprite("panel");
    frame.raycastTarget = false;
    CanvasGroup& group = strip.gameObject().AddComponent<CanvasGroup>();
    // Together with the frame's own setting, this lets clicks pass through the notice to whatever
    // lies under it.
    group.blocksRaycasts = false;
    RectTransform& pictureRect =
        kit::Element("AchievementToastPicture", strip.transform(), {0, 0.5f}, {20, 0}, {76, 76});
    Image& picture = kit::Picture(pictureRect, "icon_achievements");
    // The longest title ("Illustrious Asteroids Collector") fits the strip at this size.
    Text& caption = TextAt("AchievementToastCaption", strip.transform(), {0, 1}, {112, -14},
                           {480, 34}, kit::kSmallSize, TextAnchor::MiddleLeft, kit::kGoldColor);
    Text& title = TextAt("AchievementToastTitle", strip.transform(), {0, 0}, {112, 16}, {480, 50},
                         26, TextAnchor::MiddleLeft, kit::kTextColor);
    title.fontStyle = FontStyle::Bold;
    // The component goes on the root, while the strip is what gets hidden, so switching the strip
    // off leaves the component itself active.
    auto& toast = root.AddComponent<Brisko::GPG::AchievementToast>();
    toast.panel = &strip.gameObject();
    toast.group = &group;
    toast.picture = &picture;
    toast.caption = &caption;
    toast.title = &title;
    // Remembers the icon loaded above, so it is still at hand after the picture's sprite has been
    // replaced.
    toast.defaultPicture = picture.sprite;
    strip.gameObject().SetActive(false);
}

}  // namespace

// With buttons 190 units apart, the row's four places are at -285, -95, 95 and 285; these two take
// the outer ones and leave the middle free. A caption reaches 285 + 90 = 375, just inside the
// row's half width of 380.
void BuildPlayGamesButtons(Transform& row) {
    RowButton(kLeaderboardsButton, row, -285, "icon_leaderboard", "Leaderboards", false);
    RowButton(kAchievementsButton, row, 285, "icon_achievements", "Achievements", true);
}

// No builder hands anything to the next; each makes its own canvas in the scene, so one can be
// changed without touching the others.
void BuildPlayGamesOverlays(Scene& scene) {
    BuildLeaderboardsWindow(scene);
    BuildAchievementsWindow(scene);
    BuildAchievementToast(scene);
}
