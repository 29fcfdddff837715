#pragma once
// The picture search block: a block laid out from three designs of each of three families.

#include "core/GameBlock.h"

/// A block whose layout draws many copies of a few designs, so the player has to remember
/// where each one sits; placing the pairs and handling taps are those of every block.
class PictureSearchGameBlock : public GameBlock {
public:
    /// Families a block is drawn from.
    static constexpr int kFamilyCount = 3;
    /// Designs drawn from each family.
    static constexpr int kDesignsPerFamily = 3;

    /// Draws the pairs from three random unlocked families, three designs each, and places
    /// them; false (error logged) when no family is unlocked.
    bool LayoutCubes(const Vector3& origin) override;
};
