/*
 * Fills the daily bonus panel from a paid reward and moves it in and out of view. Awake subscribes
 * to the payment event, and ShowReward writes the widgets before handing the window to UIManager.
 * DoShowActions then sets the deadline and starts the slide in, and Update waits for that
 * deadline, slides the panel out once and hides the window when the tween completes. The hiding
 * flag keeps the waiting and leaving phases apart.
 */
#include "collection/DailyBonusUIWindow.h"

#include "collection/DailyBonusManager.h"
#include "config/RemoteConfigManager.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { DailyBonusUIWindow::Instance.Reset(); }};

void SlidePanel(const Ref<RectTransform>& panel, Vector2 to, Ease ease,
                std::function<void()> done) {
    // With no panel to move, the completion still runs, so a window without one is hidden all the
    // same.
    if (!panel) {
        if (done) {
            done();
        }
        return;
    }
    // An earlier slide is killed first; otherwise a slide in and a slide out could both write the
    // position.
    Tween::Kill(*panel);
    Ref<RectTransform> target = panel;
    Tween tween = Tween::To([target] { return target ? target->anchoredPosition() : Vector2(); },
                            [target](Vector2 p) {
                                if (target) {
                                    target->SetAnchoredPosition(p);
                                }
                            },
                            to, DailyBonusUIWindow::kSlideSeconds)
                      .SetTarget(*panel)
                      .SetEase(ease);
    if (done) {
        tween.OnComplete(std::move(done));
    }
}

}  // namespace

void DailyBonusUIWindow::Awake() {
    GameUIWindow::Awake();
    autoShowAttachedObjects = true;
    Instance = this;
    Ref<DailyBonusUIWindow> self(this);
    _rewardToken = DailyBonusManager::OnRewardAvailable.Subscribe([self](BonusReward& reward) {
        if (self) {
            self->ShowReward(reward);
        }
    });
}

void DailyBonusUIWindow::Start() {
    if (window) {
        window->SetAnchoredPosition(hideAnchor);
    }
}

void DailyBonusUIWindow::OnDestroy() {
    DailyBonusManager::OnRewardAvailable.Unsubscribe(_rewardToken);
    // Clears the shared reference only if it still points here, so a newer window's registration
    // survives.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

void DailyBonusUIWindow::ShowReward(BonusReward& reward) {
    if (rewardImage && iconLoader) {
        rewardImage->sprite = iconLoader(reward.rewardIcon);
    }
    if (rewardLevelText) {
        rewardLevelText->text =
            "Reward Level " + std::to_string(reward.bonusLevel) + (reward.maxedOut ? "+" : "");
    }
    if (coinsReward) {
        coinsReward->SetActive(reward.awardedCoins > 0);
    }
    if (coinsRewardText) {
        coinsRewardText->text = std::to_string(reward.awardedCoins);
    }
    if (fragmentsReward) {
        fragmentsReward->SetActive(reward.awardedFragments > 0);
    }
    if (fragmentsRewardText) {
        fragmentsRewardText->text = std::to_string(reward.awardedFragments);
    }
    UIManager::ShowUI(Ref<GameUI>(this));
}

void DailyBonusUIWindow::DoShowActions(std::function<void()> callback) {
    // Cleared on each show, or Update would return early and the panel would never leave a second
    // time.
    hiding = false;
    hideTime = Time::time() + RemoteConfigManager::settings().BonusRewardHideTime;
    GameUIWindow::DoShowActions(std::move(callback));
    SlidePanel(window, showAnchor, Ease::OutBack, {});
}

void DailyBonusUIWindow::Dismiss() {
    hideTime = Time::time();
}

void DailyBonusUIWindow::Update() {
    if (hiding) {
        return;
    }
    if (Time::time() < hideTime) {
        // Asks for a frame by the deadline even if nothing else is moving: with hideTime 12 at
        // time 10.5 it passes 1.5 seconds.
        FrameDemand::WithinGameTime(hideTime - Time::time());
        return;
    }
    // Set before the slide starts, so the following frames do not start it again.
    hiding = true;
    if (window) {
        window->SetAnchoredPosition(showAnchor);
    }
    Ref<DailyBonusUIWindow> self(this);
    SlidePanel(window, hideAnchor, Ease::InBack, [self] {
        if (self) {
            UIManager::HideUI(Ref<GameUI>(self.Get()));
        }
    });
}
