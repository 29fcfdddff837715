// Growing and shrinking the selected design's picture.

#include "core/SelectedCube.h"

#include "core/CubesCollection.h"
#include "core/Game.h"
#include "core/GameBlock.h"
#include "platform/canvas/Image.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTween.h"

// Scales a picture of the selected design in and out through one shared Instance. Awake registers
// it at scale 0, which is how the picture is hidden. ShowCube and HideCube do nothing without an
// Instance, and both kill the running tween first so that two tweens do not pull at the same
// scale. A click on the picture deselects on the current game's block.
void SelectedCube::Awake() {
    Instance = this;
    image = gameObject().GetComponent<Image>();
    transform().SetLocalScale(Vector3(0));
}

void SelectedCube::OnDestroy() {
    // If another object has since become Instance, the shared references are left alone.
    if (Instance == this) {
        Instance.Reset();
        image.Reset();
    }
}

void SelectedCube::ShowCube(int textureIndex) {
    if (!Instance) {
        return;
    }
    const auto& sprites = CubesCollection::CubeSprites();
    // An index outside the sprite list keeps the previous picture, which still grows into view.
    if (image && textureIndex >= 0 && textureIndex < static_cast<int>(sprites.size())) {
        image->sprite = sprites[static_cast<size_t>(textureIndex)];
    }
    Transform& t = Instance->transform();
    Tween::Kill(t);
    TransformTween::Scale(t, 1.0f, kShowDuration).SetEase(Ease::OutBack);
}

void SelectedCube::HideCube(float duration) {
    if (!Instance) {
        return;
    }
    Transform& t = Instance->transform();
    Tween::Kill(t);
    // Without a positive duration the picture vanishes at once, with no tween.
    if (duration <= 0) {
        t.SetLocalScale(Vector3(0));
        return;
    }
    TransformTween::Scale(t, 0.0f, duration).SetEase(Ease::InBack);
}

void SelectedCube::OnPointerClick(const PointerEventData& /*data*/) {
    const auto& game = Game::current();
    if (game && game->gameBlock) {
        game->gameBlock->Deselect();
    }
}
