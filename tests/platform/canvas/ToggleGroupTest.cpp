// Toggle groups: one on at a time, and the switch-off rule.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "platform/canvas/Toggle.h"
#include "platform/canvas/ToggleGroup.h"

using namespace canvastest;

namespace {

// One step of a scripted case. toggle counts only for Click, SetOn and SetOff; the other kinds
// leave it at 0 and it is not read.
struct Action {
    enum class Kind { Click, SetOn, SetOff, AllowSwitchOff, ForbidSwitchOff, ActivateGroup, Frame };
    Kind kind;
    int toggle = 0;  // 0..2 for A, B, C
};

using A = Action::Kind;

// A script, the final states of A, B and C, and the events in the exact order they must come. "A+"
// means A reported on and "A-" that it reported off.
struct GroupCase {
    const char* name;
    bool allowSwitchOff;
    bool groupStartsInactive;
    std::vector<Action> actions;
    std::array<bool, 3> expectedOn;
    std::vector<std::string> expectedEvents;
};

// A toggle that gives way reports before the new one does, hence "A-" ahead of "B+". In
// ResetThenForbidSwitchOff, switching A on already takes B off, so the later SetOff on B raises
// nothing, and the last click on A is refused because switching off is forbidden again. In
// StartKeepsOnlyTheFirstOfSeveral, A and C are both on while the group is inactive, and its start
// then switches C off.
const GroupCase kGroupCases[] = {
    {"StartSwitchesTheFirstOnWhenNoneIs", false, false, {{A::Frame}}, {true, false, false}, {"A+"}},
    {"StartLeavesAllOffWhenSwitchOffIsAllowed",
     true,
     false,
     {{A::Frame}},
     {false, false, false},
     {}},
    {"ClickingAnotherSwitchesTheFirstOff",
     false,
     false,
     {{A::Frame}, {A::Click, 1}},
     {false, true, false},
     {"A+", "A-", "B+"}},
    {"ClickingTheOneThatIsOnKeepsItOn",
     false,
     false,
     {{A::Frame}, {A::Click, 0}},
     {true, false, false},
     {"A+"}},
    {"SwitchingTheLastOffInCodeIsRefused",
     false,
     false,
     {{A::Frame}, {A::SetOff, 0}},
     {true, false, false},
     {"A+"}},
    {"AllowingSwitchOffLetsTheLastGoOff",
     true,
     false,
     {{A::SetOn, 2}, {A::Click, 2}},
     {false, false, false},
     {"C+", "C-"}},
    {"SwitchingOneOnInCodeSwitchesTheOthersOff",
     true,
     false,
     {{A::SetOn, 0}, {A::SetOn, 2}},
     {false, false, true},
     {"A+", "A-", "C+"}},
    // The options window's reset: allow none, set cube on and sphere off, forbid none again.
    {"ResetThenForbidSwitchOff",
     false,
     false,
     {{A::Frame},
      {A::Click, 1},
      {A::AllowSwitchOff},
      {A::SetOn, 0},
      {A::SetOff, 1},
      {A::ForbidSwitchOff},
      {A::Click, 0}},
     {true, false, false},
     {"A+", "A-", "B+", "B-", "A+"}},
    {"StartKeepsOnlyTheFirstOfSeveral",
     false,
     true,
     {{A::SetOn, 0}, {A::SetOn, 2}, {A::ActivateGroup}, {A::Frame}},
     {true, false, false},
     {"A+", "C+", "C-"}},
    {"AnInactiveGroupDoesNotTieItsToggles",
     false,
     true,
     {{A::SetOn, 0}, {A::SetOn, 1}, {A::SetOff, 1}},
     {true, false, false},
     {"A+", "B+", "B-"}},
};

class ToggleGroupTest : public ::testing::TestWithParam<GroupCase> {
protected:
    void SetUp() override { UseScreen({800, 600}); }
};

// Builds the group and its three toggles, plays the steps of the row and compares both the end
// state and the event log.
TEST_P(ToggleGroupTest, KeepsAtMostOneOn) {
    const GroupCase& c = GetParam();
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& groupObject = GameObject::Create("Group", &canvas.transform());
    ToggleGroup& group = groupObject.AddComponent<ToggleGroup>();
    group.allowSwitchOff = c.allowSwitchOff;
    // Done before any toggle joins, so in the inactive rows the group is never active while the
    // toggles are being added.
    groupObject.SetActive(!c.groupStartsInactive);
    std::array<Toggle*, 3> toggles{};
    std::vector<std::string> events;
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        // Offsets of -200, 0 and 200 put the centres at window x 200, 400 and 600, the same points
        // that the Click step computes from the toggle's index.
        RectTransform& rect =
            MakeElement(names[i], canvas.transform(), {-200.0f + 200 * i, 0}, {100, 100});
        rect.gameObject().AddComponent<Image>();
        Toggle& toggle = rect.gameObject().AddComponent<Toggle>();
        // Joined in the order A, B, C, which is the order that "the first" refers to in the case
        // names.
        toggle.SetGroup(&group);
        // Copied into the callback, which outlives this pass of the loop; events is captured by
        // reference so that all three toggles write to one log.
        std::string label = names[i];
        toggle.onValueChanged.Subscribe(
            [&events, label](bool on) { events.push_back(label + (on ? "+" : "-")); });
        toggles[i] = &toggle;
    }

