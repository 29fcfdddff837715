#pragma once
// The compendium screen: one family of the catalogue per page, with its slots and counts.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Graphic.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/GameUI.h"

class CompendiumSlot;
class Cube;
class Family;
class GameObject;
class Image;
class PanRecognizer;
class QualityBanner;
class Text;
struct Sprite;

/// The full-screen UI of the compendium state. A swipe or a page button turns to the
/// neighbouring family; the close button goes back to the state before the compendium.
class CompendiumUI final : public GameUI {
public:
    /// How designs not held are drawn.
    static constexpr UiMaterial UIGrayScale = UiMaterial::Greyscale;
    /// A swipe must move farther than this (window pixels) to turn the page.
    static constexpr float kSwipeThreshold = 10;
    /// The swipe's minimum travel before it counts as one.
    static constexpr float kSwipeMinimumCm = 0.5f;
    /// The first line of a locked page's message.
    static constexpr const char* kLockedTitle = "<size=150%>Locked</size>";

    /// The scene's compendium screen, set when it is created.
    static inline Ref<CompendiumUI> Instance;

    Ref<Text> familyNameText;
    Ref<Text> qualityText;
    Ref<Text> coinsText;
    Ref<Text> fragmentsText;
    Ref<Text> familyCountText;
    Ref<Text> totalCountText;
    Ref<Image> familyIcon;
    /// The highlight shown on a slot whose count just changed.
    Ref<GameObject> slotHighlight;
    /// Shown over a locked family's page; its first text gets the reason.
    Ref<GameObject> lockedMessage;
    std::vector<Ref<QualityBanner>> qualityBanners;
    std::vector<Ref<CompendiumSlot>> slots;
    /// The family shown, as a position in the catalogue.
    int currentFamilyIndex = 0;

    /// Shows the screen, writes the totals and draws the current family.
    void DoShowActions(std::function<void()> callback) override;
    /// Turns `direction` families on (+1 next, -1 previous), staying within the catalogue.
    void ChangePage(int direction);
    /// Draws `family`'s page.
    void DisplayFamilyMembers(const Family& family);
    /// Goes back to the state before the compendium.
    void Close();
    /// A finished swipe whose last horizontal movement was `dx` window pixels.
    void OnSwipe(float dx);
    /// Writes the family's and the whole collection's counts; highlights `cube`'s slot when
    /// given.
    void RefreshCounts(const Cube* cube);
    /// The swipe recogniser while the screen is shown.
    const std::shared_ptr<PanRecognizer>& panRecognizer() const { return _pan; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Highlight(const Cube& cube);
    void HideHighlight();
    std::shared_ptr<Sprite> FamilyIcon(const std::string& path);

    std::shared_ptr<PanRecognizer> _pan;
    EventSubscription<int32_t> _coinsSubscription;
    EventSubscription<int32_t> _fragmentsSubscription;
    EventSubscription<const Cube&, int32_t> _collectionSubscription;
    std::map<std::string, std::shared_ptr<Sprite>> _icons;
};
