/*
 * Builds interface elements as game objects, from bare rectangles up to finished buttons, sliders
 * and toggles. Element and Filling place the rectangles, Label and Picture put content on them,
 * and the larger makers combine these. Pictures come from a cache that the first UISprite call
 * fills. Child objects are named after their owner, and PanelTitle and SetCaptionSize find them
 * again by those names, so the names are part of the contract. The button, slider and toggle
 * makers measure the rectangle they are given, so it must have its size beforehand.
 */
#include "scenes/main/UiKit.h"

#include <map>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/Toggle.h"
#include "platform/canvas/ToggleGroup.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/gfx/SpriteList.h"
#include "platform/gfx/Texture.h"
#include "scenes/main/DimWhenDisabled.h"
#include "scenes/main/FitInCanvas.h"
#include "ui/ScaleCanvas.h"
#include "ui/UIButton.h"

namespace kit {
namespace {

// The interface art, read once per run; class-wide so tests start from a fresh read.
struct ArtCache {
    bool loaded = false;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, bool, std::less<>> reportedMissing;
};
ArtCache art;
// Replacing the whole cache also forgets which missing names were logged, so each is reported
// again after a reset.
ClassStateReset resetArt{[] { art = ArtCache{}; }};

constexpr float kTitleBarHeight = 64;

// Normal leaves the switch and shares the final return, which also serves a value outside the
// enum.
const char* ButtonSprite(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Gold:
            return "button_gold";
        case ButtonStyle::Round:
            return "button_round";
        case ButtonStyle::Normal:
            break;
    }
    return "button";
}

}  // namespace

std::shared_ptr<Sprite> UISprite(const std::string& name) {
    if (!art.loaded) {
        // Set before loading, so a list that comes back empty is not read again on each call; its
        // names are then simply reported as missing.
        art.loaded = true;
        for (const auto& sprite : LoadSpriteList("UISprites")) {
            if (sprite->texture) {
                sprite->texture->releaseWhenUploaded = true;  // drawn, never read
            }
            // If two pictures carry the same name, the later one in the list wins.
            art.sprites[sprite->name] = sprite;
        }
    }
    auto found = art.sprites.find(name);
    if (found != art.sprites.end()) {
        return found->second;
    }
    // Indexing adds a false entry for a name not seen before, so the first miss logs and later
    // ones stay quiet.
    if (!art.reportedMissing[name]) {
        art.reportedMissing[name] = true;
        Log::Error("The interface art has no picture named " + name);
    }
    return nullptr;
}

GameObject& ScreenCanvas(const std::string& name, Scene& scene) {
    GameObject& object = GameObject::Create(name, scene);
    object.AddComponent<Canvas>();
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.referenceResolution = kReferenceSize;
    // Halfway between following the width (0) and following the height (1), so neither side alone
    // sets the scale.
    scaler.matchWidthOrHeight = 0.5f;
    object.AddComponent<ScaleCanvas>();
    return object;
}

RectTransform& Element(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = RectTransform::Of(object);
    // One point serves as both anchors and as the pivot. With anchor {1, 1} and position {-180,
    // -40}, the element's top right corner lies 180 units left of and 40 below the parent's.
    rect.SetLayout(anchor, anchor, anchor, position, size);
    return rect;
}

RectTransform& Centered(const std::string& name, Transform& parent, Vector2 position,
                        Vector2 size) {
    return Element(name, parent, {0.5f, 0.5f}, position, size);
}

RectTransform& Filling(const std::string& name, Transform& parent, float inset) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = RectTransform::Of(object);
    // With the anchors on the parent's opposite corners, the size is a difference from the
    // parent's: an inset of 20 gives -40, so a parent 740 wide yields 700.
    rect.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
    return rect;
}

Text& Label(const std::string& name, Transform& parent, const std::string& text, float size,
            TextAnchor alignment, const Color& color, float inset) {
    RectTransform& rect = Filling(name, parent, inset);
    Text& label = rect.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.color = color;
    // A caption lies over its button or toggle, so it must not take the tap meant for the control
    // beneath.
    label.raycastTarget = false;
    return label;
}

Image& Picture(RectTransform& rect, const std::string& spriteName) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = UISprite(spriteName);
    image.type = ImageType::Simple;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

Image& Veil(Transform& screen) {
    RectTransform& rect = Filling("Veil", screen);
    // The anchors are stretched, so this is added to the parent's size: the veil reaches 2000
    // units past the screen on each side.
    rect.SetSizeDelta({4000, 4000});  // covers any window shape around the canvas
    Image& veil = rect.gameObject().AddComponent<Image>();
    veil.color = kVeilColor;
    return veil;
}

