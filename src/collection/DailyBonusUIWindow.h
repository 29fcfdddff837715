#pragma once
// The panel that slides in on the main menu to show the day's bonus.

#include <functional>
#include <memory>
#include <string>

#include "collection/BonusReward.h"
#include "platform/canvas/Rect.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;

/// Shows the picture, level and amounts of a paid bonus, slides out after the tuned time or at
/// a tap, then hides itself through the window framework.
class DailyBonusUIWindow final : public GameUIWindow {
public:
    /// The scene's panel, set when it is created.
    static inline Ref<DailyBonusUIWindow> Instance;
    /// Seconds the panel takes to slide in or out.
    static constexpr float kSlideSeconds = 0.5f;

    Ref<RectTransform> window;
    Ref<Image> rewardImage;
    Ref<GameObject> coinsReward;
    Ref<GameObject> fragmentsReward;
    Ref<Text> rewardLevelText;
    Ref<Text> coinsRewardText;
    Ref<Text> fragmentsRewardText;
    /// Where the panel sits while shown and while hidden (anchored positions).
    Vector2 showAnchor;
    Vector2 hideAnchor;
    /// Turns a reward's icon file into a picture (set by the scene).
    std::function<std::shared_ptr<Sprite>(const std::string& iconFile)> iconLoader;

    /// Engine seconds at which the panel starts to slide out.
    float hideTime = 0;
    bool hiding = false;

    /// Fills the panel from `reward` and asks the framework to show it.
    void ShowReward(BonusReward& reward);
    /// A tap on the panel: it slides out on the next frame.
    void Dismiss();

    void DoShowActions(std::function<void()> callback) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return true; }
    bool popsInWhenShown() const override { return false; }

private:
    EventToken _rewardToken;
};
