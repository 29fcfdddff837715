#pragma once
// The collection's screens laid out in the game's shared look, each on its own canvas.

class Scene;

/// Object names the automation driver and the rest of the scene rely on.
namespace collection_screens {
inline constexpr const char* kCompendiumRoot = "CompendiumUI";
inline constexpr const char* kCloseButton = "CompendiumCloseButton";
inline constexpr const char* kNextPageButton = "CompendiumNextPage";
inline constexpr const char* kPreviousPageButton = "CompendiumPreviousPage";
/// Slot N (0 to 15) is named this followed by N.
inline constexpr const char* kSlotPrefix = "CompendiumSlot_";
/// What the family count on a compendium page counts: the designs of that family held.
inline constexpr const char* kFamilyCountCaption = "Held in this family:";
inline constexpr const char* kBuyButton = "CollectableBuyButton";
inline constexpr const char* kSellButton = "CollectableSellButton";
inline constexpr const char* kInfoCloseButton = "CollectableInfoCloseButton";
inline constexpr const char* kInsufficientFundsCloseButton = "InsufficientFundsCloseButton";
inline constexpr const char* kChestWindowRoot = "TreasureChestGameWindow";
inline constexpr const char* kDailyBonusRoot = "DailyBonusUIWindow";
inline constexpr const char* kDailyBonusPanel = "DailyBonusPanel";
inline constexpr const char* kDailyBonusDismiss = "DailyBonusDismiss";
/// Slots on one page.
inline constexpr int kSlotCount = 16;
}  // namespace collection_screens

/// Builds each screen on its own canvas in `scene`. The compendium binds itself to the
/// `compendium` state and the chest window to `treasureChest`; the badge's canvas lies above
/// the in-game screens.
void BuildCollectionScreens(Scene& scene);
