#pragma once
// The shared look of the game's screens: canvases, panels, buttons, labels, sliders and toggles
// built from the interface art, so every window reads as part of one game.

#include <functional>
#include <memory>
#include <string>

#include "platform/canvas/Text.h"
#include "platform/engine/Math.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Slider;
class Toggle;
class ToggleGroup;
class Transform;
struct Sprite;

namespace kit {

/// The layout's reference size in canvas units (a 16:9 window; the scaler adapts the rest).
inline constexpr Vector2 kReferenceSize{1280, 720};

inline constexpr Color kTextColor{0.95f, 0.96f, 1.0f, 1};
inline constexpr Color kTextDimColor{0.70f, 0.74f, 0.88f, 1};
inline constexpr Color kGoldColor{1.0f, 0.78f, 0.23f, 1};
inline constexpr Color kGoodColor{0.24f, 0.82f, 0.44f, 1};
/// The veil a window lays over the screens beneath it.
inline constexpr Color kVeilColor{0.02f, 0.03f, 0.08f, 0.62f};

inline constexpr float kTitleSize = 40;
inline constexpr float kHeadingSize = 30;
inline constexpr float kBodySize = 24;
inline constexpr float kSmallSize = 18;

/// How a button looks.
enum class ButtonStyle {
    Normal,  // the blue button
    Gold,    // the one main action of a screen
    Round,   // a round icon button
};

/// A picture of the interface art by name ("panel", "icon_pause", ...); null (one logged error
/// per name) when the art has no such picture.
std::shared_ptr<Sprite> UISprite(const std::string& name);

/// A screen's own root canvas object in `scene`: a canvas scaled from the reference size for
/// every window shape. Screens add their GameUI component to the object returned.
GameObject& ScreenCanvas(const std::string& name, Scene& scene);

/// An element anchored at `anchor` of its parent (0..1 each way, y up), its pivot at the
/// same point, `position` units from there and `size` units large.
RectTransform& Element(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                       Vector2 size);
/// An element centred on its parent's centre, offset by `position`.
RectTransform& Centered(const std::string& name, Transform& parent, Vector2 position, Vector2 size);
/// An element that covers its parent, inset by `inset` units on every side.
RectTransform& Filling(const std::string& name, Transform& parent, float inset = 0);

/// A label that fills `parent` (inset by `inset`); it never takes a click.
Text& Label(const std::string& name, Transform& parent, const std::string& text, float size,
            TextAnchor alignment = TextAnchor::MiddleCenter, const Color& color = kTextColor,
            float inset = 0);
/// A picture of the art on `rect` that keeps its shape and takes no clicks.
Image& Picture(RectTransform& rect, const std::string& spriteName);

/// The veil over the whole screen behind a window; it swallows taps so nothing beneath reacts.
Image& Veil(Transform& screen);
/// A framed panel centred on `screen`, with an optional title bar; returns the panel's body.
RectTransform& Panel(const std::string& name, Transform& screen, Vector2 size,
                     const std::string& title = "");

/// The title text of a panel made by Panel with a title, from the body it returned; null for
/// a panel without one.
Text* PanelTitle(RectTransform& body);

/// A button with a caption and/or an icon. Add the button's behaviour (a UIButton subclass, or
/// a UIButton for the click sound plus a subscription to the returned Button's `onClick`) to
/// its object.
Button& MakeButton(const std::string& name, RectTransform& rect, const std::string& caption,
                   ButtonStyle style = ButtonStyle::Normal, const std::string& icon = "");
/// A button placed like Element and made like MakeButton.
Button& MakeButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const std::string& caption,
                   ButtonStyle style = ButtonStyle::Normal, const std::string& icon = "");
/// Makes a button's caption `size` large, shrunk again (not below kSmallSize) to fit its width.
void SetCaptionSize(Button& button, float size);
/// A button placed like Element with a `captionSize` caption, the click sound, and `action`
/// run on each press.
Button& ActionButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                     Vector2 size, const std::string& caption, ButtonStyle style,
                     const std::string& icon, float captionSize, std::function<void()> action);
/// A horizontal slider from 0 to 1 on `rect`, with its track, fill and handle.
Slider& MakeSlider(const std::string& name, RectTransform& rect);
/// A toggle with a check box on the left and `caption` beside it, optionally in `group`.
Toggle& MakeToggle(const std::string& name, RectTransform& rect, const std::string& caption,
                   ToggleGroup* group = nullptr);

/// Shrinks `text` (not below `minSize`) until it fits its rectangle's width on one line.
void FitLine(Text& text, float minSize);

}  // namespace kit
