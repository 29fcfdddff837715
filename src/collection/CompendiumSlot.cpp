/*
 * Fills a slot button with one design's picture and held count, and keeps both in step with the
 * collection while the slot is enabled. SetCube stores the cube, finds its entry and picks the
 * sprite by texture index, then UpdateQuantityDisplay turns the count into text and material. The
 * CollectableAdded subscription made in OnEnable and ended in OnDisable repeats the lookup and the
 * display step for this slot's design.
 */
#include "collection/CompendiumSlot.h"

#include <string>

#include "collection/Compendium.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"

namespace {

std::optional<CollectedItem> EntryOf(const Cube& cube) {
    if (!Compendium::IsArtifactDiscovered(cube)) {
        return std::nullopt;
    }
    // collectionList copies every entry, so the discovered check above spares designs without an
    // entry that copy and the search.
    for (const CollectedItem& item : Compendium::collectionList()) {
        if (cube.family && item.familyName == cube.family->familyName() &&
            item.familyIndex == cube.familyMemberIndex) {
            return item;
        }
    }
    return std::nullopt;
}

}  // namespace

void CompendiumSlot::SetCube(Cube& cube) {
    currentCube = &cube;
    collectedItem = EntryOf(cube);
    if (collectableImage) {
        const auto& sprites = CubesCollection::CubeSprites();
        const int texture = cube.textureIndex();
        // An index outside the sprite list clears the picture instead of reading past the end.
        collectableImage->sprite = texture >= 0 && texture < static_cast<int>(sprites.size())
                                       ? sprites[static_cast<size_t>(texture)]
                                       : nullptr;
    }
    UpdateQuantityDisplay();
}

void CompendiumSlot::UpdateQuantityDisplay() {
    const int qty = currentCube ? Compendium::GetCollectedQty(*currentCube) : 0;
    if (quantityText) {
        quantityText->text = std::to_string(qty);
    }
    if (collectableImage) {
        collectableImage->material = qty == 0 ? UiMaterial::Greyscale : UiMaterial::Normal;
    }
}

void CompendiumSlot::OnEnable() {
    _collectionToken = Compendium::CollectableAdded.Subscribe([this](const Cube& cube, int32_t) {
        // Designs are matched by texture index, not by address, because the changed cube need not
        // be the catalogue cube held here.
        if (currentCube && currentCube->textureIndex() == cube.textureIndex()) {
            collectedItem = EntryOf(cube);
            UpdateQuantityDisplay();
        }
    });
    if (currentCube) {
        // Changes made while the slot was away show at once.
        collectedItem = EntryOf(*currentCube);
        UpdateQuantityDisplay();
    }
}

void CompendiumSlot::OnDisable() {
    Compendium::CollectableAdded.Unsubscribe(_collectionToken);
}

void CompendiumSlot::OnButtonClicked() {
    UIButton::OnButtonClicked();
    OnClicked.Raise(*this);
}
