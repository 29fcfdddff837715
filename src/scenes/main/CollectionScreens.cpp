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
#include "scenes/main/UiKit.h"
#include "ui/UIButton.h"

namespace cs = collection_screens;

namespace {

// The badge flashes over every screen of play.
constexpr int kBonusBadgeSortingOrder = 100;

constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};

// The slot grid: two rows of eight.
constexpr int kSlotColumns = 8;
constexpr float kSlotSide = 118;
constexpr float kSlotPitch = 132;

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
    label.raycastTarget = false;
    return label;
}

// A button that plays the click sound and then runs `action` while `owner` lives.
template <class Owner, class Action>
Button& ActionButton(Button& button, Ref<Owner> owner, Action action) {
    button.gameObject().AddComponent<UIButton>();
    button.onClick.Subscribe([owner, action] {
        if (owner) {
            action(*owner);
        }
    });
    return button;
}

// An icon and the number beside it (the coins or fragments held).
Text& Currency(const std::string& name, Transform& parent, Vector2 position, const char* icon) {
    RectTransform& row = kit::Element(name, parent, kTopRight, position, {190, 52});
    kit::Picture(kit::Element(name + " Icon", row.transform(), {0, 0.5f}, {26, 0}, {48, 48}), icon);
    RectTransform& value =
        kit::Element(name + " Text", row.transform(), {0, 0.5f}, {120, 0}, {130, 48});
    return AddText(value, "0", kit::kHeadingSize, TextAnchor::MiddleLeft, kit::kGoldColor);
}

CompendiumSlot& BuildSlot(Transform& grid, int index) {
    const int column = index % kSlotColumns;
    const int row = index / kSlotColumns;
    const Vector2 at{(static_cast<float>(column) - (kSlotColumns - 1) * 0.5f) * kSlotPitch,
                     (0.5f - static_cast<float>(row)) * kSlotPitch};
    const std::string name = cs::kSlotPrefix + std::to_string(index);
    RectTransform& rect = kit::Centered(name, grid, at, {kSlotSide, kSlotSide});
    Image& frame = rect.gameObject().AddComponent<Image>();
    frame.sprite = kit::UISprite("panel");
    Button& button = rect.gameObject().AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(&frame);

    RectTransform& pictureRect = kit::Filling(name + " Picture", rect.transform(), 14);
    Image& picture = pictureRect.gameObject().AddComponent<Image>();
    picture.type = ImageType::Simple;
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    RectTransform& countRect =
        kit::Element(name + " Count", rect.transform(), {1, 0}, {-22, 18}, {44, 30});
    Text& count = AddText(countRect, "0", kit::kSmallSize, TextAnchor::MiddleRight);
    count.fontStyle = FontStyle::Bold;

    CompendiumSlot& slot = rect.gameObject().AddComponent<CompendiumSlot>();
    slot.collectableImage = &picture;
    slot.quantityText = &count;
    return slot;
}