// Nests frame, panel and body, and returns the body, so callers place content without allowing for
// the border or the title bar. PanelTitle relies on the body being a direct child of the panel and
// on the title names given here.
RectTransform& Panel(const std::string& name, Transform& screen, Vector2 size,
                     const std::string& title) {
    // A canvas too small for the panel (a narrow portrait window) shrinks it to fit; the title
    // bar and corner buttons stand up to 40 units outside it. The panel sits in a frame as
    // large as the screen, which the window's pop-in scales, so the two scales never meet.
    RectTransform& frameRect = Filling(name + " Frame", screen);
    RectTransform& panel = Centered(name, frameRect.transform(), {0, 0}, size);
    panel.gameObject().AddComponent<FitInCanvas>().margin = 40;
    Image& frame = panel.gameObject().AddComponent<Image>();
    frame.sprite = UISprite("panel");
    if (title.empty()) {
        return Filling(name + " Body", panel.transform(), 20);
    }
    // The bar is 64 high and raised by 22.4, so 41.6 units of it lie inside the panel. It takes
    // 78% of the width: about 577 units on a 740 panel.
    RectTransform& bar = Element(name + " Title", panel.transform(), {0.5f, 1},
                                 {0, kTitleBarHeight * 0.35f}, {size.x * 0.78f, kTitleBarHeight});
    bar.gameObject().AddComponent<Image>().sprite = UISprite("panel_header");
    Text& caption = Label(name + " Title Text", bar.transform(), title, kHeadingSize,
                          TextAnchor::MiddleCenter, kTextColor, 8);
    caption.fontStyle = FontStyle::Bold;
    FitLine(caption, kSmallSize);
    RectTransform& body = Filling(name + " Body", panel.transform(), 20);
    // The title bar overlaps the top edge; the body starts below it.
    body.SetLayout({0, 0}, {1, 1}, {0.5f, 0}, {0, 20}, {-40, -40 - kTitleBarHeight * 0.65f});
    return body;
}

// Goes from the body up to the panel, then down by the names Panel gave the title bar and its
// text. Renaming the panel or those children afterwards makes the lookup come back null.
Text* PanelTitle(RectTransform& body) {
    Transform* panel = body.transform().parent();
    if (panel == nullptr) {
        return nullptr;
    }
    const std::string& name = panel->gameObject().name();
    Transform* title = panel->Find(name + " Title/" + name + " Title Text");
    return title != nullptr ? title->gameObject().GetComponent<Text>() : nullptr;
}

Button& MakeButton(const std::string& name, RectTransform& rect, const std::string& caption,
                   ButtonStyle style, const std::string& icon) {
    GameObject& object = rect.gameObject();
    Image& face = object.AddComponent<Image>();
    face.sprite = UISprite(ButtonSprite(style));
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(&face);
    // Round buttons keep the default state colours and get no pressed or disabled picture. The
    // others swap pictures, so their pressed tint is white and leaves the pressed picture's own
    // colours as they are.
    if (style != ButtonStyle::Round) {
        button.spriteState.pressedSprite = UISprite("button_pressed");
        button.spriteState.disabledSprite = UISprite("button_disabled");
        button.colors.pressedColor = {1, 1, 1, 1};
        button.colors.disabledColor = {0.9f, 0.9f, 0.9f, 0.85f};
    }
    float height = rect.rect().height;
    float textLeft = 0;
    if (!icon.empty()) {
        float side = height * 0.62f;
        // An icon alone is centred; beside a caption it moves to the left end. On a 300 × 100
        // button it is 62 units wide with its centre at -95, 55 units in from the left edge.
        Vector2 at = caption.empty() ? Vector2{0, 0}
                                     : Vector2{-rect.rect().width * 0.5f + height * 0.55f, 0};
        RectTransform& iconRect = Centered(name + " Icon", rect.transform(), at, {side, side});
        Picture(iconRect, icon);
        textLeft = caption.empty() ? 0 : height * 0.5f;
    }
    if (!caption.empty()) {
        Text& label =
            Label(name + " Text", rect.transform(), caption, std::min(kBodySize, height * 0.42f),
                  TextAnchor::MiddleCenter,
                  style == ButtonStyle::Gold ? Color{0.18f, 0.10f, 0.02f, 1} : kTextColor, 10);
        label.fontStyle = FontStyle::Bold;
        label.wrap = false;
        if (textLeft > 0) {
            RectTransform& labelRect = RectTransform::Of(label.gameObject());
            // Moves only the label's left edge. On the 300 × 100 button textLeft is 50, so the
            // width drops from 280 to 230 and the centre shifts by 25, while the right edge stays
            // at 140.
            labelRect.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {textLeft * 0.5f, 0},
                                {-20 - textLeft, -20});
        }
        // Has to follow the layout change, since it measures the label's final width.
        FitLine(label, kSmallSize * 0.8f);
    }
    return button;
}

