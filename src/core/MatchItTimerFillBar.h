#pragma once
// The draining timer bar of the match-it mode and the passes text beneath it.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class Image;
class Text;

/// Sits on the bar's filled image. It follows the game's bar and passes count for as long as
/// it exists, shown or not, so it is right the moment the mode's parts appear.
class MatchItTimerFillBar final : public Component {
public:
    /// What follows the count in the passes text.
    static constexpr const char* kPassesSuffix = " Passes remaining";

    /// The filled image on the same object.
    Ref<Image> fillImage;
    /// The first text below the bar: the passes left.
    Ref<Text> passesText;

    /// Shows `fill` (0..1) of the bar.
    void SetFill(float fill);
    /// Shows `passes` followed by " Passes remaining".
    void SetPasses(int passes);

protected:
    /// Finds its image and text and starts following the game.
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _builder;
    EventToken _fillToken;
    EventToken _passesToken;
};
