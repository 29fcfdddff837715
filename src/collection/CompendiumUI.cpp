/*
 * Shows the catalogue one family at a time and follows changes in the bank and the collection.
 * Opening, page turns and count refreshes share currentFamilyIndex, which FamilyAt turns into a
 * family. DisplayFamilyMembers fills the page from that family and ends in RefreshCounts, which
 * also runs on each collection event and then moves or hides the highlight. The swipe recogniser
 * takes part in input only between OnEnable and OnDisable.
 */
#include "collection/CompendiumUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "collection/Bank.h"
#include "collection/Compendium.h"
#include "collection/CompendiumSlot.h"
#include "collection/QualityBanner.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/Family.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/SpriteList.h"
#include "platform/gfx/Texture.h"
#include "platform/input/PanRecognizer.h"
#include "platform/input/TouchGestures.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { CompendiumUI::Instance.Reset(); }};

// Gives null without a catalogue or for an index outside it, so callers have one pointer to test.
const Family* FamilyAt(int index) {
    auto catalogue = CubesCollection::Instance();
    if (!catalogue || index < 0 || index >= static_cast<int>(catalogue->families.size())) {
        return nullptr;
    }
    return catalogue->families[static_cast<size_t>(index)].get();
}

int FamilyCount() {
    auto catalogue = CubesCollection::Instance();
    return catalogue ? static_cast<int>(catalogue->families.size()) : 0;
}

// Uses a temporary Compendium with the default names when no scene object exists. The name must be
// returned as a copy, because CollectableName hands out a reference to a buffer inside the object,
// and defaults is destroyed on return.
std::string CollectableNamePlural() {
    Compendium defaults;
    Compendium& names = Compendium::Instance ? *Compendium::Instance : defaults;
    return names.CollectableName(true, false);
}

}  // namespace

void CompendiumUI::DoShowActions(std::function<void()> callback) {
    GameUI::DoShowActions(std::move(callback));
    if (coinsText) {
        coinsText->text = std::to_string(Bank::coinsAmount());
    }
    if (fragmentsText) {
        fragmentsText->text = std::to_string(Bank::fragmentsAmount());
    }
    if (const Family* family = FamilyAt(currentFamilyIndex)) {
        DisplayFamilyMembers(*family);
    }
}

void CompendiumUI::ChangePage(int direction) {
    HideHighlight();
    const int count = FamilyCount();
    // With no families the upper bound below would be -1, under the lower bound 0, which
    // std::clamp does not permit.
    if (count == 0) {
        return;
    }
    // Pages stop at the ends and do not wrap: with 5 families, index 4 and direction +1 give 5,
    // which is clamped to 4, and the last page is drawn again.
    currentFamilyIndex = std::clamp(currentFamilyIndex + direction, 0, count - 1);
    DisplayFamilyMembers(*FamilyAt(currentFamilyIndex));
}

void CompendiumUI::DisplayFamilyMembers(const Family& family) {
    if (familyNameText) {
        familyNameText->text = family.displayNameFullWithIndex();
    }
    if (qualityText) {
        qualityText->text = std::string(Family::QualityName(family.quality));
        qualityText->color = family.qualityColor;
    }
    if (familyIcon) {
        familyIcon->sprite = FamilyIcon(family.compendiumIcon);
    }
    const auto& members = CubesCollection::GetFamilyMembers(family);
    // Slots and members are paired by position up to the shorter list: with 9 slots and 12 members
    // the loop stops after index 8.
    const size_t shown = std::min(slots.size(), members.size());
    for (size_t i = 0; i < shown; ++i) {
        if (slots[i] && members[i]) {
            slots[i]->SetCube(*members[i]);
        }
    }
    // Banners are switched both on and off, since the page shown before may have had another
    // quality.
    for (const Ref<QualityBanner>& banner : qualityBanners) {
        if (banner) {
            banner->gameObject().SetActive(banner->quality == family.quality);
        }
    }
    if (lockedMessage) {
        const bool locked = !family.unlocked();
        lockedMessage->SetActive(locked);
        if (locked) {
            if (Text* text = lockedMessage->GetComponentInChildren<Text>(true)) {
                text->text = std::string(kLockedTitle) + "\n" + family.lockedMessage();
            }
        }
    }
    // Null means that no design changed, so the counts are written without moving the highlight or
    // playing its sound.
    RefreshCounts(nullptr);
}

