#pragma once
// The on-screen buttons that move the player's ship.

#include <string_view>

#include "platform/canvas/PointerHandlers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Brisko::MiniGame {

/// Raises `PointerDown` when a touch goes down on it and `PointerUp` when it lifts. The ship
/// reads the button's object name: "LeftButton" or "RightButton".
class ControlButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr std::string_view kLeftButton = "LeftButton";
    static constexpr std::string_view kRightButton = "RightButton";

    static inline Event<ControlButton&> PointerDown{ClassWideEvent{}};
    static inline Event<ControlButton&> PointerUp{ClassWideEvent{}};

    /// Held by a pointer or a key now.
    bool held() const { return _held; }
    /// Presses or releases it as a touch would (the keyboard uses this).
    void Press();
    void Release();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _held = false;
};

}  // namespace Brisko::MiniGame
