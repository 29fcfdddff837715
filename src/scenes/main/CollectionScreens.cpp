/*
 * Builds the object trees of the collection's screens: the compendium, the collectable's info
 * window, the notice of missing funds, the treasure chest, the bonus badge and the daily bonus. A
 * builder makes a root canvas, adds pictures, texts and buttons below it, then adds the screen's
 * component and, except for the badge, hands it references to those parts. Button handlers hold a
 * Ref to the screen and test it on each click, so a click after the screen is gone does nothing.
 * The builders share helpers and constants but no changing state.
 */
#include "scenes/main/CollectionScreens.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "collection/ChestAnimator.h"
#include "collection/CollectableInfoUIWindow.h"
#include "collection/CollectionBonusImage.h"
#include "collection/CompendiumSlot.h"
#include "collection/CompendiumUI.h"
#include "collection/DailyBonusUIWindow.h"
#include "collection/InsufficientFundsWindow.h"
#include "collection/QualityBanner.h"
#include "collection/TreasureChestGameWindow.h"
#include "collection/TreasureChestMessages.h"
#include "collection/TreasureChestRewards.h"
#include "core/Family.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scenes/main/CompendiumLayout.h"
#include "scenes/main/UiKit.h"
#include "ui/UIButton.h"

namespace cs = collection_screens;

namespace {

// The badge flashes over every screen of play.
constexpr int kBonusBadgeSortingOrder = 100;

// Anchors as fractions of the parent, with x running left to right and y bottom to top, so {1, 1}
// is the top right corner.
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};

// The compendium makes one banner per entry, in this order; a quality left out here gets no
// banner.
constexpr Family::Quality kQualities[] = {Family::Quality::Common, Family::Quality::Rare,
                                          Family::Quality::Epic,   Family::Quality::Legendary,
                                          Family::Quality::Mythic, Family::Quality::Celestial};

Text& AddText(RectTransform& rect, const std::string& text, float size,
              TextAnchor alignment = TextAnchor::MiddleCenter,
              const Color& color = kit::kTextColor) {
    Text& label = rect.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.color = color;
    // Labels often lie over something clickable, such as a slot's frame, and must not take its
    // clicks.
    label.raycastTarget = false;
    return label;
}

// A button that plays the click sound and then runs `action` while `owner` lives.
template <class Owner, class Action>
Button& ActionButton(Button& button, Ref<Owner> owner, Action action) {
    button.gameObject().AddComponent<UIButton>();
    // The button keeps this handler with its own copy of the Ref, so it can run after the owner is
    // destroyed; the test then skips the action.
    button.onClick.Subscribe([owner, action] {
        if (owner) {
            action(*owner);
        }
    });
    return button;
}

// An icon and the number beside it (the coins or fragments held); the layout places the row.
Text& Currency(const std::string& name, Transform& parent, const char* icon,
               Ref<RectTransform>& row) {
    RectTransform& rect = kit::Element(name, parent, kTopRight, {0, 0}, {230, 52});
    // Handed back through `row` so the layout can move the icon and the number together as one
    // part.
    row = &rect;
    kit::Picture(kit::Element(name + " Icon", rect.transform(), {0, 0.5f}, {0, 0}, {48, 48}), icon);
    // The 48-unit icon and a gap of 12 take the first 60 units of the row, and the number takes
    // the other 170 of its 230.
    RectTransform& value =
        kit::Element(name + " Text", rect.transform(), {0, 0.5f}, {60, 0}, {170, 48});
    Text& text = AddText(value, "0", kit::kHeadingSize, TextAnchor::MiddleLeft, kit::kGoldColor);
    text.wrap = false;
    return text;
}

