#pragma once
// One kind of treasure-chest reward: pays it, and plays the whole chest sequence around it.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class ChestAnimator;
class Transform;

/// What a chest paid.
struct TreasureChestOutcome {
    enum class Kind { none, coins, fragments, collectable };
    Kind kind = Kind::none;
    /// Coins or fragments paid; 1 for a design.
    int amount = 0;
    /// The design's collection key, or -1.
    int designKey = -1;
    /// "none", "coins 120", "fragments 12" or "collectable Collectables 3 5" (family, member).
    std::string description;
};

/// A presenter under the chest. It starts hidden; `Show` grows the chest, opens it, pays the
/// reward (`GetReward`), lets `model` rise out of the chest, then hides everything again.
class TreasureChestReward : public Component {
public:
    static constexpr float chestExpandDuration = 1.0f;
    static constexpr float chestHideDuration = 0.5f;
    static constexpr float rewardShowDuration = 1.0f;
    /// Seconds between the chest appearing and growing, and between growing and opening.
    static constexpr float kChestPause = 0.5f;
    /// Seconds the risen reward stays in view.
    static constexpr float kRewardViewSeconds = 3.0f;

    /// What rises out of the chest (for a collectable: the design's display copy).
    Ref<Transform> model;
    /// Seconds between the chest opening and the model appearing.
    float showRewardModelDelay = 0.5f;
    /// The model's local height at the top of its rise (in its parent's units).
    float rewardRiseHeight = 0.25f;
    /// The model's scale, taken when the model is set.
    Vector3 startScale{1, 1, 1};

    /// What the last chest of the run paid (kind none before any).
    static inline TreasureChestOutcome lastReward;

    /// Sets `model` and takes its scale as `startScale`.
    void SetModel(Transform& newModel);
    /// Pays the reward and announces it.
    virtual void GetReward() = 0;
    /// Runs once the reward has been hidden again.
    virtual void OnHidden() {}

    /// The chest sequence with `reward` and the chest of `chestAnimator`; it ends when the
    /// chest has been hidden again (at once when either is gone).
    static Routine Show(Ref<TreasureChestReward> reward, Ref<ChestAnimator> chestAnimator);

protected:
    /// Hides the presenter.
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
};
