#include "platform/input/TouchGestures.h"

#include <algorithm>

#include "platform/engine/ClassState.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace {

constexpr float kCentimetresPerInch = 2.54f;

std::vector<std::shared_ptr<GestureRecognizer>>& Recognizers() {
    static std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    return recognizers;
}

const ClassStateReset gesturesReset{[] { Recognizers().clear(); }};

}  // namespace

void TouchGestures::AddRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
    if (!recognizer || HasRecognizer(*recognizer)) {
        return;
    }
    Input::Install();
    Recognizers().push_back(std::move(recognizer));
}

void TouchGestures::RemoveRecognizer(const GestureRecognizer& recognizer) {
    auto& all = Recognizers();
    auto it = std::find_if(all.begin(), all.end(),
                           [&recognizer](const auto& r) { return r.get() == &recognizer; });
    if (it == all.end()) {
        return;
    }
    std::shared_ptr<GestureRecognizer> removed = *it;
    all.erase(it);
    removed->Reset();
}

void TouchGestures::RemoveAllRecognizers() {
    std::vector<std::shared_ptr<GestureRecognizer>> removed;
    removed.swap(Recognizers());
    for (const auto& r : removed) {
        r->Reset();
    }
}

int TouchGestures::recognizerCount() {
    return static_cast<int>(Recognizers().size());
}

bool TouchGestures::HasRecognizer(const GestureRecognizer& recognizer) {
    const auto& all = Recognizers();
    return std::any_of(all.begin(), all.end(),
                       [&recognizer](const auto& r) { return r.get() == &recognizer; });
}

float TouchGestures::ScreenPixelsPerCm() {
    float dpi = Screen::dpi() > 0 ? Screen::dpi() : kDefaultDpi;
    return dpi / kCentimetresPerInch;
}

void TouchGestures::HandlePointer(const PointerEvent& event, bool overUi) {
    // Copy: a recogniser's listeners may add or remove recognisers.
    auto snapshot = Recognizers();
    for (const auto& r : snapshot) {
        if (HasRecognizer(*r)) {
            r->HandlePointer(event, overUi);
        }
    }
}

void TouchGestures::EndFrame() {
    auto snapshot = Recognizers();
    for (const auto& r : snapshot) {
        if (HasRecognizer(*r)) {
            r->EndFrame();
        }
    }
}
