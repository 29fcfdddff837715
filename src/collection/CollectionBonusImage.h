#pragma once
// The "bonus" badge that flashes during play when a held design pays its collection bonus.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

class CanvasGroup;
class Text;

/// One object of the scene with a fading group and a child text "Artifact Bonus".
class CollectionBonusImage final : public Component {
public:
    static constexpr float kFadeInSeconds = 0.35f;
    static constexpr float kFadeOutSeconds = 2.0f;

    /// The scene's badge, set when it is created.
    static inline Ref<CollectionBonusImage> instance;

    /// Fades the badge in and out again and plays its sound; a flash under way restarts from
    /// the opacity it has reached.
    static void Show();

    /// The badge's opacity.
    float opacity() const;

protected:
    /// Starts invisible and writes its text.
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Flash();

    Ref<CanvasGroup> _group;
    Tween _fade;
};
