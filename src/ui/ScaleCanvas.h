#pragma once
// Picks the canvas scaler's reference resolution and match from the shape of the screen.

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class CanvasScaler;

/// Lives beside a Canvas and its CanvasScaler (add it after the scaler is set up). When
/// created, and again whenever the window is resized, it applies the setting for the screen's
/// shape; a shape without a setting leaves the scaler as it was authored.
class ScaleCanvas final : public Component {
public:
    /// What the scaler is given for one screen shape.
    struct Setting {
        Vector2 referenceResolution;
        float matchWidthOrHeight;
    };

    /// A ratio matches a row of the table when it differs from it by less than this. Ratios
    /// are rounded to 2 decimals first, so this only absorbs float error: 1.78 matches 1.78,
    /// 1.77 and 1.79 do not.
    static constexpr float kRatioTolerance = 0.005f;

    /// The canvas scaler on the same object (taken when created).
    Ref<CanvasScaler> scaler;

    /// Screen height ÷ screen width, rounded to 2 decimals (0 for a window of no width).
    static float ratio();
    /// The same for a given size.
    static float RatioFor(int width, int height);
    /// The setting for a screen of this size, or none when the scaler should stay as authored.
    static std::optional<Setting> SettingFor(int width, int height);

    /// Applies the setting for the current screen to `scaler`.
    void Apply();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Setting _authored{};
    EventToken _resized;
};
