/*
 * Names the menu button after the mini-game and opens a visit once the interstitial step is done.
 */
#include "minigame/MiniGameButton.h"

#include "ads/AdPlacement.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameSettings.h"
#include "platform/canvas/Text.h"

namespace Brisko::MiniGame {

void MiniGameButton::Awake() {
    if (Text* text = label.Get()) {
        text->text = MiniGameSettings::Instance().gameName;
    }
}

void MiniGameButton::StartGame() {
    if (MiniGame::IsRunning()) {
        return;
    }
    AdPlacement::ShowOrLoadAd(
        AdPlacement::kInterstitial,
        [] {
            // Checked again because the advert takes time, and another press may have opened the
            // mini-game meanwhile.
            if (!MiniGame::IsRunning()) {
                MiniGame::CreateGame();
            }
        },
        true);
}

}  // namespace Brisko::MiniGame
