// Clicks (press and release on the same element), drags handed to the right handler, tints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "platform/canvas/PointerHandlers.h"
#include "platform/gfx/UiDrawList.h"

using namespace canvastest;

namespace {

// Window points: the button A sits at 300..500 x 200..400, B at 600..700 x 250..350.
constexpr Vector2 kOnA{400, 300};
// Still inside A, 10 pixels short of its right edge at 500, so a move here from kOnA never leaves
// the button.
constexpr Vector2 kOnAEdge{490, 300};
constexpr Vector2 kOnB{650, 300};
constexpr Vector2 kOnNothing{100, 100};

struct Step {
    enum class Kind { Down, Move, Up } kind;
    Vector2 at;
};

// The entries of kClickCases fill these fields by position, so adding or reordering a field means
// changing the entries too.
struct ClickCase {
    // Ends up in the test's name, where googletest accepts only letters, digits and underscores
    // and wants no duplicates.
    const char* name;
    std::vector<Step> steps;
    // Set on A only; B keeps the state MakeButton gave it.
    bool interactable;
    int clicksOnA;
    int clicksOnB;
};

using K = Step::Kind;

// What lies under the press and under the release decides, not the path between them.
// OutAndBackClicks leaves A at (100, 100) yet counts 1, because it is back at (400, 300) for the
// release. Pressing B at (650, 300) and releasing on A counts for neither.
const ClickCase kClickCases[] = {
    {"TapClicks", {{K::Down, kOnA}, {K::Up, kOnA}}, true, 1, 0},
    {"MovingWithinTheButtonStillClicks",
     {{K::Down, kOnA}, {K::Move, kOnAEdge}, {K::Up, kOnAEdge}},
     true,
     1,
     0},
    {"ReleaseOutsideDoesNotClick",
     {{K::Down, kOnA}, {K::Move, kOnNothing}, {K::Up, kOnNothing}},
     true,
     0,
     0},
    {"OutAndBackClicks",
     {{K::Down, kOnA}, {K::Move, kOnNothing}, {K::Move, kOnA}, {K::Up, kOnA}},
     true,
     1,
     0},
    {"PressElsewhereReleaseHereDoesNotClick",
     {{K::Down, kOnNothing}, {K::Move, kOnA}, {K::Up, kOnA}},
     true,
     0,
     0},
    {"PressOnOtherButtonReleaseHereClicksNeither",
     {{K::Down, kOnB}, {K::Move, kOnA}, {K::Up, kOnA}},
     true,
     0,
     0},
    {"NotInteractableDoesNotClick", {{K::Down, kOnA}, {K::Up, kOnA}}, false, 0, 0},
};

class ButtonClickTest : public ::testing::TestWithParam<ClickCase> {
protected:
    // The kOn points hold only for this window size: A's centre falls on (400, 300) because the
    // window is 800 x 600.
    void SetUp() override { UseScreen({800, 600}); }
};

TEST_P(ButtonClickTest, ClicksOnlyForAPressAndReleaseOnIt) {
    const ClickCase& c = GetParam();
    Canvas& canvas = MakeCanvas("Canvas");
    Button& a = MakeButton("A", canvas.transform(), {0, 0}, {200, 200});
    Button& b = MakeButton("B", canvas.transform(), {250, 0}, {100, 100});
    a.interactable = c.interactable;
    int clicksA = 0;
    int clicksB = 0;
    a.onClick.Subscribe([&] { ++clicksA; });
    b.onClick.Subscribe([&] { ++clicksB; });

    for (const Step& step : c.steps) {
        if (step.kind == K::Down) {
            Input::InjectPointerDown(step.at);
        } else if (step.kind == K::Move) {
            Input::InjectPointerMove(step.at);
        } else {
            Input::InjectPointerUp(step.at);
        }
        // One frame per step, so a press, its moves and its release are routed separately, unlike
        // Tap, which routes press and release in one frame.
        Frame();
    }

    EXPECT_EQ(clicksA, c.clicksOnA);
    EXPECT_EQ(clicksB, c.clicksOnB);
}

INSTANTIATE_TEST_SUITE_P(Gestures, ButtonClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// Writes every pointer call-back it gets into a shared list.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    // Keeps a reference, so the list has to outlive the call-backs; the tests pass the fixture's
    // own log.
    explicit PointerRecorder(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEventData& data) override {
        // Logs only the horizontal part, cut to a whole number: a delta of (7, 0) gives "Drag7",
        // and a purely vertical drag would give "Drag0".
        Note("Drag" + std::to_string(static_cast<int>(data.delta.x)));
    }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }

private:
    // The object's name goes in front, so one shared list shows both who was called and in what
    // order.
    void Note(const std::string& what) { _log.push_back(name() + "." + what); }
    std::vector<std::string>& _log;
};

class PointerHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseScreen({800, 600});
        canvas = &MakeCanvas("Canvas");
    }
    // Drags along a level line, with a frame for each event. `xs` needs at least one value, since
    // the release reuses its last one.
    void Drag(Vector2 from, std::initializer_list<float> xs) {
        Input::InjectPointerDown(from);
        Frame();
        for (float x : xs) {
            Input::InjectPointerMove({x, from.y});
            Frame();
        }
        // Releases where the last move ended, so the release itself adds no movement.
        Input::InjectPointerUp({*(xs.end() - 1), from.y});
        Frame();
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerHandlerTest, ADragBeginsAfterTheThresholdAndStillClicksOnTheSameElement) {
    RectTransform& pad = MakeElement("Pad", canvas->transform(), {0, 0}, {300, 300});
    pad.gameObject().AddComponent<Image>();
    pad.gameObject().AddComponent<PointerRecorder>(log);

    Drag({400, 300}, {405, 412, 430});

    // The move to 405 is 5 pixels from the press and logs nothing; at 412, 12 pixels away, the
    // drag begins. Each delta counts from the previous point, not from the press: 412 - 405 = 7,
    // then 430 - 412 = 18. The click comes before EndDrag.
    EXPECT_EQ(log, (std::vector<std::string>{"Pad.Down", "Pad.BeginDrag", "Pad.Drag7", "Pad.Drag18",
                                             "Pad.Up", "Pad.Click", "Pad.EndDrag"}));
}

TEST_F(PointerHandlerTest, ADragFromAButtonGoesToTheDraggableParentAndCancelsTheClick) {
    RectTransform& page = MakeElement("Page", canvas->transform(), {0, 0}, {600, 400});
    page.gameObject().AddComponent<Image>();
    page.gameObject().AddComponent<PointerRecorder>(log);
    Button& slot = MakeButton("Slot", page.transform(), {0, 0}, {100, 100});
    int clicks = 0;
    slot.onClick.Subscribe([&] { ++clicks; });

    // Slot spans 350..450, so the pointer is still on it at 440. The click is lost to the drag,
    // not to leaving the button.
    Drag({400, 300}, {420, 440});

    EXPECT_EQ(clicks, 0);
    // Page gets no Down or Up, because the press belongs to the button; only the drag climbs to
    // the parent.
    EXPECT_EQ(log, (std::vector<std::string>{"Page.BeginDrag", "Page.Drag20", "Page.Drag20",
                                             "Page.EndDrag"}));
    // The cancelled click must not outlast its gesture: a fresh tap counts again.
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerHandlerTest, ALabelOverAButtonPassesThePressToTheButton) {
    Button& button = MakeButton("Play", canvas->transform(), {0, 0}, {200, 80});
    RectTransform& label = MakeElement("Label", button.transform(), {0, 0}, {180, 60});
    // This image covers the tapped point in front of the button but has no pointer handler of its
    // own, so the press has to climb to the parent.
    label.gameObject().AddComponent<Image>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });

    Tap({400, 300});

    EXPECT_EQ(clicks, 1);
}

class ButtonTintTest : public ::testing::Test {
protected:
    void SetUp() override { UseScreen({800, 600}); }
    // Builds a fresh list without running a frame, so it shows the button's state at the moment of
    // the call.
    Color DrawnColour() {
        UiDrawList list;
        CanvasSystem::BuildDrawList(list);
        EXPECT_EQ(list.quads().size(), 1u);
        // EXPECT_EQ above lets the test go on after a failure, so an empty list must not reach
        // front().
        return list.quads().empty() ? Color::Clear() : list.quads().front().color;
    }
};

TEST_F(ButtonTintTest, TintsItsImageForEachState) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton("Play", canvas.transform(), {0, 0}, {200, 200});
    button.gameObject().GetComponent<Image>()->color = {1, 0.5f, 0, 1};
    const Color normal{1, 0.5f, 0, 1};
    // The tint multiplies the image's own colour: 0.784 x 1 = 0.784 and 0.784 x 0.5 = 0.392. The
    // disabled tint also halves the alpha.
    const Color pressed{0.784f, 0.392f, 0, 1};
    const Color disabled{0.784f, 0.392f, 0, 0.5f};

    EXPECT_EQ(DrawnColour(), normal);
    Input::InjectPointerDown(kOnA);
    Frame();
    EXPECT_EQ(DrawnColour(), pressed);
    Input::InjectPointerMove(kOnNothing);
    Frame();
    EXPECT_EQ(DrawnColour(), normal);  // held, but no longer over it
    Input::InjectPointerUp(kOnNothing);
    Frame();
    button.interactable = false;
    // No frame runs after `interactable` changes, so the new tint has to show in the very next
    // list built.
    EXPECT_EQ(DrawnColour(), disabled);
}

}  // namespace
