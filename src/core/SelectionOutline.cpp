// The selected cube's frame: a slightly larger cube whose faces are clear but for their rims.

#include "core/SelectionOutline.h"

#include "core/Cube.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Texture.h"

namespace {

constexpr int kTextureSize = 64;
/// The rim's width in texels, and the soft fall-off inside it.
constexpr int kRim = 5;
constexpr int kFade = 3;
const Color kRimColor{1.0f, 0.86f, 0.36f, 1};
const Color kHintRimColor{0.35f, 0.9f, 1.0f, 1};

std::shared_ptr<Texture> FrameTexture(const Color& rimColor, const char* name) {
    auto texture = std::make_shared<Texture>(kTextureSize, kTextureSize, name);
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            int edge =
                std::min(std::min(x, y), std::min(kTextureSize - 1 - x, kTextureSize - 1 - y));
            float alpha = edge < kRim ? 1.0f
                          : edge < kRim + kFade
                              ? 1.0f - static_cast<float>(edge - kRim + 1) / (kFade + 1)
                              : 0.0f;
            Color c = rimColor;
            c.a = alpha;
            texture->SetPixel(x, y, c);
        }
    }
    texture->mipmaps = true;
    return texture;
}

std::shared_ptr<Material> FrameMaterial(const Color& rimColor, const char* name) {
    // Just under full opacity, so the cubes' see-through path draws it: the clear middle of
    // each face then hides nothing behind it.
    auto m = std::make_shared<Material>(name, FrameTexture(rimColor, name), Color(1, 1, 1, 0.99f));
    m->lit = false;
    return m;
}

}  // namespace

const std::shared_ptr<Material>& SelectionOutline::OutlineMaterial() {
    static const std::shared_ptr<Material> material = FrameMaterial(kRimColor, "Selection Outline");
    return material;
}

const std::shared_ptr<Material>& SelectionOutline::HintMaterial() {
    static const std::shared_ptr<Material> material = FrameMaterial(kHintRimColor, "Hint Outline");
    return material;
}

void SelectionOutline::Follow(Cube* cube, Transform& holder) {
    GameObject* object = _object.Get();
    const bool show = cube != nullptr && cube->gameObject().activeInHierarchy() &&
                      cube->transform().parent() == &holder;
    if (!show) {
        if (object != nullptr && object->activeSelf()) {
            object->SetActive(false);
        }
        return;
    }
    if (object == nullptr) {
        const bool hint = _look == Look::hint;
        object = &GameObject::Create(hint ? "HintOutline" : "SelectionOutline", &holder);
        object->AddComponent<CubeRenderer>().material = hint ? HintMaterial() : OutlineMaterial();
        _object = object;
    }
    Transform& t = object->transform();
    if (t.parent() != &holder) {
        t.SetParent(&holder, false);
    }
    const Transform& target = cube->transform();
    t.SetLocalPosition(target.localPosition());
    t.SetLocalRotation(target.localRotation());
    t.SetLocalScale(target.localScale() * kScale);
    if (!object->activeSelf()) {
        object->SetActive(true);
    }
}
