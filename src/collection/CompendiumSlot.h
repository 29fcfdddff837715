#pragma once
// One design's slot on a compendium page: its picture, greyed while none is held, and its count.

#include <optional>

#include "collection/CollectedItem.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/UIButton.h"

class Cube;
class Image;
class Text;

/// Sits on the slot button's object. While active it follows the collection's changes of its
/// own design.
class CompendiumSlot final : public UIButton {
public:
    /// Raised with the slot after its click sound.
    static inline Event<CompendiumSlot&> OnClicked{ClassWideEvent{}};

    Ref<Image> collectableImage;
    Ref<Text> quantityText;
    /// The design shown (a representative cube of the catalogue, only read).
    Ref<Cube> currentCube;
    /// The design's collection entry when it has one.
    std::optional<CollectedItem> collectedItem;

    /// Shows `cube`'s design and count.
    void SetCube(Cube& cube);
    /// Writes the count held and greys the picture when it is 0.
    void UpdateQuantityDisplay();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnButtonClicked() override;

private:
    EventToken _collectionToken;
};
