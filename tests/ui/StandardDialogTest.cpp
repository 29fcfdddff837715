// The free-standing yes/no dialog: hidden at first, shown with a call-back, closed a frame
// after its answer.
#include "ui/StandardDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

void Frame() {
    Engine::RunFrame(1.0 / 60);
}

struct AnswerCase {
    const char* name;
    bool okay;
};

class StandardDialogTest : public ::testing::TestWithParam<AnswerCase> {
protected:
    // The dialog is built with the fixture, before any frame has run, so it is still active when a
    // test body begins.
    StandardDialog& dialog = GameObject::Create("Dialog").AddComponent<StandardDialog>();
    std::vector<bool> answers;
};

TEST_P(StandardDialogTest, ClosesOneFrameAfterTheAnswerAndReportsIt) {
    Frame();
    // The dialog hides itself during its first frame, so a frame has to pass before Show can be
    // seen to bring it back.
    ASSERT_FALSE(dialog.gameObject().activeSelf());
    dialog.Show([this](bool result) { answers.push_back(result); });
    ASSERT_TRUE(dialog.gameObject().activeSelf());
    Frame();

    if (GetParam().okay) {
        dialog.Okay();
    } else {
        dialog.Cancel();
    }
    // Okay and Cancel only note the answer. Hiding and the call-back both wait for the next frame.
    EXPECT_TRUE(dialog.gameObject().activeSelf());
    EXPECT_TRUE(answers.empty());
    Frame();

    EXPECT_FALSE(dialog.gameObject().activeSelf());
    EXPECT_EQ(answers, std::vector<bool>{GetParam().okay});
    EXPECT_EQ(dialog.result, GetParam().okay);
    // One more frame shows that the call-back is not run a second time.
    Frame();
    EXPECT_EQ(answers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, StandardDialogTest,
                         ::testing::Values(AnswerCase{"Okay", true}, AnswerCase{"Cancel", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Show comes before the first frame here, and the hiding that belongs to that frame must not undo
// it.
TEST_F(StandardDialogTest, ShownBeforeItsFirstFrameItStaysUp) {
    dialog.Show([this](bool result) { answers.push_back(result); });
    Frame();
    EXPECT_TRUE(dialog.gameObject().activeSelf());
}

TEST_F(StandardDialogTest, AnAnswerWithoutACallBackOnlyCloses) {
    Frame();
    dialog.Show(nullptr);
    dialog.Okay();
    Frame();
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    // The result is recorded even when there is no call-back to receive it.
    EXPECT_TRUE(dialog.result);
}

}  // namespace
