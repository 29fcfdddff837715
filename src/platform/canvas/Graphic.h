#pragma once
// Base of everything an interface element draws: images and texts.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Canvas;
class RectTransform;
class UiDrawList;

/// How an interface graphic is shaded.
enum class UiMaterial {
    Normal,
    /// Drawn in shades of grey (locked or unavailable items).
    Greyscale,
};

/// A drawable element. Its drawn colour is `color` × the tint its control sets × the alpha of
/// the canvas groups above it.
class Graphic : public Component {
public:
    /// The colour the graphic is drawn in (a sprite is multiplied by it).
    Color color = Color::White();
    /// Whether pointers can hit this graphic (and so the controls above it).
    bool raycastTarget = true;
    UiMaterial material = UiMaterial::Normal;

    /// The rectangle it fills.
    RectTransform& rectTransform() const;
    /// The nearest canvas on this object or above it, or null.
    Canvas* canvas() const;

    /// The tint a control (button, toggle, slider) applies to its target graphic.
    const Color& tintColor() const { return _tint; }
    void SetTintColor(const Color& tint) { _tint = tint; }
    /// An extra alpha factor (a toggle shows and hides its check mark with it).
    float tintAlpha() const { return _tintAlpha; }
    void SetTintAlpha(float alpha) { _tintAlpha = alpha; }
    /// The colour to draw with under canvas groups of combined alpha `groupAlpha`.
    Color DrawColor(float groupAlpha) const;

    /// Appends this graphic's quads in window pixels.
    virtual void AddQuads(UiDrawList& list, const Color& drawColor) const = 0;

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    mutable Ref<RectTransform> _rect;
    Color _tint = Color::White();
    float _tintAlpha = 1;
};
