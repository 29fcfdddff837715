/*
 * Lays a canvas of controls over the showcase scene and connects them to its objects.
 * BuildShowcaseInterface looks up the block, the bursts and the camera by name, so
 * BuildShowcaseScene has to run first. It puts a ShowcaseTurner on the block; the spin toggles
 * then write that component's speed, the button fires bursts and the slider moves the camera. The
 * callbacks hold Refs and test them before use, because the controls may outlive what they act on.
 */
#include "scenes/showcase/ShowcaseInterface.h"

#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/canvas/ToggleGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/input/PanRecognizer.h"
#include "platform/input/TouchGestures.h"
#include "scenes/showcase/Showcase.h"
#include "ui/UIButton.h"

namespace {

const Color kPanel{0.16f, 0.19f, 0.28f, 0.92f};
const Color kAccent{0.95f, 0.72f, 0.25f, 1};

// Creates a fixed size element. One point serves as both anchor corners and as the pivot, so an
// element anchored at {1, 0} hangs by its lower right corner, and a negative x moves it inwards
// from the right edge.
RectTransform& Element(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = RectTransform::Of(object);
    rect.SetLayout(anchor, anchor, anchor, position, size);
    return rect;
}

// Creates a text stretched over its whole parent, so the parent's size and pivot decide where it
// appears.
Text& Label(const std::string& name, Transform& parent, const std::string& text, float size,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform::Of(object).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    // The text covers its parent, so it must let touches through to the button or toggle beneath.
    label.raycastTarget = false;
    return label;
}

// Builds one toggle anchored to the lower right corner; x is the offset of its right edge. At 110
// wide, the offsets -384, -264 and -144 leave gaps of 10 between neighbours.
Toggle& SpinToggle(const std::string& name, const std::string& caption, Transform& parent, float x,
                   ToggleGroup& group) {
    RectTransform& rect = Element(name, parent, {1, 0}, {x, 24}, {110, 48});
    Image& background = rect.gameObject().AddComponent<Image>();
    background.color = kPanel;
    Toggle& toggle = rect.gameObject().AddComponent<Toggle>();
    // The checkmark: a bar along the bottom that shows while the toggle is on.
    RectTransform& mark = Element(name + " Mark", rect.transform(), {0.5f, 0}, {0, 4}, {90, 6});
    Image& markImage = mark.gameObject().AddComponent<Image>();
    markImage.color = kAccent;
    markImage.raycastTarget = false;
    toggle.graphic = Ref<Graphic>(&markImage);
    // Joined here, before the caller switches a toggle on, so the group already knows its members
    // when the first choice is made.
    toggle.SetGroup(&group);
    Label(name + " Label", rect.transform(), caption, 18);
    return toggle;
}

}  // namespace

// Makes a fresh recognizer whenever the component is enabled. Its handler captures this, so it
// must not stay registered once the component is disabled; OnDisable takes it out again.
void ShowcaseTurner::OnEnable() {
    _pan = std::make_shared<PanRecognizer>(0.5f);
    _pan->gestureRecognized.Subscribe([this](PanRecognizer& pan) { OnPan(pan); });
    TouchGestures::AddRecognizer(_pan);
}

void ShowcaseTurner::OnDisable() {
    if (_pan) {
        // Removal comes before the reset, which would leave nothing to hand to TouchGestures. The
        // check on _pan makes a second call harmless.
        TouchGestures::RemoveRecognizer(*_pan);
        _pan.reset();
    }
}

void ShowcaseTurner::OnPan(PanRecognizer& pan) {
    // The movement since the last report, not since the touch began, because the rotations below
    // add up.
    Vector2 delta = pan.deltaTranslation();
    // Dragging right turns the near face right; dragging down tips it towards the player.
    transform().Rotate(Vectors::up, -delta.x * dragDegreesPerPixel, Space::World);
    // Both turns use world axes, so a drag keeps its direction on screen however the block already
    // lies; local axes would tilt along with it. With 0.3 degrees per pixel, 100 pixels turn the
    // block by 30 degrees.
    transform().Rotate(Vectors::right, -delta.y * dragDegreesPerPixel, Space::World);
}

// Scales the speed by the frame time, so the spin does not depend on the frame rate: 12 degrees
// per second makes a full turn in 30 seconds, 60 in 6. It adds to any dragging in the same frame.
void ShowcaseTurner::Update() {
    if (spinSpeed != 0) {
        transform().Rotate(Vectors::up, spinSpeed * Time::deltaTime(), Space::World);
    }
}

