// The selected cube's frame: a slightly larger cube whose faces are clear but for their rims.

#include "core/SelectionOutline.h"

#include "core/Cube.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Texture.h"
#include "ui/ComfortSettings.h"

namespace {

// The loops below measure each texel's distance to the nearest side, which runs from 0 to 31 at
// this size, so a rim plus the band inside it must stay well under 32 to leave a clear middle.
constexpr int kTextureSize = 64;
/// The rim's width in texels, and the soft fall-off inside it.
constexpr int kRim = 5;
// With a 5-texel rim, distances 5, 6 and 7 get an alpha of 0.75, 0.5 and 0.25, and from 8 on the
// face is clear.
constexpr int kFade = 3;
const Color kRimColor{1.0f, 0.86f, 0.36f, 1};
const Color kHintRimColor{0.35f, 0.9f, 1.0f, 1};
const Color kContrastHintRimColor{0, 1, 1, 1};
/// The high-contrast frame: a wide rim in a pure colour with a black band inside it, so it stands
/// out on light and dark designs alike.
constexpr int kContrastRim = 7;
constexpr int kContrastBand = 4;

std::shared_ptr<Texture> ContrastFrameTexture(const Color& rimColor, const char* name) {
    auto texture = std::make_shared<Texture>(kTextureSize, kTextureSize, name);
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            // 0 on the outermost texels, 31 on the four in the middle.
            int edge =
                std::min(std::min(x, y), std::min(kTextureSize - 1 - x, kTextureSize - 1 - y));
            // Distances 0 to 6 take the rim colour, 7 to 10 are black and everything from 11
            // inwards is clear. The steps are hard, with no fall-off.
            Color c = edge < kContrastRim                   ? rimColor
                      : edge < kContrastRim + kContrastBand ? Color::Black()
                                                            : Color{0, 0, 0, 0};
            texture->SetPixel(x, y, c);
        }
    }
    // Smaller copies keep the thin rim from shimmering when a face is far away or seen edge-on.
    texture->mipmaps = true;
    return texture;
}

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
            // Only the alpha changes; clear texels keep the rim's colour, so blending neighbouring
            // texels cannot darken the inner border.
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
    // Unlit, so the rim keeps its full colour on faces turned away from the light.
    m->lit = false;
    return m;
}

std::shared_ptr<Material> ContrastFrameMaterial(const Color& rimColor, const char* name) {
    // The same 0.99 opacity as in FrameMaterial, for the same reason.
    auto m = std::make_shared<Material>(name, ContrastFrameTexture(rimColor, name),
                                        Color(1, 1, 1, 0.99f));
    m->lit = false;
    return m;
}

}  // namespace

// This getter and the three after it build their material on the first call and return that same
// one afterwards, so changing it changes every outline that uses it.
const std::shared_ptr<Material>& SelectionOutline::OutlineMaterial() {
    static const std::shared_ptr<Material> material = FrameMaterial(kRimColor, "Selection Outline");
    return material;
}

const std::shared_ptr<Material>& SelectionOutline::HintMaterial() {
    static const std::shared_ptr<Material> material = FrameMaterial(kHintRimColor, "Hint Outline");
    return material;
}

const std::shared_ptr<Material>& SelectionOutline::HighContrastMaterial() {
    static const std::shared_ptr<Material> material =
        ContrastFrameMaterial(Color::White(), "Selection Outline High Contrast");
    return material;
}

const std::shared_ptr<Material>& SelectionOutline::HighContrastHintMaterial() {
    static const std::shared_ptr<Material> material =
        ContrastFrameMaterial(kContrastHintRimColor, "Hint Outline High Contrast");
    return material;
}

// Brings the frame in line with the cube's present state and keeps no memory of the cube itself,
// so it has to be called again whenever the cube moves, pulses, is hidden or changes parent.
void SelectionOutline::Follow(Cube* cube, Transform& holder) {
    GameObject* object = _object.Get();
    // The cube must be a direct child of `holder`: its local values are copied below and mean the
    // same place only under the same parent.
    const bool show = cube != nullptr && cube->gameObject().activeInHierarchy() &&
                      cube->transform().parent() == &holder;
    if (!show) {
        if (object != nullptr && object->activeSelf()) {
            object->SetActive(false);
        }
        return;
    }
    // Created on first need, so a block whose cubes are never selected carries no extra object.
    if (object == nullptr) {
        const bool hint = _look == Look::hint;
        object = &GameObject::Create(hint ? "HintOutline" : "SelectionOutline", &holder);
        object->AddComponent<CubeRenderer>();
        _object = object;
    }
    // The player may change the frame's look while a cube is selected.
    if (auto* renderer = object->GetComponent<CubeRenderer>()) {
        const bool contrast = ComfortSettings::highContrastOutline();
        if (_look == Look::hint) {
            renderer->material = contrast ? HighContrastHintMaterial() : HintMaterial();
        } else {
            renderer->material = contrast ? HighContrastMaterial() : OutlineMaterial();
        }
    }
    Transform& t = object->transform();
    if (t.parent() != &holder) {
        t.SetParent(&holder, false);
    }
    const Transform& target = cube->transform();
    t.SetLocalPosition(target.localPosition());
    t.SetLocalRotation(target.localRotation());
    // A cube pulsing at scale 1.2 gets a frame at 1.32, so the gap grows and shrinks with the
    // pulse.
    t.SetLocalScale(target.localScale() * kScale);
    // Switched on last, once it is in place, so the frame never becomes active at the previous
    // cube's position.
    if (!object->activeSelf()) {
        object->SetActive(true);
    }
}
