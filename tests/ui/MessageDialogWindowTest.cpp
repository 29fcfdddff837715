// The shared message window: shown over the menu with a call-back, answered by its buttons.
#include "ui/MessageDialogWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/UiAutomation.h"

using namespace screentest;

namespace {

// The base fixture's constructor has already built the manager and the menus when SetUp runs, so
// the window joins a working set of screens.
class MessageDialogWindowTest : public ::testing::Test, public ScreenFixture {
protected:
    void SetUp() override {
        Frame();
        window = &MakeScreen<MessageDialogWindow>("MessageDialogWindow");
        Transform& root = window->transform();
        window->messageText = &canvastest::MakeElement("Message", root, {0, 100}, {400, 100})
                                   .gameObject()
                                   .AddComponent<Text>();
        // The window learns its answer only through Close, so the buttons are wired to it here:
        // yes passes true and no passes false.
        canvastest::MakeButton("YesButton", root, {-100, 0}, {100, 60}).onClick.Subscribe([this] {
            window->Close(true);
        });
        canvastest::MakeButton("NoButton", root, {100, 0}, {100, 60}).onClick.Subscribe([this] {
            window->Close(false);
        });
    }
    // A failed assertion here leaves only this helper, and the calling test carries on. The frame
    // after the click lets its effects settle before the caller looks.
    void Click(const char* name) {
        std::string error;
        ASSERT_TRUE(UiAutomation::Click(name, error)) << error;
        Frame();
    }
    MessageDialogWindow* window = nullptr;
};

struct AnswerCase {
    const char* name;
    const char* button;
    bool answer;
};

// The base is already a gtest Test, so only the parameter interface is added. TestWithParam would
// bring in a second Test base and make the class ambiguous.
class MessageDialogAnswerTest : public MessageDialogWindowTest,
                                public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageDialogAnswerTest, TheButtonAnswersAndTheMenuTakesInputAgain) {
    std::vector<bool> answers;
    // The window is shown through the shared Instance, so that must be the one built in SetUp, or
    // the checks below would look at the wrong object.
    ASSERT_EQ(MessageDialogWindow::Instance.Get(), window);
    window->SetMessage("Quit the game?");
    UIManager::ShowUIAsync(MessageDialogWindow::Instance,
                           [&answers](bool yes) { answers.push_back(yes); });
    EXPECT_TRUE(window->isShown());
    EXPECT_FALSE(mainMenu->isInteractable());
    EXPECT_EQ(window->messageText->text, "Quit the game?");

    Click(GetParam().button);

    // Comparing the whole list checks the answer and also that the call-back ran exactly once.
    EXPECT_EQ(answers, std::vector<bool>{GetParam().answer});
    EXPECT_FALSE(window->isShown());
    EXPECT_TRUE(mainMenu->isInteractable());
}

const AnswerCase kAnswerCases[] = {
    {"Yes", "YesButton", true},
    {"No", "NoButton", false},
};

INSTANTIATE_TEST_SUITE_P(Buttons, MessageDialogAnswerTest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first answer's call-back shows the same window again while that answer is still being
// handled. Closing the first question must therefore neither hide the second one nor drop its
// call-back.
TEST_F(MessageDialogWindowTest, TheAnswerMayAskTheNextQuestion) {
    std::vector<std::string> log;
    // SetMessage also takes a string stream. The text is put together from two pieces and must
    // arrive as "Really?".
    std::ostringstream second;
    second << "Really" << '?';
    UIManager::ShowUIAsync(MessageDialogWindow::Instance, [&](bool first) {
        log.push_back(first ? "first yes" : "first no");
        window->SetMessage(second);
        UIManager::ShowUIAsync(MessageDialogWindow::Instance, [&](bool again) {
            log.push_back(again ? "second yes" : "second no");
        });
    });

    Click("YesButton");
    EXPECT_TRUE(window->isShown());
    EXPECT_EQ(window->messageText->text, "Really?");
    // The menu must stay blocked between the two questions and take input again only after the
    // second answer.
    EXPECT_FALSE(mainMenu->isInteractable());
    Click("NoButton");

    EXPECT_EQ(log, (std::vector<std::string>{"first yes", "second no"}));
    EXPECT_TRUE(mainMenu->isInteractable());
}

// ShowUI registers no call-back, so Close has nobody to tell and must still hide the window and
// free the menu.
TEST_F(MessageDialogWindowTest, ClosingWithoutACallBackOnlyHides) {
    UIManager::ShowUI(window);
    window->Close(true);
    EXPECT_FALSE(window->isShown());
    EXPECT_TRUE(mainMenu->isInteractable());
}

}  // namespace