Button& MakeButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const std::string& caption, ButtonStyle style,
                   const std::string& icon) {
    return MakeButton(name, Element(name, parent, anchor, position, size), caption, style, icon);
}

// Finds the caption by the name MakeButton gave it; a button without a caption is left alone. The
// new size replaces the one MakeButton had already fitted, so the text is fitted again.
void SetCaptionSize(Button& button, float size) {
    if (Transform* child = button.transform().Find(button.gameObject().name() + " Text")) {
        if (Text* caption = child->gameObject().GetComponent<Text>()) {
            caption->fontSize = size;
            FitLine(*caption, kSmallSize);
        }
    }
}

Button& ActionButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                     Vector2 size, const std::string& caption, ButtonStyle style,
                     const std::string& icon, float captionSize, std::function<void()> action) {
    Button& button = MakeButton(name, parent, anchor, position, size, caption, style, icon);
    if (!caption.empty()) {
        SetCaptionSize(button, captionSize);
    }
    // Added here because MakeButton leaves the behaviour to its caller.
    button.gameObject().AddComponent<UIButton>();
    button.onClick.Subscribe(std::move(action));
    return button;
}

Slider& MakeSlider(const std::string& name, RectTransform& rect) {
    Image& track = rect.gameObject().AddComponent<Image>();
    track.sprite = UISprite("slider_background");
    RectTransform& fillArea = Filling(name + " Fill Area", rect.transform(), 4);
    RectTransform& fill = Filling(name + " Fill", fillArea.transform());
    Image& fillImage = fill.gameObject().AddComponent<Image>();
    fillImage.sprite = UISprite("slider_fill");
    fillImage.raycastTarget = false;
    // The knob's centre travels a track shortened by half a knob at each end, so the knob
    // never stands out past the ends of the track.
    float side = rect.rect().height * 1.6f;
    RectTransform& handleArea = Filling(name + " Handle Area", rect.transform());
    handleArea.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-side, 0});
    // Centred on its anchor: the slider moves the anchor to the value.
    RectTransform& handle =
        Element(name + " Handle", handleArea.transform(), {0, 0.5f}, {0, 0}, {side, side});
    handle.SetPivot({0.5f, 0.5f});
    Image& knob = handle.gameObject().AddComponent<Image>();
    knob.sprite = UISprite("slider_handle");
    knob.type = ImageType::Simple;
    knob.preserveAspect = true;
    Slider& slider = rect.gameObject().AddComponent<Slider>();
    slider.targetGraphic = Ref<Graphic>(&knob);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    return slider;
}

// The row's height sets the size of the square box, and the rest of the row goes to the caption.
// The box is the graphic that shows the control's state, and the checkmark is the one tied to on
// and off.
Toggle& MakeToggle(const std::string& name, RectTransform& rect, const std::string& caption,
                   ToggleGroup* group) {
    Image& hit = rect.gameObject().AddComponent<Image>();
    hit.color = {0, 0, 0, 0};  // the whole row takes the tap
    float side = rect.rect().height;
    RectTransform& box = Element(name + " Box", rect.transform(), {0, 0.5f}, {0, 0}, {side, side});
    Image& boxImage = box.gameObject().AddComponent<Image>();
    boxImage.sprite = UISprite("toggle_background");
    boxImage.raycastTarget = false;
    RectTransform& mark = Filling(name + " Checkmark", box.transform(), side * 0.12f);
    Image& markImage = Picture(mark, "toggle_checkmark");
    Toggle& toggle = rect.gameObject().AddComponent<Toggle>();
    toggle.targetGraphic = Ref<Graphic>(&boxImage);
    rect.gameObject().AddComponent<DimWhenDisabled>().control = Ref<Selectable>(&toggle);
    toggle.graphic = Ref<Graphic>(&markImage);
    if (group != nullptr) {
        toggle.SetGroup(group);
    }
    Text& label = Label(name + " Text", rect.transform(), caption, kBodySize,
                        TextAnchor::MiddleLeft, kTextColor);
    // Starts the caption 12 units right of the box and keeps its right edge on the row's. In a 320
    // × 56 row the box takes 56, so the caption begins at 68 and is 252 wide.
    RectTransform::Of(label.gameObject())
        .SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {(side + 12) * 0.5f, 0}, {-(side + 12), 0});
    return toggle;
}

// Takes off one unit at a time and measures again. The rectangle needs its final width first, and
// a text still too wide at the lower limit is left that way. A text that already fits keeps its
// size, since nothing here enlarges it.
void FitLine(Text& text, float minSize) {
    float width = RectTransform::Of(text.gameObject()).rect().width;
    while (text.fontSize > minSize && text.PreferredSize().x > width) {
        text.fontSize -= 1;
    }
}

}  // namespace kit
