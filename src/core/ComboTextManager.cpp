// The combo text pool: made from the template at start, grown only when every text is busy.

#include "core/ComboTextManager.h"

#include <array>
#include <string_view>

#include "audio/SoundManager.h"
#include "core/ComboText.h"
#include "core/PointsGame.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/RecordReader.h"
#include "platform/gfx/Camera.h"

namespace {
// Turns combo events and point losses into floating messages drawn from a pool of reusable texts.
// LoadTemplate reads a record into a prefab, Awake makes the first inactive items from it, and
// each message takes an inactive item, activates it, sets its words and starts its animation. The
// item deactivates itself at the end and so becomes free again; that active flag is the pool's
// only bookkeeping. The instance and the pool are static and outlive the manager object, so the
// reset registered here has to clear them.
ClassStateReset resetComboTexts{[] { ComboTextManager::ResetClassState(); }};

constexpr std::string_view kTemplateName = "ComboTextPrefab";
constexpr std::string_view kComboSuffix = " x Combo!";
constexpr size_t kBuilderCapacity = 20;
const Vector3 kStartPosition{0, 0, 1};
// A cost is shown in a light red that darkens as it fades.
const Color kPenaltyColor{1.0f, 0.42f, 0.38f, 1};
// The box a text is laid out in, in stage units: wider than the longest count needs.
const Vector2 kTextBox{24, 4};

// The order matters: ReadEnum gets only these names and returns a TextAnchor, so the index of a
// name has to stand for its value.
constexpr std::array<std::string_view, 9> kAlignments = {"UpperLeft",  "UpperCenter", "UpperRight",
                                                         "MiddleLeft", "Center",      "MiddleRight",
                                                         "LowerLeft",  "LowerCenter", "LowerRight"};
}  // namespace

using Brisko::Sound::SoundManager;

ComboTextManager& ComboTextManager::CreateManager() {
    GameObject& object = GameObject::Create("ComboTextManager");
    // The texts are drawn on a canvas of their own beneath every window: its centre is the
    // centre of the view, where the block floats, and its units are large enough that the
    // texts' 7-unit rise carries them a third of the way up the window.
    object.AddComponent<Canvas>().sortingOrder = kStageSortingOrder;
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // In a square window of 900 pixels one unit is 30 pixels, so a rise of 7 units covers 210.
    scaler.referenceResolution = {kStageUnits, kStageUnits};
    scaler.matchWidthOrHeight = 0.5f;
    // The manager goes on last, so the canvas is in place before Awake makes texts under this
    // object.
    return object.AddComponent<ComboTextManager>();
}

// Reads the record once and keeps the values in the prefab's build function, so making another
// text later needs no further reading. Missing fields fall back to the defaults set below; only a
// record without any JSON gives null.
std::shared_ptr<const Prefab> ComboTextManager::LoadTemplate() {
    RecordReader root = RecordReader::Load(std::string(kTemplateName));
    if (root.Json() == nullptr) {
        return nullptr;
    }
    std::vector<float> scale = root.ReadFloats("localScale");
    // Anything but exactly three numbers is ignored and the scale stays 1.
    Vector3 localScale = scale.size() == 3 ? Vector3(scale[0], scale[1], scale[2]) : Vector3(1);
    float fontSize = 14;
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    FontStyle style = FontStyle::Normal;
    if (auto components = root.ReadOptionalObject("components")) {
        if (auto text = components->ReadOptionalObject("Text")) {
            fontSize = text->ReadFloat("fontSize", 14);
            outlineWidth = text->ReadFloat("outlineWidth", 0);
            outlineColor = text->ReadColor("outlineColor", Color::Black());
            color = text->ReadColor("color", Color::White());
            alignment = text->ReadEnum("alignment", std::span<const std::string_view>(kAlignments),
                                       TextAnchor::MiddleCenter);
            if (text->ReadString("font", "").ends_with("Bold")) {
                style = FontStyle::Bold;
            }
        }
    }
    std::string name = root.ReadString("name", kTemplateName);
    // The values are captured by copy because the function runs for each new text, long after
    // these locals are gone.
    return std::make_shared<Prefab>(Prefab{name, [=](GameObject& object) {
                                               object.transform().SetLocalScale(localScale);
                                               Text& text = object.AddComponent<Text>();
                                               text.fontSize = fontSize;
                                               text.color = color;
                                               text.alignment = alignment;
                                               text.fontStyle = style;
                                               text.outlineWidth = outlineWidth;
                                               text.outlineColor = outlineColor;
                                               // The text floats over the block and must not catch
                                               // touches meant for the cubes.
                                               text.raycastTarget = false;
                                               // One line, whatever the count.
                                               text.wrap = false;
                                               RectTransform::Of(object).SetSizeDelta(kTextBox);
                                               // Added last: its Awake looks up the Text and stores
                                               // the local scale, so both have to be set before it.
                                               object.AddComponent<ComboText>();
                                           }});
}

