/*
 * Offers a rewarded video on the game-over choices and turns its outcome into a chest or a
 * message. ShowIfReady requests the ad and sets the button's visibility through CanShowVideo;
 * ButtonClicked locks the choices and plays the video, and OnVideoResult unlocks them and picks
 * the next screen. The time of the last completed video is kept in the preferences and sets the
 * wait before the next offer.
 */
#include "collection/ExtraTreasureButton.h"

#include <string>

#include "ads/AdManager.h"
#include "ads/AdPlacement.h"
#include "collection/Analytics.h"
#include "collection/TreasureChestGameWindow.h"
#include "config/RemoteConfigManager.h"
#include "core/Game.h"
#include "persistence/DateTime.h"
#include "persistence/PackedDate.h"
#include "persistence/PreferenceKeys.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/GameUIWindow.h"
#include "ui/MessageDialogWindow.h"
#include "ui/UIManager.h"

namespace {

// Ten million ticks a second times 60 seconds.
constexpr int64_t kTicksPerMinute = 600'000'000;

}  // namespace

void ExtraTreasureButton::Awake() {
    gameObject().SetActive(false);
}

bool ExtraTreasureButton::CanShowVideo() {
    if (!Game::LastGameWon || !AdPlacement::IsLoaded(placementID)) {
        return false;
    }
    const auto last =
        PackedDate::FromText(PreferenceKeys::Read(PreferenceKeys::RewardedTreasureChest));
    // With no readable stored time the count starts at tick 0, so the elapsed minutes are huge and
    // the delay does not hold back a first offer.
    const int64_t lastTicks = last ? last->Ticks() : 0;
    // For example, 1,800,000,000 ticks since the last video give 3 minutes, enough for a delay of
    // 3 but not of 4.
    const double minutes =
        static_cast<double>(DateTime::Now().Ticks() - lastTicks) / kTicksPerMinute;
    return minutes >= RemoteConfigManager::settings().NextExtraTreasureVideoDelay;
}

void ExtraTreasureButton::ShowIfReady() {
    if (!loadingAd && !AdPlacement::IsLoaded(placementID)) {
        loadingAd = true;
        Ref<ExtraTreasureButton> self(this);
        AdPlacement::LoadAd(placementID, [self](bool) {
            if (self) {
                self->loadingAd = false;
            }
        });
    }
    gameObject().SetActive(CanShowVideo());
}

void ExtraTreasureButton::SetChoicesInteractable(bool interactable) {
    if (parent && parent->canvasGroup) {
        parent->canvasGroup->interactable = interactable;
    }
}

void ExtraTreasureButton::ButtonClicked() {
    if (_showing) {
        return;
    }
    // Blocks a second click until OnVideoResult clears it.
    _showing = true;
    // Nothing on the choices may be pressed from the video's start until its result is handled.
    SetChoicesInteractable(false);
    Ref<ExtraTreasureButton> self(this);
    AdPlacement::Show(placementID, [self](TempShowResult result) {
        if (self) {
            self->OnVideoResult(result);
        } else {
            // The button is gone, so there are no choices to update, but the interstitial timing
            // is still set as after any video.
            AdManager::SetNextInterstitialTime(0.5f);
        }
    });
}

void ExtraTreasureButton::OnVideoResult(TempShowResult result) {
    _showing = false;
    AdManager::SetNextInterstitialTime(0.5f);
    // Unlocked ahead of the early return below, so the choices do not stay locked when the player
    // has moved on.
    SetChoicesInteractable(true);
    // The player may have left the choices meanwhile (or the game is gone): no chest then, and
    // no move to a screen that needs a game.
    if (UIManager::GetState() != UIManager::State::gameOverChoices || !Game::current()) {
        Log::Info("The bonus treasure video ended after the choices were left; no chest");
        return;
    }
    gameObject().SetActive(false);
    if (result == TempShowResult::Finished) {
        PreferenceKeys::Write(PreferenceKeys::RewardedTreasureChest,
                              PackedDate::ToText(DateTime::Now()));
        PlayerPrefs::Save();
        if (parent) {
            UIManager::HideUI(Ref<GameUI>(parent.Get()));
        }
        // The flag must be set before the state change, because the chest window reads it in
        // DoShowActions to skip its random draw.
        if (auto chest = TreasureChestGameWindow::Instance) {
            chest->forceShow = true;
        }
        UIManager::SetState(UIManager::State::treasureChest);
        Analytics::CustomEvent(kWatchedEvent, {});
        return;
    }
    Ref<MessageDialogWindow> dialog = MessageDialogWindow::Instance;
    if (!dialog) {
        return;
    }
    // A skipped video and one that could not be shown get different texts; neither stores a time,
    // so the delay does not restart.
    dialog->SetMessage(result == TempShowResult::Skipped ? kNotCompletedText : kUnableText);
    if (parent) {
        UIManager::HideUI(Ref<GameUI>(parent.Get()));
    }
    Ref<GameUIWindow> choices = parent;
    UIManager::ShowUIAsync(dialog, [choices](bool) {
        if (choices) {
            UIManager::ShowUI(Ref<GameUI>(choices.Get()));
        }
        UIManager::SetState(UIManager::State::gameOverChoices);
    });
}