void BuildCompendium(Scene& scene) {
    GameObject& root = kit::ScreenCanvas(cs::kCompendiumRoot, scene);
    Transform& screen = root.transform();
    RectTransform& backdrop = kit::Filling("CompendiumBackdrop", screen);
    backdrop.gameObject().AddComponent<Image>().color = {0.05f, 0.06f, 0.14f, 1};
    RectTransform& page = kit::Filling("CompendiumPage", screen, 24);
    page.gameObject().AddComponent<Image>().sprite = kit::UISprite("panel");
    Transform& body = page.transform();

    RectTransform& iconRect = kit::Element("FamilyIcon", body, kTopLeft, {100, -90}, {120, 120});
    Image& icon = kit::Picture(iconRect, "icon_compendium");
    Text& familyName =
        AddText(kit::Element("FamilyName", body, kTop, {0, -62}, {700, 56}), "", kit::kTitleSize);
    familyName.fontStyle = FontStyle::Bold;
    familyName.wrap = false;

    std::vector<Ref<QualityBanner>> banners;
    for (Family::Quality quality : kQualities) {
        const std::string qualityName(Family::QualityName(quality));
        RectTransform& banner =
            kit::Element("QualityBanner_" + qualityName, body, kTop, {0, -122}, {192, 64});
        kit::Picture(banner, "quality_" + qualityName);
        QualityBanner& component = banner.gameObject().AddComponent<QualityBanner>();
        component.quality = quality;
        banners.emplace_back(&component);
    }
    Text& quality =
        AddText(kit::Element("QualityText", body, kTop, {0, -170}, {300, 34}), "", kit::kBodySize);
    quality.fontStyle = FontStyle::Bold;

    Text& coins = Currency("CompendiumCoins", body, {-200, -60}, "icon_coin");
    Text& fragments = Currency("CompendiumFragments", body, {-200, -120}, "icon_fragment");

    RectTransform& grid = kit::Centered("CompendiumSlots", body, {0, -30}, {1080, 280});
    std::vector<Ref<CompendiumSlot>> slots;
    for (int i = 0; i < cs::kSlotCount; ++i) {
        slots.emplace_back(&BuildSlot(grid.transform(), i));
    }
    RectTransform& highlight = kit::Centered("SlotHighlight", grid.transform(), {0, 0},
                                             {kSlotSide * 1.3f, kSlotSide * 1.3f});
    Image& glow = kit::Picture(highlight, "icon_star");
    glow.color = {1, 1, 1, 0.55f};

    RectTransform& locked = kit::Centered("LockedMessage", grid.transform(), {0, 0}, {1100, 300});
    Image& veil = locked.gameObject().AddComponent<Image>();
    veil.color = kit::kVeilColor;
    veil.raycastTarget = false;
    kit::Picture(kit::Centered("LockedIcon", locked.transform(), {0, 80}, {80, 80}), "icon_lock");
    AddText(kit::Centered("LockedText", locked.transform(), {0, -40}, {900, 160}), "",
            kit::kBodySize);

    Text& familyCount = AddText(kit::Element("FamilyCount", body, kBottom, {0, 110}, {600, 34}),
                                "0", kit::kBodySize, TextAnchor::MiddleCenter, kit::kTextDimColor);
    Text& totalCount =
        AddText(kit::Element("TotalCount", body, kBottom, {0, 70}, {700, 34}), "", kit::kBodySize);

    Button& previous = kit::MakeButton(cs::kPreviousPageButton, body, {0, 0.5f}, {60, -30},
                                       {72, 72}, "", kit::ButtonStyle::Round, "icon_arrow_left");
    Button& next = kit::MakeButton(cs::kNextPageButton, body, {1, 0.5f}, {-60, -30}, {72, 72}, "",
                                   kit::ButtonStyle::Round, "icon_arrow_right");
    Button& close = kit::MakeButton(cs::kCloseButton, body, kTopRight, {-40, -40}, {64, 64}, "",
                                    kit::ButtonStyle::Round, "icon_close");

    // The screen goes on last, with everything it refers to in place.
    CompendiumUI& ui = root.AddComponent<CompendiumUI>();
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
    highlight.gameObject().SetActive(false);
    locked.gameObject().SetActive(false);

    Ref<CompendiumUI> handle(&ui);
    ActionButton(previous, handle, [](CompendiumUI& c) { c.ChangePage(-1); });
    ActionButton(next, handle, [](CompendiumUI& c) { c.ChangePage(+1); });
    ActionButton(close, handle, [](CompendiumUI& c) { c.Close(); });
}

// A caption on the left of a row and its value on the right.
struct InfoRowTexts {
    Text& caption;
    Text& value;
};
InfoRowTexts InfoRow(Transform& body, const std::string& name, const std::string& caption,
                     float y) {
    RectTransform& row = kit::Element(name, body, {1, 1}, {-170, y}, {340, 40});
    Text& captionText =
        AddText(kit::Element(name + " Caption", row.transform(), {0, 0.5f}, {80, 0}, {160, 40}),
                caption, kit::kBodySize, TextAnchor::MiddleLeft, kit::kTextDimColor);
    Text& value =
        AddText(kit::Element(name + " Value", row.transform(), {1, 0.5f}, {-85, 0}, {170, 40}), "",
                kit::kBodySize, TextAnchor::MiddleRight);
    return {captionText, value};
}

