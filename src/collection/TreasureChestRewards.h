#pragma once
// The three treasure-chest rewards: coins, fragments, and one design for the collection.

#include <memory>

#include "collection/TreasureChestReward.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Cube;
class GameObject;
struct Sprite;

/// Pays the current game's coin reward into the bank.
class CoinsReward final : public TreasureChestReward {
public:
    /// Pays a coin reward and announces it.
    void GetReward() override;
};

/// Pays the current game's fragment reward into the bank.
class FragmentsReward final : public TreasureChestReward {
public:
    /// Pays a fragment reward and announces it.
    void GetReward() override;
};

/// Adds one design of the whole catalogue to the collection. The design is shown by a display
/// copy made for the chest (a picture of the design that spins), never by a pooled cube: a
/// pooled cube may still be on a block (a finished cube-builder block shows every cube).
class CollectableReward final : public TreasureChestReward {
public:
    /// The size of the display copy, in its parent's units.
    Vector2 displaySize{1, 1};
    /// The display copy's own scale, given back when the reward is hidden.
    Vector3 defaultScale{1, 1, 1};

    /// Adds a design drawn from the whole catalogue and makes its display copy the model.
    void GetReward() override;
    /// Removes the display copy.
    void OnHidden() override;

    /// The design the last reward paid, or null.
    const Ref<Cube>& design() const { return _design; }
    /// The display copy while it exists.
    const Ref<GameObject>& displayCopy() const { return _displayCopy; }

private:
    GameObject& MakeDisplayCopy(const Cube& cube);

    Ref<Cube> _design;
    Ref<GameObject> _displayCopy;
};