void BuildShowcaseInterface(Scene& scene) {
    GameObject* block = scene.FindObject("Cubes");
    GameObject* burstsObject = scene.FindObject("Bursts");
    GameObject* cameraObject = scene.FindObject("Main Camera");
    // All three are checked before anything is created, so an incomplete scene is left as it was,
    // without half an interface.
    if (block == nullptr || burstsObject == nullptr || cameraObject == nullptr) {
        Log::Error("Showcase interface: the showcase scene is incomplete");
        return;
    }
    ShowcaseTurner& turner = block->AddComponent<ShowcaseTurner>();
    Ref<ShowcaseBursts> bursts(burstsObject->GetComponent<ShowcaseBursts>());
    Ref<Transform> cameraTransform(cameraObject->transform());

    GameObject& canvasObject = GameObject::Create("Showcase Canvas", scene);
    canvasObject.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    // The positions and sizes below are written for a 1280 x 720 screen; the scaler fits them to
    // the real one, weighing width and height equally.
    scaler.referenceResolution = {1280, 720};
    scaler.matchWidthOrHeight = 0.5f;
    Transform& root = canvasObject.transform();

    RectTransform& title = Element("Title", root, {0, 1}, {24, -20}, {1100, 60});
    title.SetPivot({0, 1});
    Label("Title Text", title.transform(),
          "<b>Lustrane</b> showcase: <color=#F2B840>1000 cubes</color> in one draw call "
          "<size=70%>(drag the block to turn it)</size>",
          26, TextAnchor::UpperLeft);

    RectTransform& status = Element("Status", root, {0, 1}, {24, -84}, {500, 32});
    status.SetPivot({0, 1});
    Text& statusText =
        Label("StatusText", status.transform(), "Bursts: 0", 20, TextAnchor::UpperLeft);
    Ref<Text> statusRef(statusText);

    RectTransform& burst = Element("BurstButton", root, {0, 0}, {24, 24}, {160, 56});
    burst.SetPivot({0, 0});
    burst.gameObject().AddComponent<Image>().color = kAccent;
    Label("BurstButton Label", burst.transform(), "<b>Burst!</b>", 24).color = Color::Black();
    // Held by pointer because the callback's captures are constant inside it, and copies of the
    // callback still share one count.
    auto burstCount = std::make_shared<int>(0);
    burst.gameObject().AddComponent<UIButton>();  // the click sound
    burst.gameObject().AddComponent<Button>().onClick.Subscribe([bursts, statusRef, burstCount] {
        if (!bursts) {
            return;
        }
        ++*burstCount;
        // The camera looks from negative z, so -4 puts the burst on its side of the block's
        // centre.
        Vector3 at{Random::Range(-6.0f, 6.0f), Random::Range(-3.0f, 3.0f), -4};
        // Burst wraps the tile number, so the upper bound is harmless even if it is drawn: 64
        // would mean tile 0.
        bursts->Burst(at, Random::Range(0, kShowcaseAtlasColumns * kShowcaseAtlasRows));
        if (statusRef) {
            statusRef->text = "Bursts: " + std::to_string(*burstCount);
        }
        Log::Info("Showcase: burst " + std::to_string(*burstCount));
    });

    GameObject& groupObject = GameObject::Create("Spin", &root);
    RectTransform::Of(groupObject).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ToggleGroup& group = groupObject.AddComponent<ToggleGroup>();
    // One speed stays chosen: tapping the active toggle does not switch it off.
    group.allowSwitchOff = false;
    Ref<ShowcaseTurner> turnerRef(turner);
    struct Choice {
        const char* name;
        const char* caption;
        float speed;
        float x;
    };
    for (const Choice& c :
         {Choice{"SpinOff", "Still", 0, -384}, Choice{"SpinSlow", "Slow", 12, -264},
          Choice{"SpinFast", "Fast", 60, -144}}) {
        Toggle& toggle = SpinToggle(c.name, c.caption, root, c.x, group);
        // Copied out because the list of choices is gone after the loop, while the callback runs
        // much later.
        float speed = c.speed;
        std::string name = c.name;
        toggle.onValueChanged.Subscribe([turnerRef, speed, name](bool on) {
            // Changing the choice also reports the toggle that goes off. Acting on that report
            // would write the old speed over the new one.
            if (on && turnerRef) {
                turnerRef->spinSpeed = speed;
                Log::Info("Showcase: spin " + name);
            }
        });
        // Switched on after subscribing, so that a notification finds its handler. The still
        // choice matches the turner's initial speed of 0.
        if (speed == 0) {
            toggle.SetIsOn(true);
        }
    }

    RectTransform& zoom = Element("ZoomSlider", root, {1, 0}, {-24, 96}, {360, 28});
    zoom.SetPivot({1, 0});
    zoom.gameObject().AddComponent<Image>().color = kPanel;
    RectTransform& fillArea = Element("ZoomSlider Fill", zoom.transform(), {0, 0}, {0, 0}, {0, 0});
    fillArea.SetLayout({0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    Image& fill = fillArea.gameObject().AddComponent<Image>();
    fill.color = kAccent;
    fill.raycastTarget = false;
    Slider& slider = zoom.gameObject().AddComponent<Slider>();
    // The fill starts at half the slider's width and is handed over here for the slider to size.
    slider.SetFillRect(&fillArea);
    // The range is the camera's z, so moving right brings it closer. At -12 it is still outside
    // the block, whose cube centres lie at most about 8.6 from the origin.
    slider.SetMinValue(-32);
    slider.SetMaxValue(-12);
    // Set after the range, so the value is not clamped to an earlier one. The camera's starting z
    // of -19 fills (-19 + 32) / 20 = 65 percent of the bar. Nothing needs notifying, since the
    // camera is already there.
    slider.SetValueWithoutNotify(cameraObject->transform().position().z);
    slider.onValueChanged.Subscribe([cameraTransform](float z) {
        if (cameraTransform) {
            // Replaces z alone, keeping whatever x and y the camera has now.
            Vector3 p = cameraTransform->position();
            cameraTransform->SetPosition({p.x, p.y, z});
        }
    });
    // The slider ends at 96 + 28 = 124, so the caption sits 4 above it.
    RectTransform& zoomLabel = Element("Zoom Caption", root, {1, 0}, {-24, 128}, {360, 28});
    zoomLabel.SetPivot({1, 0});
    Label("Zoom Caption Text", zoomLabel.transform(), "Zoom", 18, TextAnchor::MiddleRight);
}
