/*
 * Moves a keyboard focus through the interactable controls below a root and frames the focused one
 * with a ring. The candidates are gathered anew for each move, so controls may come, go or be
 * disabled without telling this class. Moving the focus doesn't place the ring: Update has to run
 * afterwards, and it also drops a focus that is no longer valid.
 */
#include "platform/canvas/FocusCycle.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Slider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

constexpr const char* kRingName = "KeyboardFocusRing";
constexpr int kSliderStepsPerRange = 10;

}  // namespace

void FocusCycle::SetRoot(GameObject* root) {
    // Setting the same root again keeps the focus, so repeated calls do no harm.
    if (_root.Get() == root) {
        return;
    }
    Clear();
    _root = Ref<GameObject>(root);
}

Selectable* FocusCycle::focused() const {
    return _focused.Get();
}

std::vector<Selectable*> FocusCycle::Candidates() const {
    std::vector<Selectable*> controls;
    if (GameObject* root = _root.Get()) {
        controls = root->GetComponentsInChildren<Selectable>();
        std::erase_if(controls, [](const Selectable* c) { return !c->IsInteractable(); });
    }
    return controls;
}

bool FocusCycle::Move(int step) {
    const std::vector<Selectable*> controls = Candidates();
    if (controls.empty()) {
        Clear();
        return false;
    }
    const int count = static_cast<int>(controls.size());
    const auto at = std::find(controls.begin(), controls.end(), _focused.Get());
    int index = 0;
    // Also the case when the focused control has since become uninteractable: the move starts over
    // from an end.
    if (at == controls.end()) {
        index = step >= 0 ? 0 : count - 1;
    } else {
        // The remainder keeps the sign of `step`, so one added `count` is enough to wrap. With 4
        // controls, index 1 and step -6: 1 - 2 = -1, then (-1 + 4) % 4 = 3.
        index = static_cast<int>(at - controls.begin()) + step % count;
        index = (index + count) % count;
    }
    _focused = Ref<Selectable>(controls[static_cast<size_t>(index)]);
    return true;
}

bool FocusCycle::Press() {
    Selectable* control = _focused.Get();
    if (control == nullptr || !control->IsInteractable() ||
        dynamic_cast<Slider*>(control) != nullptr) {
        return false;
    }
    EventSystem::Click(control->gameObject());
    return true;
}

bool FocusCycle::Nudge(int steps) {
    auto* slider = dynamic_cast<Slider*>(_focused.Get());
    if (slider == nullptr || !slider->IsInteractable()) {
        return false;
    }
    float step = (slider->maxValue() - slider->minValue()) / kSliderStepsPerRange;
    // At least one whole unit, or a short range would never move: 0 to 3 gives 0.3, which rounds
    // to 0 and is raised to 1. A range of 0 to 25 gives 2.5, rounded to 3.
    if (slider->wholeNumbers()) {
        step = std::max(1.0f, std::round(step));
    }
    slider->SetValue(slider->value() + step * static_cast<float>(steps));
    return true;
}

void FocusCycle::Clear() {
    _focused.Reset();
    HideRing();
}

void FocusCycle::Update(const RingLook& look) {
    if (Selectable* control = _focused.Get();
        control != nullptr && (!control->IsInteractable() || _root.Get() == nullptr)) {
        _focused.Reset();
    }
    if (_focused && look.sprite) {
        PlaceRing(look);
    } else {
        HideRing();
    }
}

void FocusCycle::PlaceRing(const RingLook& look) {
    Transform& control = _focused->transform();
    GameObject* ring = _ring.Get();
    // One ring is handed from control to control as a child, so it follows the control's movement;
    // another is made only when the reference has gone empty.
    if (ring == nullptr) {
        ring = &GameObject::Create(kRingName, &control);
        // The ring reaches over and beyond the control, so as a raycast target it would catch
        // presses in the margin around it.
        ring->AddComponent<Image>().raycastTarget = false;
        _ring = Ref<GameObject>(ring);
    }
    if (ring->transform().parent() != &control) {
        ring->transform().SetParent(&control, false);
    } else if (ring->transform().GetSiblingIndex() != control.childCount() - 1) {
        // Drawn last, over the control's own pictures and caption.
        ring->transform().SetAsLastSibling();
    }
    ring->SetActive(true);
    auto* image = ring->GetComponent<Image>();
    if (image->sprite != look.sprite) {
        image->sprite = look.sprite;
    }
    RectTransform& rect = RectTransform::Of(*ring);
    // With the anchors on the control's corners, the size is the control's own plus `grow`: an
    // outset of 10 makes a 200 by 50 control's ring 220 by 70.
    const Vector2 grow{2 * look.outset, 2 * look.outset};
    if (rect.anchorMin() != Vector2{0, 0} || rect.anchorMax() != Vector2{1, 1} ||
        rect.sizeDelta() != grow || rect.anchoredPosition() != Vector2{0, 0}) {
        rect.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, grow);
    }
}

void FocusCycle::HideRing() {
    // Switched off rather than destroyed, so PlaceRing can use it again.
    if (GameObject* ring = _ring.Get(); ring != nullptr && ring->activeSelf()) {
        ring->SetActive(false);
    }
}