void BuildCollectableInfo(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("CollectableInfoUIWindow", scene);
    kit::Veil(root.transform());
    RectTransform& body = kit::Panel("CollectableInfoPanel", root.transform(), {680, 460}, "");
    Transform& panel = *body.transform().parent();
    RectTransform& pictureRect =
        kit::Element("CollectableImage", body.transform(), {0, 1}, {140, -130}, {220, 220});
    Image& picture = pictureRect.gameObject().AddComponent<Image>();
    picture.type = ImageType::Simple;
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    Text& date = InfoRow(body.transform(), "DateCollected", "Found", -30).value;
    Text& amount = InfoRow(body.transform(), "AmountCollected", "Held", -80).value;
    Text& bonus = InfoRow(body.transform(), "BonusPercent", "Bonus", -130).value;
    // The price rows' captions are the currency names, filled in when the window opens.
    InfoRowTexts coinsRow = InfoRow(body.transform(), "CoinsCost", "", -190);
    InfoRowTexts fragmentsRow = InfoRow(body.transform(), "FragmentsCost", "", -240);

    Button& buy = kit::MakeButton(cs::kBuyButton, body.transform(), {0.5f, 0}, {-130, 40},
                                  {220, 64}, "Buy", kit::ButtonStyle::Gold);
    Button& sell = kit::MakeButton(cs::kSellButton, body.transform(), {0.5f, 0}, {130, 40},
                                   {220, 64}, "Sell All");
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
    kit::Label("InsufficientFundsText", body.transform(),
               "You do not have enough coins or fragments to buy this.", kit::kBodySize,
               TextAnchor::UpperCenter, kit::kTextColor, 10);
    Button& close = kit::MakeButton(cs::kInsufficientFundsCloseButton, body.transform(), {0.5f, 0},
                                    {0, 36}, {200, 60}, "OK", kit::ButtonStyle::Gold);
    InsufficientFundsWindow& window = root.AddComponent<InsufficientFundsWindow>();
    ActionButton(close, Ref<InsufficientFundsWindow>(&window),
                 [](InsufficientFundsWindow& w) { w.Close(); });
}

// A presenter under the chest whose model is a picture of the interface art.
template <class Reward>
Reward& BuildCurrencyReward(Transform& chest, const std::string& name, const char* sprite) {
    RectTransform& presenter = kit::Centered(name, chest, {0, 40}, {140, 140});
    RectTransform& model =
        kit::Centered(name + " Model", presenter.transform(), {0, 0}, {120, 120});
    kit::Picture(model, sprite);
    Reward& reward = presenter.gameObject().AddComponent<Reward>();
    reward.SetModel(model.transform());
    return reward;
}

GameObject& BuildMessage(Transform& parent, const std::string& name, const std::string& text) {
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
    RectTransform& collectableRect =
        kit::Centered("CollectableReward", chest.transform(), {0, 40}, {160, 160});
    CollectableReward& collectable = collectableRect.gameObject().AddComponent<CollectableReward>();
    collectable.displaySize = {150, 150};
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
    messages.SetMessages(collectableMessage, fragmentsMessage, coinsMessage);

    TreasureChestGameWindow& window = root.AddComponent<TreasureChestGameWindow>();
    window.coinsReward = Ref<TreasureChestReward>(&coins);
    window.fragmentsReward = Ref<TreasureChestReward>(&fragments);
    window.collectableReward = Ref<TreasureChestReward>(&collectable);
    window.attachedObjects = {Ref<GameObject>(&chest.gameObject())};
    chest.gameObject().SetActive(false);
}

void BuildBonusBadge(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("CollectionBonusCanvas", scene);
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
    badge.gameObject().AddComponent<CollectionBonusImage>();
}

// One amount of the daily bonus: a currency icon and its number.
GameObject& BuildBonusAmount(Transform& parent, const std::string& name, const char* icon, float y,
                             Ref<Text>& text) {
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
    catcher.SetSizeDelta({4000, 4000});
    Image& clear = catcher.gameObject().AddComponent<Image>();
    clear.color = Color{0, 0, 0, 0};
    Button& dismiss = catcher.gameObject().AddComponent<Button>();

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
    window.coinsReward = Ref<GameObject>(&BuildBonusAmount(
        panel.transform(), "DailyBonusCoins", "icon_coin", -70, window.coinsRewardText));
    window.fragmentsReward =
        Ref<GameObject>(&BuildBonusAmount(panel.transform(), "DailyBonusFragments", "icon_fragment",
                                          -118, window.fragmentsRewardText));
    window.showAnchor = {0, -24};
    window.hideAnchor = {0, 260};
    window.iconLoader = [](const std::string& iconFile) {
        return kit::UISprite(std::filesystem::path(iconFile).stem().string());
    };
    Ref<DailyBonusUIWindow> handle(&window);
    dismiss.onClick.Subscribe([handle] {
        if (handle) {
            handle->Dismiss();
        }
    });
}

}  // namespace

void BuildCollectionScreens(Scene& scene) {
    BuildCompendium(scene);
    BuildCollectableInfo(scene);
    BuildInsufficientFunds(scene);
    BuildTreasureChest(scene);
    BuildBonusBadge(scene);
    BuildDailyBonus(scene);
}
