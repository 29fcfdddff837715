#pragma once
// The treasure-chest window: whether a chest opens, which reward it pays, then the choices.

#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/GameUIWindow.h"

class ChestAnimator;
class Component;
class TreasureChestReward;

/// The screen of the treasure-chest state. Its first attached object is the chest (carrying
/// the ChestAnimator); the chest stays hidden until a chest sequence shows it.
class TreasureChestGameWindow final : public GameUIWindow {
public:
    /// The chest grows in by itself; the window only fades in around it.
    bool popsInWhenShown() const override { return false; }
    /// Preference key of the coin rewards left before the next fragments reward.
    static constexpr const char* kCoinsCounterKey = "coinsCounter";
    /// The currency threshold of the first selection after the window is created: above every
    /// draw, so the first chest always pays currency.
    static constexpr int kInitialDiscoveryTypeModifier = 110;
    /// Games without a chest after which the next chest is certain.
    static constexpr int kMaxGamesWithoutChest = 4;
    /// Seconds between the end of the chest sequence and the close.
    static constexpr float kCloseDelay = 0.5f;
    /// Volume of the sound that starts a chest.
    static constexpr float kChestSoundVolume = 0.25f;

    /// The scene's chest window, set when it is created.
    static inline Ref<TreasureChestGameWindow> Instance;

    Ref<TreasureChestReward> collectableReward;
    Ref<TreasureChestReward> coinsReward;
    Ref<TreasureChestReward> fragmentsReward;
    /// The next decision skips the random draw (set by the bonus-treasure video).
    bool forceShow = false;
    /// Percent threshold under which the next selection pays currency.
    int discoveryTypeModifier = kInitialDiscoveryTypeModifier;

    /// Coin rewards left before the next fragments reward (the remote countdown when unset).
    static int coinsCounter();
    /// Stores the counter and flushes the store.
    static void SetCoinsCounter(int value);

    /// Shows the window, then decides on a chest and runs it, or closes at once.
    void DoShowActions(std::function<void()> callback) override;
    /// Picks the presenter of the next reward and moves the counters on; null (logged) when
    /// the scene lacks that presenter.
    TreasureChestReward* SelectReward();
    /// The chest's animator, from the first attached object; null without one.
    ChestAnimator* chestAnimator() const;
    /// True while a chest decision or sequence is under way.
    bool isRunning() const { return _sequence.IsRunning(); }
    /// Hides the window and asks for the game-over choices.
    void Close();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Routine RunChest(Ref<TreasureChestGameWindow> window, Ref<TreasureChestReward> reward);
    void StopSequence();

    RoutineHandle _sequence;
    Ref<Component> _host;
};
