// The mini-game's get-ready instructions stay inside the play field's column, whatever the
// window's shape, instead of running over the dark bars beside it; at the largest text size
// their box grows to hold the lines drawn at that size, still inside the column and clear of
// the countdown and the steering pads.
#include <gtest/gtest.h>

#include <string>

#include "minigame/SceneContentsHolder.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/gfx/TextLayout.h"
#include "scenes/minigame/MiniGameInterface.h"
#include "ui/ComfortSettings.h"

namespace {

// Builds the mini-game interface at several window sizes and measures, in window pixels, where the
// instruction box lands against a field column centred in the window. Each test sets the screen
// before it builds the scene, switches the get-ready panel on by hand, and reads rectangles only
// after frames have run. The second test also changes the global text size and compares the box
// before, during and after, so its steps depend on their order.
struct WindowCase {
    float width;
    float height;
};

class MiniGameInterfaceLayoutTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(MiniGameInterfaceLayoutTest, InstructionsFitInsideThePlayField) {
    const WindowCase c = GetParam();
    canvastest::UseScreen({c.width, c.height});
    BuildMiniGameInterface(SceneManager::CreateScene("Mini Game Layout"));
    GameObject* panel = SceneManager::Find("Get Ready Panel");
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    canvastest::Frame();
    canvastest::Frame();

    GameObject* instructions = SceneManager::Find("Instructions");
    ASSERT_NE(instructions, nullptr);
    const Rect shown = RectTransform::Of(*instructions).WindowRect();
    const float field = static_cast<float>(Brisko::MiniGame::SceneContentsHolder::FieldWidth());
    // The field is taken as centred, so the two bars share the leftover width equally: a 400-pixel
    // field in a 640-pixel window would run from 120 to 520.
    const float left = (c.width - field) / 2;
    // Without this, a box collapsed to almost nothing would pass the edge checks that follow.
    EXPECT_GT(shown.width, field * 0.5f) << "the panel should still be readable";
    EXPECT_GE(shown.xMin(), left - 0.5f) << c.width << "x" << c.height;
    EXPECT_LE(shown.xMax(), left + field + 0.5f) << c.width << "x" << c.height;
    EXPECT_GE(shown.yMin(), 0.0f);
    EXPECT_LE(shown.yMax(), c.height);
}

// ASSERT macros need a void function, so a missing object is recorded as a failure here and the
// caller goes on with a default rectangle.
Rect WindowRectOf(const char* name) {
    GameObject* object = SceneManager::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object != nullptr ? RectTransform::Of(*object).WindowRect() : Rect{};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: spans 0–10 and
// 10–20 fail on 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_P(MiniGameInterfaceLayoutTest, InstructionsGrowWithTheTextSize) {
    const WindowCase c = GetParam();
    canvastest::UseScreen({c.width, c.height});
    BuildMiniGameInterface(SceneManager::CreateScene("Mini Game Layout"));
    GameObject* panel = SceneManager::Find("Get Ready Panel");
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    canvastest::Frame();
    // Must be measured before the size changes; the end of the test compares the box at 100 % with
    // it, so the test relies on starting at that size.
    const Rect before = WindowRectOf("Instructions");
    ComfortSettings::SetTextSizePercent(150);
    canvastest::Frame();
    canvastest::Frame();

    GameObject* textObject = SceneManager::Find("Instructions Text");
    ASSERT_NE(textObject, nullptr);
    const Text& text = *textObject->GetComponent<Text>();
    EXPECT_NEAR(text.DrawnFontSize(), text.fontSize * 1.5f, 0.05f)
        << "the instructions are not drawn at the text size";
    // The lines at the drawn size, in window pixels, fit the text's box.
    const Rect box = text.rectTransform().WindowRect();
    TextSettings settings;
    // The ratio of the two heights is window pixels per layout unit. A font drawn at 45 in a box
    // 200 units high that covers 100 pixels becomes 22.5 pixels, matching the pixel size given as
    // rectSize.
    settings.fontSize = text.DrawnFontSize() * box.height / text.rectTransform().rect().height;
    settings.rectSize = box.size();
    settings.wrap = true;
    EXPECT_LE(TextLayout::PreferredSize(text.text, settings).y, box.height + 1);

    const Rect shown = WindowRectOf("Instructions");
    const float field = static_cast<float>(Brisko::MiniGame::SceneContentsHolder::FieldWidth());
    const float left = (c.width - field) / 2;
    EXPECT_GE(shown.xMin(), left - 0.5f);
    EXPECT_LE(shown.xMax(), left + field + 0.5f);
    EXPECT_GE(shown.yMin(), 0.0f);
    EXPECT_LE(shown.yMax(), c.height);
    EXPECT_GT(shown.height, before.height) << "the box did not grow";
    for (const char* other : {"CountDown", "HiScore", "LeftButton", "RightButton"}) {
        EXPECT_FALSE(Overlap(shown, WindowRectOf(other))) << "the instructions cover " << other;
    }

    // Back at 100 % the box is as laid out.
    ComfortSettings::SetTextSizePercent(100);
    canvastest::Frame();
    const Rect again = WindowRectOf("Instructions");
    // Height and lower edge must both return, which shows that growth starts from the authored box
    // and does not build up over changes.
    EXPECT_NEAR(again.height, before.height, 0.5f);
    EXPECT_NEAR(again.yMin(), before.yMin(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Windows, MiniGameInterfaceLayoutTest,
                         ::testing::Values(WindowCase{640, 900}, WindowCase{700, 950},
                                           WindowCase{1280, 720}, WindowCase{1080, 1920},
                                           WindowCase{480, 1000}),
                         [](const auto& info) {
                             // The casts matter: std::to_string on a float gives "640.000000", and
                             // a dot is not allowed in a test name.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