    for (const Action& action : c.actions) {
        switch (action.kind) {
            case A::Click:
                // Goes through the pointer, unlike SetOn and SetOff, which call the toggle
                // directly. The rows can so check that the group's rules hold on both paths.
                Tap({200.0f + 200 * action.toggle, 300});
                break;
            case A::SetOn:
                toggles[action.toggle]->SetIsOn(true);
                break;
            case A::SetOff:
                toggles[action.toggle]->SetIsOn(false);
                break;
            case A::AllowSwitchOff:
                group.allowSwitchOff = true;
                break;
            case A::ForbidSwitchOff:
                group.allowSwitchOff = false;
                break;
            case A::ActivateGroup:
                groupObject.SetActive(true);
                break;
            case A::Frame:
                Frame();
                break;
        }
    }

    EXPECT_EQ((std::array<bool, 3>{toggles[0]->isOn(), toggles[1]->isOn(), toggles[2]->isOn()}),
              c.expectedOn);
    // Compares the whole sequence, so a toggle that flickered on and off again would fail even
    // with the right end state.
    EXPECT_EQ(events, c.expectedEvents);
}

INSTANTIATE_TEST_SUITE_P(Rules, ToggleGroupTest, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through off, on, off by tap, and then a tap that must do nothing, checking the check mark's
// alpha after each change.
TEST(ToggleTest, ShowsItsCheckMarkOnlyWhileOnAndIgnoresClicksWhenNotInteractable) {
    UseScreen({800, 600});
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeElement("Fixed", canvas.transform(), {0, 0}, {100, 100});
    rect.gameObject().AddComponent<Image>();
    Toggle& toggle = rect.gameObject().AddComponent<Toggle>();
    RectTransform& check = MakeElement("Check", rect.transform(), {0, 0}, {50, 50});
    Image& mark = check.gameObject().AddComponent<Image>();
    // The mark lies over the middle of the toggle, right where the taps land, so it is taken out
    // of hit testing and leaves them to the toggle.
    mark.raycastTarget = false;
    toggle.graphic = Ref<Graphic>(&mark);  // set while off: hidden from the next frame on
    Frame();
    EXPECT_FLOAT_EQ(mark.tintAlpha(), 0);

    // Skips only the event: the check mark must show at once, with no frame in between.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_FLOAT_EQ(mark.tintAlpha(), 1);
    Tap({400, 300});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FLOAT_EQ(mark.tintAlpha(), 0);
    // The toggle is off at this point, so a tap that still worked would switch it on and fail the
    // last check.
    toggle.interactable = false;
    Tap({400, 300});
    EXPECT_FALSE(toggle.isOn());
}

}  // namespace
