// The mini-game's get-ready instructions stay inside the play field's column, whatever the
// window's shape, instead of running over the dark bars beside it.
#include <gtest/gtest.h>

#include <string>

#include "minigame/SceneContentsHolder.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "scenes/minigame/MiniGameInterface.h"

namespace {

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
    const float left = (c.width - field) / 2;
    EXPECT_GT(shown.width, field * 0.5f) << "the panel should still be readable";
    EXPECT_GE(shown.xMin(), left - 0.5f) << c.width << "x" << c.height;
    EXPECT_LE(shown.xMax(), left + field + 0.5f) << c.width << "x" << c.height;
    EXPECT_GE(shown.yMin(), 0.0f);
    EXPECT_LE(shown.yMax(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, MiniGameInterfaceLayoutTest,
                         ::testing::Values(WindowCase{640, 900}, WindowCase{700, 950},
                                           WindowCase{1280, 720}, WindowCase{1080, 1920},
                                           WindowCase{480, 1000}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