void CompendiumUI::Close() {
    HideHighlight();
    UIManager::ResetState();
}

void CompendiumUI::OnSwipe(float dx) {
    // A movement of exactly the threshold is still ignored.
    if (std::abs(dx) <= kSwipeThreshold) {
        return;
    }
    // Dragging left brings the next family: a dx of -25 turns +1, a dx of 25 turns -1.
    ChangePage(dx < 0 ? +1 : -1);
}

void CompendiumUI::RefreshCounts(const Cube* cube) {
    const Family* family = FamilyAt(currentFamilyIndex);
    if (familyCountText && family != nullptr) {
        familyCountText->text = std::to_string(Compendium::FamilyCollectedItemsCount(*family));
    }
    if (totalCountText) {
        totalCountText->text = "Total " + CollectableNamePlural() +
                               " Collected: " + std::to_string(Compendium::TotalCollectedItems());
    }
    if (cube != nullptr) {
        // A design sold down to none loses its highlight instead of gaining one.
        if (Compendium::GetCollectedQty(*cube) > 0) {
            Highlight(*cube);
        } else {
            HideHighlight();
        }
    }
}

void CompendiumUI::Awake() {
    GameUI::Awake();
    Instance = this;
    UIManager::SetStateScreen(UIManager::State::compendium, this);
    // OnDisable leaves this and the next two subscriptions in place, so the texts keep up while
    // the screen is disabled. Highlight therefore checks the UI state itself before it makes a
    // sound.
    _coinsSubscription = EventSubscription<int32_t>(Bank::CoinsUpdated, [this](int32_t total) {
        if (coinsText) {
            coinsText->text = std::to_string(total);
        }
    });
    _fragmentsSubscription =
        EventSubscription<int32_t>(Bank::FragmentsUpdated, [this](int32_t total) {
            if (fragmentsText) {
                fragmentsText->text = std::to_string(total);
            }
        });
    _collectionSubscription = EventSubscription<const Cube&, int32_t>(
        Compendium::CollectableAdded, [this](const Cube& cube, int32_t) { RefreshCounts(&cube); });
}

void CompendiumUI::OnEnable() {
    // The screen owns its swipe recogniser and takes away only its own (the block keeps its).
    if (!_pan) {
        // Made once and reused. Subscribing again on every enable would make a single swipe turn
        // several pages.
        _pan = std::make_shared<PanRecognizer>(kSwipeMinimumCm);
        _pan->gestureComplete.Subscribe(
            [this](PanRecognizer& pan) { OnSwipe(pan.deltaTranslation().x); });
    }
    TouchGestures::AddRecognizer(_pan);
}

void CompendiumUI::OnDisable() {
    if (_pan) {
        TouchGestures::RemoveRecognizer(*_pan);
    }
}

void CompendiumUI::OnDestroy() {
    if (_pan) {
        TouchGestures::RemoveRecognizer(*_pan);
    }
    // Instance is cleared only while it still refers to this screen, so destroying an older screen
    // does not unregister a newer one.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

void CompendiumUI::Highlight(const Cube& cube) {
    if (UIManager::GetState() != UIManager::State::compendium) {
        return;
    }
    // The sound comes before the search, so it plays even when the changed design is not on the
    // current page or no highlight object is set.
    Brisko::Sound::SoundManager::PlaySFX(Brisko::Sound::SoundManager::HighlightSlotSFX, 1);
    if (!slotHighlight) {
        return;
    }
    for (const Ref<CompendiumSlot>& slot : slots) {
        if (slot && slot->currentCube && slot->currentCube->textureIndex() == cube.textureIndex()) {
            slotHighlight->transform().SetPosition(slot->transform().position());
            slotHighlight->SetActive(true);
        }
    }
}

void CompendiumUI::HideHighlight() {
    if (slotHighlight) {
        slotHighlight->SetActive(false);
    }
}

std::shared_ptr<Sprite> CompendiumUI::FamilyIcon(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    auto found = _icons.find(path);
    if (found != _icons.end()) {
        return found->second;
    }
    std::shared_ptr<Sprite> sprite;
    if (auto texture = LoadAssetTexture(path)) {
        sprite = Sprite::FromTexture(std::move(texture), path);
    }
    // A load that gave no texture is stored too, as a null sprite, so later visits to the page do
    // not try the path again.
    _icons[path] = sprite;
    return sprite;
}
