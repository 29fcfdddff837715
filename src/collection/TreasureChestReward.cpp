/*
 * Runs the chest sequence as one coroutine: the chest grows, the reward is paid as the chest
 * opens, the model rises, and both shrink away together. The payment itself is left to the
 * GetReward of the derived class, which may also set the model that the later steps move. Objects
 * can vanish during any wait, so references are tested again after the waits before they are used.
 * With the default model delay the whole run takes about 7 seconds, and the payment falls about 2
 * seconds in.
 */
#include "collection/TreasureChestReward.h"

#include "audio/SoundManager.h"
#include "collection/ChestAnimator.h"
#include "collection/Compendium.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"

namespace {

const ClassStateReset kResetLastReward{[] { TreasureChestReward::lastReward = {}; }};

bool Running(const Tween& tween) {
    return tween.IsActive();
}

}  // namespace

void TreasureChestReward::SetModel(Transform& newModel) {
    model = &newModel;
    startScale = newModel.localScale();
}

void TreasureChestReward::Awake() {
    gameObject().SetActive(false);
}

Routine TreasureChestReward::Show(Ref<TreasureChestReward> reward,
                                  Ref<ChestAnimator> chestAnimator) {
    if (!reward || !chestAnimator) {
        co_return;
    }
    Ref<Transform> chest(&chestAnimator->transform());
    chestAnimator->gameObject().SetActive(true);
    chestAnimator->Play(ChestAnimator::kClosedState, 0, 0.999f);
    // The chest's own scale is kept before it is zeroed, because the growth, the shrinking and the
    // final reset all start from it or return to it.
    const Vector3 chestScale = chest->localScale();
    chest->SetLocalScale(Vector3{0, 0, 0});
    co_await WaitSeconds{kChestPause};

    if (!chest) {
        co_return;
    }
    Tween grow =
        TransformTween::Scale(*chest, chestScale.x, chestExpandDuration).SetEase(Ease::OutBounce);
    co_await WaitUntil{[grow] { return !Running(grow); }};
    co_await WaitSeconds{kChestPause};

    // This is the last point where the sequence can end without paying.
    if (!reward || !chestAnimator) {
        co_return;
    }
    reward->GetReward();
    // Saving directly after the payment means that a sequence cut short in one of the later waits
    // has already made this call.
    Compendium::SaveCompendiumData(true);
    chestAnimator->SetTrigger(ChestAnimator::kOpenTrigger);
    Brisko::Sound::SoundManager::PlaySFX(Brisko::Sound::SoundManager::ShowRewardSFX, 1);
    // The model is read after GetReward because a collectable reward creates its model there.
    if (reward->model) {
        reward->model->SetLocalPosition(Vector3{0, 0, 0});
    }
    co_await WaitSeconds{reward->showRewardModelDelay};

    if (!reward) {
        co_return;
    }
    reward->gameObject().SetActive(true);
    // Without a model this stays a default Tween, so the wait below has nothing to hold it and the
    // viewing time starts at once.
    Tween rise;
    if (reward->model) {
        rise =
            TransformTween::LocalMoveY(*reward->model, reward->rewardRiseHeight, rewardShowDuration)
                .SetEase(Ease::OutBounce);
    }
    co_await WaitUntil{[rise] { return !Running(rise); }};
    co_await WaitSeconds{kRewardViewSeconds};

    // The reward and the chest go together.
    Tween shrinkReward;
    if (reward && reward->model) {
        shrinkReward =
            TransformTween::Scale(*reward->model, 0.0f, chestHideDuration).SetEase(Ease::InBack);
    }
    Tween shrinkChest;
    if (chestAnimator && chest) {
        chestAnimator->SetTrigger(ChestAnimator::kCloseTrigger);
        chest->SetLocalScale(chestScale);
        shrinkChest = TransformTween::Scale(*chest, 0.0f, chestHideDuration).SetEase(Ease::InBack);
    }
    co_await WaitUntil{
        [shrinkReward, shrinkChest] { return !Running(shrinkReward) && !Running(shrinkChest); }};

    if (reward) {
        if (reward->model) {
            reward->model->SetLocalPosition(Vector3{0, 0, 0});
            // Position and scale are put back before OnHidden, which may destroy the model and
            // clear the reference to it.
            reward->model->SetLocalScale(reward->startScale);
        }
        reward->gameObject().SetActive(false);
        reward->OnHidden();
    }
    if (chest) {
        chest->SetLocalScale(chestScale);
        chest->gameObject().SetActive(false);
    }
}
