#pragma once
// Builds small interfaces over a null renderer of a chosen size, and drives pointers at them.

#include <memory>
#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/null/NullRenderer.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace canvastest {

/// A null renderer of `size` pixels made current for the test.
inline std::shared_ptr<NullRenderer> UseScreen(Vector2 size) {
    auto renderer = std::make_shared<NullRenderer>(size, 96.0f);
    Renderer::SetCurrent(renderer);
    Screen::Refresh();
    return renderer;
}

inline void Frame() {
    Engine::RunFrame(1.0 / 60);
}

/// A root canvas object with this sorting order.
inline Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0,
                          Transform* parent = nullptr) {
    GameObject& object = GameObject::Create(name, parent);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

/// An element of `size` canvas units whose centre is `centre` from its parent's centre.
inline RectTransform& MakeElement(const std::string& name, Transform& parent, Vector2 centre,
                                  Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    return rect;
}

/// An element with a plain image and a button on it.
inline Button& MakeButton(const std::string& name, Transform& parent, Vector2 centre,
                          Vector2 size) {
    RectTransform& rect = MakeElement(name, parent, centre, size);
    rect.gameObject().AddComponent<Image>();
    return rect.gameObject().AddComponent<Button>();
}

/// Press and release at one window point, routed in one frame.
inline void Tap(Vector2 windowPoint) {
    Input::InjectTap(windowPoint);
    Frame();
}

}  // namespace canvastest
