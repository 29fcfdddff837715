// How the bonus-treasure video ends on the game-over choices, through the embedded advert
// network: watched to the end opens the chest; skipped or failed shows its own text and brings
// the choices back; a result that comes after the player left the choices opens nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EndGameTestSupport.h"
#include "ads/AdPlacement.h"
#include "collection/ExtraTreasureButton.h"
#include "config/RemoteConfigManager.h"
#include "core/Game.h"
#include "persistence/PreferenceKeys.h"
#include "platform/ads/local/LocalAdNetwork.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Text.h"
#include "ui/MessageDialogWindow.h"
#include "ui/endgame/GameOverChoicesWindow.h"

namespace {

using endgametest::EndGameTest;
using endgametest::State;

struct ResultCase {
    const char* name;
    ads::ShowFault fault;
    bool closeEarly;   // the player closes the advert before its end
    bool leaveFirst;   // the player is back on the main menu before the result
    const char* text;  // the message shown after, or null for none
    State after;       // where the player ends up
    bool chest;        // the bonus chest is paid (the watch time stored)
};

class BonusVideoResult : public EndGameTest, public ::testing::WithParamInterface<ResultCase> {
protected:
    void SetUp() override {
        EndGameTest::SetUp();
        RemoteConfigManager::Init();
        RemoteConfigManager::FetchCompleted(ConfigOrigin::Default, "");
        ads::AdFaults faults;
        faults.latencyMs = 100;
        faults.lengthSeconds = 3;
        faults.closeAfterSeconds = 1;
        network = std::make_shared<LocalAdNetwork>(faults, std::vector<HouseAdvert>{}, 7);
        AdPlacement::SetNetwork(network);
        network->Initialize("test", false, true);
    }
    std::shared_ptr<LocalAdNetwork> network;
};

TEST_P(BonusVideoResult, EndsAsItsResultSays) {
    const ResultCase& c = GetParam();
    StartGame();
    Game::LastGameWon = true;
    AdPlacement::LoadAd(ExtraTreasureButton::placementID);
    blocktest::Frames(45);
    ASSERT_TRUE(AdPlacement::IsLoaded(ExtraTreasureButton::placementID));
    UIManager::SetState(State::gameOverChoices);
    FramesUntil(State::gameOverChoices);
    ASSERT_TRUE(Clickable(kExtraTreasureButton));
    network->faults().show = c.fault;
    const std::string lastWatched = PreferenceKeys::Read(PreferenceKeys::RewardedTreasureChest);
    Click(kExtraTreasureButton);
    // From the video's start until its result is handled nothing on the choices can be pressed.
    EXPECT_FALSE(GameOverChoicesWindow::Instance->canvasGroup->interactable);
    if (c.leaveFirst) {
        UIManager::SetState(State::mainMenu);
        blocktest::Frames(2);
    }
    if (c.fault == ads::ShowFault::None) {
        blocktest::Frames(c.closeEarly ? 70 : 190);
        ASSERT_TRUE(network->CloseShowing(c.closeEarly));
    }
    blocktest::Frames(40);  // the network's answer and the half-second delay

    const bool paid = PreferenceKeys::Read(PreferenceKeys::RewardedTreasureChest) != lastWatched;
    EXPECT_EQ(paid, c.chest);
    EXPECT_EQ(UIManager::GetState(), c.after);
    Ref<MessageDialogWindow> dialog = MessageDialogWindow::Instance;
    ASSERT_TRUE(dialog);
    if (c.text != nullptr) {
        EXPECT_TRUE(dialog->isShown());
        EXPECT_EQ(dialog->messageText->text, c.text);
        Click(kMessageYesButton);
        EXPECT_EQ(UIManager::GetState(), State::gameOverChoices);
        EXPECT_TRUE(GameOverChoicesWindow::Instance->isShown());
    } else {
        EXPECT_FALSE(dialog->isShown());
    }
    EXPECT_TRUE(GameOverChoicesWindow::Instance->canvasGroup->interactable);
}

INSTANTIATE_TEST_SUITE_P(Results, BonusVideoResult,
                         ::testing::Values(ResultCase{"Finished", ads::ShowFault::None, false,
                                                      false, nullptr, State::treasureChest, true},
                                           ResultCase{"Skipped", ads::ShowFault::None, true, false,
                                                      "Bonus treasure video did not complete!",
                                                      State::gameOverChoices, false},
                                           ResultCase{"Failed", ads::ShowFault::Fail, false, false,
                                                      "Unable to show bonus treasure video!",
                                                      State::gameOverChoices, false},
                                           ResultCase{"FinishedAfterLeaving", ads::ShowFault::None,
                                                      false, true, nullptr, State::mainMenu, false},
                                           ResultCase{"SkippedAfterLeaving", ads::ShowFault::None,
                                                      true, true, nullptr, State::mainMenu, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