// A slot of the grid; the layout places it.
CompendiumSlot& BuildSlot(Transform& grid, int index) {
    // The prefix is shared through the header and the index counts from 0, so a slot can be found
    // by name; its picture and count extend the same name.
    const std::string name = cs::kSlotPrefix + std::to_string(index);
    constexpr float kSide = 118;
    RectTransform& rect = kit::Element(name, grid, kTopLeft, {0, 0}, {kSide, kSide});
    Image& frame = rect.gameObject().AddComponent<Image>();
    frame.sprite = kit::UISprite("panel");
    Button& button = rect.gameObject().AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(&frame);

    // The picture and the count follow the slot's size.
    RectTransform& pictureRect = kit::Filling(name + " Picture", rect.transform());
    // Anchors at 12% and 88% give the picture 76% of each side: about 90 units in a slot of 118.
    // With zero offsets it scales when the layout resizes the slot.
    pictureRect.SetLayout({0.12f, 0.12f}, {0.88f, 0.88f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image& picture = pictureRect.gameObject().AddComponent<Image>();
    picture.type = ImageType::Simple;
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    RectTransform& countRect = kit::Filling(name + " Count", rect.transform());
    // The count's box covers 50% to 94% of the width and 4% to 30% of the height, about 52 by 31
    // units in a slot of 118, which keeps the number in the lower right corner.
    countRect.SetLayout({0.5f, 0.04f}, {0.94f, 0.3f}, {1, 0}, {0, 0}, {0, 0});
    Text& count = AddText(countRect, "0", kit::kSmallSize, TextAnchor::MiddleRight);
    count.fontStyle = FontStyle::Bold;
    count.wrap = false;

    CompendiumSlot& slot = rect.gameObject().AddComponent<CompendiumSlot>();
    slot.collectableImage = &picture;
    slot.quantityText = &count;
    return slot;
}

// Parts are registered in two places: rectangles with CompendiumLayout, which places them, and
// texts, images and slots with CompendiumUI, which works with their content. A new part that is
// not given to the layout, or put inside one that is, keeps the position it is built with.
void BuildCompendium(Scene& scene) {
    GameObject& root = kit::ScreenCanvas(cs::kCompendiumRoot, scene);
    Transform& screen = root.transform();
    RectTransform& backdrop = kit::Filling("CompendiumBackdrop", screen);
    backdrop.gameObject().AddComponent<Image>().color = {0.05f, 0.06f, 0.14f, 1};
    RectTransform& page = kit::Filling("CompendiumPage", screen, 24);
    page.gameObject().AddComponent<Image>().sprite = kit::UISprite("panel");
    Transform& body = page.transform();
    // Every part below starts at the size it keeps; the layout on the page places them all
    // for the window's shape when the screen is shown.
    CompendiumLayout& layout = page.gameObject().AddComponent<CompendiumLayout>();

    RectTransform& iconRect = kit::Element("FamilyIcon", body, kTopLeft, {0, 0}, {120, 120});
    layout.icon = &iconRect;
    Image& icon = kit::Picture(iconRect, "icon_compendium");
    RectTransform& nameRect = kit::Element("FamilyName", body, kTop, {0, 0}, {700, 56});
    layout.familyName = &nameRect;
    Text& familyName = AddText(nameRect, "", kit::kTitleSize);
    familyName.fontStyle = FontStyle::Bold;
    familyName.wrap = false;
    layout.familyNameText = &familyName;
    layout.familyNameSize = kit::kTitleSize;

    // Collected in a local list because the CompendiumUI that takes it does not exist yet; the
    // list is moved into it at the end.
    std::vector<Ref<QualityBanner>> banners;
    for (Family::Quality quality : kQualities) {
        // The name also picks the art: a quality named "Rare" uses the sprite "quality_Rare", so
        // the name and the art must change together.
        const std::string qualityName(Family::QualityName(quality));
        RectTransform& banner =
            kit::Element("QualityBanner_" + qualityName, body, kTop, {0, 0}, {192, 64});
        layout.qualityBanners.emplace_back(&banner);
        kit::Picture(banner, "quality_" + qualityName);
        QualityBanner& component = banner.gameObject().AddComponent<QualityBanner>();
        component.quality = quality;
        banners.emplace_back(&component);
    }
    RectTransform& qualityRect = kit::Element("QualityText", body, kTop, {0, 0}, {300, 34});
    layout.qualityText = &qualityRect;
    Text& quality = AddText(qualityRect, "", kit::kBodySize);
    quality.fontStyle = FontStyle::Bold;
    quality.wrap = false;

    Text& coins = Currency("CompendiumCoins", body, "icon_coin", layout.coins);
    Text& fragments = Currency("CompendiumFragments", body, "icon_fragment", layout.fragments);

    RectTransform& grid = kit::Element("CompendiumSlots", body, kTop, {0, 0}, {1080, 280});
    layout.grid = &grid;
    std::vector<Ref<CompendiumSlot>> slots;
    // Each pass adds the same slot to two lists, so entry i of the layout's slots and entry i of
    // the screen's slots are one object. Keep both additions in step, or a slot would be placed
    // under another one's index.
    for (int i = 0; i < cs::kSlotCount; ++i) {
        CompendiumSlot& slot = BuildSlot(grid.transform(), i);
        slots.emplace_back(&slot);
        layout.slots.emplace_back(&RectTransform::Of(slot.gameObject()));
    }
    // Created after the slots in the same grid, so it is drawn over them; its alpha of 0.55 lets
    // the marked slot show through.
    RectTransform& highlight = kit::Centered("SlotHighlight", grid.transform(), {0, 0}, {150, 150});
    layout.highlight = &highlight;
    Image& glow = kit::Picture(highlight, "icon_star");
    glow.color = {1, 1, 1, 0.55f};

    // The locked page's dimming lies over the slots' grid, its message above the grid.
    RectTransform& locked = kit::Filling("LockedMessage", body);
    // The veil and the box are both children of LockedMessage, so switching that one object shows
    // or hides the two together, while the layout can still place each of them by itself.
    RectTransform& veilRect =
        kit::Element("LockedVeil", locked.transform(), kTop, {0, 0}, {100, 100});
    layout.lockedVeil = &veilRect;
    Image& veil = veilRect.gameObject().AddComponent<Image>();
    veil.color = kit::kVeilColor;
    // The veil only darkens: pointer hits pass through it to what lies below.
    veil.raycastTarget = false;
    RectTransform& lockedBox =
        kit::Element("LockedBox", locked.transform(), kTop, {0, 0}, {900, 130});
    layout.lockedBox = &lockedBox;
    RectTransform& lockIcon = kit::Filling("LockedIcon", lockedBox.transform());
    lockIcon.SetLayout({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {80, 80});
    kit::Picture(lockIcon, "icon_lock");
    RectTransform& lockedText = kit::Filling("LockedText", lockedBox.transform());
    // The text starts 104 units in, clear of the lock icon, which covers 8 to 88. The negative
    // width is taken off the box's own: a box of 900 leaves 788 for the text, which ends at 892, 8
    // units before the right edge.
    lockedText.SetLayout({0, 0}, {1, 1}, {0, 0.5f}, {104, 0}, {-112, 0});
    AddText(lockedText, "", kit::kBodySize, TextAnchor::MiddleLeft);

    RectTransform& familyCountRect = kit::Element("FamilyCount", body, kBottom, {0, 0}, {600, 34});
    layout.familyCount = &familyCountRect;
    // The family's count is a bare number: its caption says what it counts.
    RectTransform& familyCaption = kit::Filling("FamilyCount Caption", familyCountRect.transform());
    // The caption fills the left 70% aligned right, and the value starts at 72% aligned left. In a
    // row of 600 units they meet at 420 and 432, so the two read as one phrase however many digits
    // the value has.
    familyCaption.SetLayout({0, 0}, {0.7f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddText(familyCaption, cs::kFamilyCountCaption, kit::kBodySize, TextAnchor::MiddleRight,
            kit::kTextDimColor)
        .wrap = false;
    RectTransform& familyValue = kit::Filling("FamilyCount Value", familyCountRect.transform());
    familyValue.SetLayout({0.72f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text& familyCount =
        AddText(familyValue, "0", kit::kBodySize, TextAnchor::MiddleLeft, kit::kTextColor);
    familyCount.wrap = false;
    RectTransform& totalRect = kit::Element("TotalCount", body, kBottom, {0, 0}, {700, 34});
    layout.totalCount = &totalRect;
    Text& totalCount = AddText(totalRect, "", kit::kBodySize);

    Button& previous = kit::MakeButton(cs::kPreviousPageButton, body, {0, 0.5f}, {0, 0}, {72, 72},
                                       "", kit::ButtonStyle::Round, "icon_arrow_left");
    Button& next = kit::MakeButton(cs::kNextPageButton, body, {1, 0.5f}, {0, 0}, {72, 72}, "",
                                   kit::ButtonStyle::Round, "icon_arrow_right");
    Button& close = kit::MakeButton(cs::kCloseButton, body, kTopRight, {0, 0}, {64, 64}, "",
                                    kit::ButtonStyle::Round, "icon_close");
    layout.previous = &RectTransform::Of(previous.gameObject());
    layout.next = &RectTransform::Of(next.gameObject());
    layout.close = &RectTransform::Of(close.gameObject());
    // Must follow the last registration above, since a part registered later would miss this first
    // placement.
    layout.Apply();
    // The screen goes on last, with everything it refers to in place.
    CompendiumUI& ui = root.AddComponent<CompendiumUI>();
    // From here the screen receives the parts it will change. The references point to objects
    // already in the tree, so this block only connects them and creates nothing.
    ui.familyNameText = &familyName;
    ui.qualityText = &quality;
    ui.coinsText = &coins;
    ui.fragmentsText = &fragments;
    ui.familyCountText = &familyCount;
    ui.totalCountText = &totalCount;
    ui.familyIcon = &icon;
    ui.slotHighlight = &highlight.gameObject();
    ui.lockedMessage = &locked.gameObject();
    ui.qualityBanners = std::move(banners);
    ui.slots = std::move(slots);
    // Both start inactive, so neither a marked slot nor the lock message shows until something
    // switches it on.
    highlight.gameObject().SetActive(false);
    locked.gameObject().SetActive(false);

    Ref<CompendiumUI> handle(&ui);
    ActionButton(previous, handle, [](CompendiumUI& c) { c.ChangePage(-1); });
    ActionButton(next, handle, [](CompendiumUI& c) { c.ChangePage(+1); });
    ActionButton(close, handle, [](CompendiumUI& c) { c.Close(); });
}

// The info window's body: the design's picture at the left, a column of captions and values
// at the right, the buy and sell buttons along the bottom.
constexpr Vector2 kInfoPanelSize{700, 480};
constexpr float kInfoPictureSide = 210;
// With the picture inset by 10 units and 210 wide, its right edge is at 220, so the column at 240
// leaves a gap of 20.
constexpr float kInfoColumnLeft = kInfoPictureSide + 30;
constexpr float kInfoCaptionWidth = 150;
constexpr float kInfoRowHeight = 40;

// A caption on the left of a row and its value on the right, `top` units below the body's top.
struct InfoRowTexts {
    Text& caption;
    Text& value;
};
// Adds one row and returns both of its texts. Rows with a fixed caption use only `value`; the
// price rows need `caption` too, because theirs is written later.
InfoRowTexts InfoRow(Transform& body, const std::string& name, const std::string& caption,
                     float top) {
    RectTransform& row = kit::Filling(name, body);
    // Stretches with the body: the left edge stays at 240 and the right edge 10 units before the
    // body's end. A body 600 units wide gives a row of 600 - 250 = 350.
    row.SetLayout({0, 1}, {1, 1}, {0, 1}, {kInfoColumnLeft, -top},
                  {-kInfoColumnLeft - 10, kInfoRowHeight});
    RectTransform& captionRect = kit::Filling(name + " Caption", row.transform());
    captionRect.SetLayout({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kInfoCaptionWidth, 0});
    Text& captionText =
        AddText(captionRect, caption, kit::kBodySize, TextAnchor::MiddleLeft, kit::kTextDimColor);
    captionText.wrap = false;
    RectTransform& valueRect = kit::Filling(name + " Value", row.transform());
    // The value takes what the caption leaves, less a gap of 12: in a row of 350 units it is 350 -
    // 162 = 188 wide and held to the right edge.
    valueRect.SetLayout({0, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {-kInfoCaptionWidth - 12, 0});
    Text& value = AddText(valueRect, "", kit::kBodySize, TextAnchor::MiddleRight);
    value.wrap = false;
    return {captionText, value};
}

void BuildCollectableInfo(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("CollectableInfoUIWindow", scene);
    kit::Veil(root.transform());
    RectTransform& body = kit::Panel("CollectableInfoPanel", root.transform(), kInfoPanelSize, "");
    // Panel returns the inner body, while the close button belongs on the corner of the frame
    // around it, so the body's parent is fetched here.
    Transform& panel = *body.transform().parent();
    RectTransform& pictureRect = kit::Element("CollectableImage", body.transform(), {0, 1},
                                              {10, -10}, {kInfoPictureSide, kInfoPictureSide});
    Image& picture = pictureRect.gameObject().AddComponent<Image>();
    picture.type = ImageType::Simple;
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    // Rows lie 46 units apart and are 40 high, which leaves 6 between them. The prices start at
    // 180 instead of 162, so a wider gap of 24 sets them off from the facts above.
    Text& date = InfoRow(body.transform(), "DateCollected", "Found", 24).value;
    Text& amount = InfoRow(body.transform(), "AmountCollected", "Held", 70).value;
    Text& bonus = InfoRow(body.transform(), "BonusPercent", "Bonus", 116).value;
    // The price rows' captions are the currency names, filled in when the window opens.
    InfoRowTexts coinsRow = InfoRow(body.transform(), "CoinsCost", "", 180);
    InfoRowTexts fragmentsRow = InfoRow(body.transform(), "FragmentsCost", "", 226);

    // The two buttons are 240 wide with their positions 280 apart, so 40 units stay free between
    // them.
    Button& buy = kit::MakeButton(cs::kBuyButton, body.transform(), {0.5f, 0}, {-140, 10},
                                  {240, 72}, "Buy", kit::ButtonStyle::Gold);
    Button& sell = kit::MakeButton(cs::kSellButton, body.transform(), {0.5f, 0}, {140, 10},
                                   {240, 72}, "Sell All");
    Button& close = kit::MakeButton(cs::kInfoCloseButton, panel, {1, 1}, {22, 22}, {64, 64}, "",
                                    kit::ButtonStyle::Round, "icon_close");

    CollectableInfoUIWindow& window = root.AddComponent<CollectableInfoUIWindow>();
    window.collectableImage = &picture;
    window.dateCollectedText = &date;
    window.amountCollectedText = &amount;
    window.bonusPercentText = &bonus;
    window.coinsCostLabel = &coinsRow.caption;
    window.fragmentsCostLabel = &fragmentsRow.caption;
    window.coinsCostText = &coinsRow.value;
    window.fragmentsCostText = &fragmentsRow.value;
    // Besides its click handler, the sell button itself is handed over, so the window can reach
    // it; Buy and Close are tied to the window only by their handlers.
    window.sellButton = &sell;
    Ref<CollectableInfoUIWindow> handle(&window);
    ActionButton(buy, handle, [](CollectableInfoUIWindow& w) { w.Buy(); });
    ActionButton(sell, handle, [](CollectableInfoUIWindow& w) { w.Sell(); });
    ActionButton(close, handle, [](CollectableInfoUIWindow& w) { w.Close(); });
}

void BuildInsufficientFunds(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("InsufficientFundsWindow", scene);
    kit::Veil(root.transform());
    RectTransform& body =
        kit::Panel("InsufficientFundsPanel", root.transform(), {560, 300}, "Not Enough");
    // Only a starting text: the window gets the label below and can replace the wording.
    Text& message =
        kit::Label("InsufficientFundsText", body.transform(), "You do not have enough to buy this.",
                   kit::kBodySize, TextAnchor::UpperCenter, kit::kTextColor, 10);
    Button& close = kit::MakeButton(cs::kInsufficientFundsCloseButton, body.transform(), {0.5f, 0},
                                    {0, 36}, {200, 60}, "OK", kit::ButtonStyle::Gold);
    InsufficientFundsWindow& window = root.AddComponent<InsufficientFundsWindow>();
    window.messageText = &message;
    ActionButton(close, Ref<InsufficientFundsWindow>(&window),
                 [](InsufficientFundsWindow& w) { w.Close(); });
}

// A presenter under the chest whose model is a picture of the interface art.
template <class Reward>
Reward& BuildCurrencyReward(Transform& chest, const std::string& name, const char* sprite) {
    // The reward component sits on this outer object and the picture on a child, which is passed
    // as the model, so the model has a transform apart from the presenter's. The offset of 40
    // starts it above the chest's centre.
    RectTransform& presenter = kit::Centered(name, chest, {0, 40}, {140, 140});
    RectTransform& model =
        kit::Centered(name + " Model", presenter.transform(), {0, 0}, {120, 120});
    kit::Picture(model, sprite);
    Reward& reward = presenter.gameObject().AddComponent<Reward>();
    reward.SetModel(model.transform());
    return reward;
}

GameObject& BuildMessage(Transform& parent, const std::string& name, const std::string& text) {
    // Messages built under the same parent share one place and size, 200 units below the centre,
    // so two shown at once would lie on top of each other.
    RectTransform& rect = kit::Centered(name, parent, {0, -200}, {720, 70});
    Text& label = AddText(rect, text, kit::kTitleSize, TextAnchor::MiddleCenter, kit::kGoldColor);
    label.fontStyle = FontStyle::Bold;
    label.wrap = false;
    return rect.gameObject();
}

void BuildTreasureChest(Scene& scene) {
    GameObject& root = kit::ScreenCanvas(cs::kChestWindowRoot, scene);
    kit::Veil(root.transform());
    RectTransform& chest = kit::Centered("TreasureChest", root.transform(), {0, -20}, {280, 280});
    // The chest's picture is on this child and not on the chest object. The reward presenters are
    // the lid's siblings, so whatever the animator does to the lid's transform does not carry over
    // to them.
    RectTransform& lid = kit::Filling("TreasureChest Lid", chest.transform());
    kit::Picture(lid, "icon_chest");
    ChestAnimator& animator = chest.gameObject().AddComponent<ChestAnimator>();
    animator.lid = &lid.transform();

    // The presenters lie after the chest's picture, so a rising reward is drawn in front.
    constexpr float kRise = 170;
    CoinsReward& coins =
        BuildCurrencyReward<CoinsReward>(chest.transform(), "CoinsReward", "icon_coin");
    FragmentsReward& fragments =
        BuildCurrencyReward<FragmentsReward>(chest.transform(), "FragmentsReward", "icon_fragment");
    // Built by hand instead of through BuildCurrencyReward because it has no fixed picture: no
    // model is set here, only the size to show one at.
    RectTransform& collectableRect =
        kit::Centered("CollectableReward", chest.transform(), {0, 40}, {160, 160});
    CollectableReward& collectable = collectableRect.gameObject().AddComponent<CollectableReward>();
    collectable.displaySize = {150, 150};
    // The list's type is spelled out because the three pointers have different types, from which a
    // bare braced list could not deduce a common one.
    for (TreasureChestReward* reward :
         std::initializer_list<TreasureChestReward*>{&coins, &fragments, &collectable}) {
        reward->rewardRiseHeight = kRise;
    }

    RectTransform& messagesRect = kit::Filling("TreasureChestMessages", root.transform());
    GameObject& collectableMessage =
        BuildMessage(messagesRect.transform(), "CollectableMessage", "Found an Artifact!");
    GameObject& fragmentsMessage = BuildMessage(messagesRect.transform(), "FragmentsMessage", "");
    GameObject& coinsMessage = BuildMessage(messagesRect.transform(), "CoinsMessage", "");
    TreasureChestMessages& messages =
        messagesRect.gameObject().AddComponent<TreasureChestMessages>();
    // The arguments go by position and share one type, so a swapped pair would compile and show
    // the wrong message.
    messages.SetMessages(collectableMessage, fragmentsMessage, coinsMessage);

    TreasureChestGameWindow& window = root.AddComponent<TreasureChestGameWindow>();
    // Held as their common base type, so the window can treat the three rewards alike.
    window.coinsReward = Ref<TreasureChestReward>(&coins);
    window.fragmentsReward = Ref<TreasureChestReward>(&fragments);
    window.collectableReward = Ref<TreasureChestReward>(&collectable);
    window.attachedObjects = {Ref<GameObject>(&chest.gameObject())};
    // Switches off the chest with its lid and presenters only. The window's component is on the
    // root and the messages are beside the chest, so this call leaves them as they are.
    chest.gameObject().SetActive(false);
}

void BuildBonusBadge(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("CollectionBonusCanvas", scene);
    // The canvas is looked up on the finished root; if there were none, the badge would still be
    // built, just without its raised order.
    if (Canvas* canvas = root.GetComponent<Canvas>()) {
        canvas->sortingOrder = kBonusBadgeSortingOrder;
    }
    RectTransform& badge =
        kit::Element("CollectionBonusImage", root.transform(), kTop, {0, -150}, {150, 150});
    kit::Picture(badge, "bonus_badge");
    Text& text = AddText(
        kit::Element("CollectionBonusText", badge.transform(), {0.5f, 0}, {0, -10}, {300, 36}), "",
        kit::kBodySize, TextAnchor::MiddleCenter, kit::kGoldColor);
    text.fontStyle = FontStyle::Bold;
    // Goes on the badge itself, not on the root, and gets no references here, so it is added after
    // the picture and the text are in place.
    badge.gameObject().AddComponent<CollectionBonusImage>();
}

// One amount of the daily bonus: a currency icon and its number.
GameObject& BuildBonusAmount(Transform& parent, const std::string& name, const char* icon, float y,
                             Ref<Text>& text) {
    // The row starts at 170, 16 units past the picture, which covers 24 to 154. It is returned for
    // showing or hiding as a whole, while its number goes back through `text` for writing the
    // amount.
    RectTransform& row = kit::Element(name, parent, {0, 1}, {170, y}, {300, 44});
    kit::Picture(kit::Element(name + " Icon", row.transform(), {0, 0.5f}, {0, 0}, {40, 40}), icon);
    Text& amount =
        AddText(kit::Element(name + " Text", row.transform(), {0, 0.5f}, {52, 0}, {240, 44}), "",
                kit::kHeadingSize, TextAnchor::MiddleLeft, kit::kGoldColor);
    amount.fontStyle = FontStyle::Bold;
    text = Ref<Text>(&amount);
    return row.gameObject();
}

// The daily bonus panel hangs at the top of the screen and slides down into view; a tap
// anywhere sends it back up.
void BuildDailyBonus(Scene& scene) {
    GameObject& root = kit::ScreenCanvas(cs::kDailyBonusRoot, scene);
    RectTransform& catcher = kit::Filling(cs::kDailyBonusDismiss, root.transform());
    // On an element that fills its parent this size is added to the parent's, so the catcher is
    // 4000 units wider and taller than the canvas and also takes taps beyond its edges.
    catcher.SetSizeDelta({4000, 4000});
    Image& clear = catcher.gameObject().AddComponent<Image>();
    // Alpha 0 keeps the image invisible, yet it still gives the button an area that pointer hits
    // can land on.
    clear.color = Color{0, 0, 0, 0};
    Button& dismiss = catcher.gameObject().AddComponent<Button>();

    // Starts out of sight: with its top 260 units above the screen's edge and a height of 180, its
    // bottom is still 80 units above that edge.
    RectTransform& panel =
        kit::Element(cs::kDailyBonusPanel, root.transform(), kTop, {0, 260}, {520, 180});
    panel.gameObject().AddComponent<Image>().sprite = kit::UISprite("panel");
    RectTransform& picture =
        kit::Element("DailyBonusPicture", panel.transform(), {0, 0.5f}, {24, 0}, {130, 130});
    Image& rewardImage = kit::Picture(picture, "reward_01");
    Text& level = AddText(
        kit::Element("DailyBonusLevelText", panel.transform(), {0, 1}, {170, -18}, {330, 44}), "",
        kit::kHeadingSize, TextAnchor::MiddleLeft, kit::kTextColor);
    level.fontStyle = FontStyle::Bold;

    DailyBonusUIWindow& window = root.AddComponent<DailyBonusUIWindow>();
    window.window = Ref<RectTransform>(&panel);
    window.rewardImage = Ref<Image>(&rewardImage);
    window.rewardLevelText = Ref<Text>(&level);
    // One call sets two fields: the row comes back as the return value and its text through the
    // last argument. The rows are 44 high and 48 apart, so 4 units separate coins from fragments.
    window.coinsReward = Ref<GameObject>(&BuildBonusAmount(
        panel.transform(), "DailyBonusCoins", "icon_coin", -70, window.coinsRewardText));
    window.fragmentsReward =
        Ref<GameObject>(&BuildBonusAmount(panel.transform(), "DailyBonusFragments", "icon_fragment",
                                          -118, window.fragmentsRewardText));
    // Shown, the panel hangs 24 units below the top edge. The hidden position repeats the one the
    // panel is built at, so change both together, or it would start from a place it never returns
    // to.
    window.showAnchor = {0, -24};
    window.hideAnchor = {0, 260};
    // Folder and extension are dropped, since sprites are asked for by bare name:
    // "icons/reward_02.png" becomes "reward_02".
    window.iconLoader = [](const std::string& iconFile) {
        return kit::UISprite(std::filesystem::path(iconFile).stem().string());
    };
    Ref<DailyBonusUIWindow> handle(&window);
    // Subscribes directly instead of through ActionButton, so no UIButton is added and a tap that
    // sends the panel away makes no click sound.
    dismiss.onClick.Subscribe([handle] {
        if (handle) {
            handle->Dismiss();
        }
    });
}

}  // namespace

// No builder uses another's objects, so a new screen needs only its own builder and a call here.
void BuildCollectionScreens(Scene& scene) {
    BuildCompendium(scene);
    BuildCollectableInfo(scene);
    BuildInsufficientFunds(scene);
    BuildTreasureChest(scene);
    BuildBonusBadge(scene);
    BuildDailyBonus(scene);
}
