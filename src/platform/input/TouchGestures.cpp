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

// The lists of recognisers that walks copy, one per walk under way (a listener may start
// another): kept, so a frame's walks allocate nothing once warm.
struct Snapshots {
    std::vector<std::vector<std::shared_ptr<GestureRecognizer>>> lists;
    size_t depth = 0;
};

Snapshots& SnapshotState() {
    static Snapshots snapshots;
    return snapshots;
}

/// Calls `call(recogniser)` for every recogniser listed when the walk starts that is still
/// listed when its turn comes: a recogniser's listeners may add or remove recognisers.
template <class Call>
void ForEachListed(Call&& call) {
    Snapshots& s = SnapshotState();
    if (s.lists.size() <= s.depth) {
        s.lists.resize(s.depth + 1);
    }
    auto& snapshot = s.lists[s.depth];
    snapshot.assign(Recognizers().begin(), Recognizers().end());
    ++s.depth;
    // By index: a nested walk may grow `lists`, which moves the snapshots (not their items).
    const size_t mine = s.depth - 1;
    for (size_t i = 0; i < s.lists[mine].size(); ++i) {
        std::shared_ptr<GestureRecognizer> r = s.lists[mine][i];
        if (TouchGestures::HasRecognizer(*r)) {
            call(*r);
        }
    }
    --s.depth;
    s.lists[mine].clear();  // keeps the room, lets go of the recognisers
}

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
    ForEachListed([&](GestureRecognizer& r) { r.HandlePointer(event, overUi); });
}

void TouchGestures::EndFrame() {
    ForEachListed([](GestureRecognizer& r) { r.EndFrame(); });
}