void ComboTextManager::Awake() {
    _instance = this;
    _builder.reserve(kBuilderCapacity);
    _template = LoadTemplate();
    // Without a template the pool stays empty and FreeText gives null, so no message appears, but
    // the combo sound still plays.
    if (!_template) {
        Log::Error("The combo text template could not be read");
        return;
    }
    for (int i = 0; i < kInitialPoolSize; ++i) {
        if (ComboText* item = MakeText()) {
            // FreeText takes an inactive item as free, so a fresh one has to be switched off
            // before it can be lent.
            item->gameObject().SetActive(false);
        }
    }
}

void ComboTextManager::OnEnable() {
    _comboToken = PointsGame::OnComboAchieved.Subscribe([this](int32_t n) { ShowCombo(n); });
}

void ComboTextManager::OnDisable() {
    // The handler holds a bare pointer to this manager, while the event is static and lives on, so
    // the subscription must not outlast the enabled state.
    PointsGame::OnComboAchieved.Unsubscribe(_comboToken);
}

void ComboTextManager::ShowCombo(int32_t count) {
    _builder.clear();
    _builder += std::to_string(count);
    _builder += kComboSuffix;
    ComboText* item = FreeText();
    if (item != nullptr) {
        // Activating the item also marks it as taken, so a second message in the same frame gets
        // another one.
        item->gameObject().SetActive(true);
        item->transform().SetLocalPosition(kStartPosition);
        if (item->text != nullptr) {
            item->text->text = _builder;
        }
        item->Animate(kAnimationDuration);
    }
    // Outside the check above, so the sound does not depend on a text being available.
    SoundManager::PlaySFX(SoundManager::ComboAchievedSFX, 1);
}

// Expects the size of the loss as a positive number, since the minus sign is put in front here: 50
// shows as "-50".
void ComboTextManager::ShowPenalty(int64_t points, const Vector3& at) {
    _builder.clear();
    _builder += "-";
    _builder += std::to_string(points);
    ComboText* item = FreeText();
    if (item == nullptr) {
        return;
    }
    Vector3 start = kStartPosition;
    auto* canvas = gameObject().GetComponent<Canvas>();
    Camera* camera = Camera::main();
    if (canvas != nullptr && camera != nullptr && canvas->scaleFactor() > 0) {
        // The point's place in window pixels, then in units from the stage's centre (y up).
        Vector3 screen = camera->WorldToScreenPoint(at);
        Vector2 window = camera->pixelSize();
        // A point behind the camera has no meaningful place on the screen, so the text then starts
        // at the centre.
        if (screen.z > 0) {
            // Window pixels count from a corner with y growing downwards, hence the swapped
            // subtraction for y. In an 800 by 600 window with a scale factor of 20, pixel (600,
            // 150) becomes (10, 7.5).
            start.x = (screen.x - window.x * 0.5f) / canvas->scaleFactor();
            start.y = (window.y * 0.5f - screen.y) / canvas->scaleFactor();
        }
    }
    item->gameObject().SetActive(true);
    if (item->text != nullptr) {
        item->text->text = _builder;
    }
    item->Animate(kAnimationDuration, start, kPenaltyColor, Color(kPenaltyColor.r, 0.2f, 0.2f, 0));
}

// The new item is left active. Awake switches it off for the pool, while FreeText hands it
// straight to a message that is about to show it.
ComboText* ComboTextManager::MakeText() {
    if (!_template) {
        return nullptr;
    }
    ComboText* item = Instantiate(*_template, &transform()).GetComponent<ComboText>();
    if (item != nullptr) {
        _pool.emplace_back(*item);
    }
    return item;
}

// Takes the first inactive item and makes a new one only when there is none, so the pool grows to
// the largest number of texts shown at once, if above the initial size, and does not shrink.
// References whose object is gone are skipped.
ComboText* ComboTextManager::FreeText() {
    for (const Ref<ComboText>& item : _pool) {
        if (item && !item->gameObject().activeSelf()) {
            return item.Get();
        }
    }
    return MakeText();
}
