#pragma once
// The in-game zoom control: moves the block in depth and remembers the zoom per mode variant.

#include <string>

#include "platform/engine/ClassState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/UIManager.h"

class Slider;

/// Sits on the zoom slider control (values 0: far, 1: near). While the player holds it the
/// block follows its value; on release the value is stored for the current game's variant.
class ZoomSlider final : public Component {
public:
    /// Zoom of a variant that has never stored one.
    static constexpr float kDefaultValue = 0.5f;

    /// The zoom control of the scene, set when it is created.
    static inline Ref<ZoomSlider> Instance;
    /// The player is holding the slider (a drag then does not turn the block).
    static inline bool zooming = false;

    /// The slider control on the same object.
    Ref<Slider> slider;
    /// The value last applied to the block.
    float prevValue = 0;

    /// The current value: the slider's, or the last one known when there is no slider.
    static float value();
    /// Sets the value to the one stored for the current game's variant (default 0.5); the
    /// block is not moved by this.
    static void LoadZoomValue();
    /// Sets the value (a resumed game's zoom) without storing it; the block is not moved.
    static void SetValue(float zoomValue);
    /// Moves the zoom by `delta` (kept within 0..1) as a drag of the slider and its release
    /// would: the slider shows it, the block follows and the variant's zoom is stored. The
    /// wheel and the +/- keys zoom through this.
    static void Nudge(float delta);
    /// The preference key of the current game's variant: its leaderboard identifier followed by
    /// "Zoom_Slider_Value".
    static const std::string& ZoomKey();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BeginZoom();
    void EndZoom();

    static inline float _value = kDefaultValue;
    static inline std::string _zoomKey;
    static const ClassStateReset _classReset;
    EventToken _downToken;
    EventToken _upToken;
    EventToken _stateToken;
};
