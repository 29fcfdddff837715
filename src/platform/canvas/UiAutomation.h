#pragma once
// What the automation driver needs from the interface: the controls it can press, by object
// name, and a press on one of them through the real pointer pipeline.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

class RectTransform;

/// Class-wide look-ups over every enabled canvas, back to front.
class UiAutomation {
public:
    /// Object names of the active buttons, toggles and sliders that are interactable (canvas
    /// groups included) and can be hit, each once, back to front.
    static std::vector<std::string> InteractableNames();
    /// The element of that object name a click goes to: the first such interactable control,
    /// else the first active element of that name; null when there is none.
    static RectTransform* FindElement(std::string_view name);
    /// The object name of the control a press at this window point would reach (the one on
    /// top there, as a real press is routed); empty when the press would reach the scene.
    static std::string PressTargetAt(Vector2 windowPoint);
    /// The window point a click on that element presses (its centre, laid out now), or none.
    static std::optional<Vector2> CentreOf(std::string_view name);
    /// Queues a press and a release at the centre of that element, as the mouse would (they
    /// are routed in the next frame, so whatever lies on top there gets them). False with a
    /// one-line `error` when no such element is active or its centre is outside the window.
    static bool Click(std::string_view name, std::string& error);
};
