/*
 * Builds a scene that holds one camera and one panel, showing the caller's message above a Close
 * button. The button's handler captures nothing from the scene; it injects a quit event into
 * Input, so ending the run is left to whatever handles that event.
 */
#include "scenes/main/ProfileInUseScreen.h"

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Input.h"
#include "scenes/main/UiKit.h"

namespace {

constexpr Color kBackdrop{0.07f, 0.08f, 0.16f, 1};
constexpr Vector2 kPanelSize{740, 520};
constexpr Vector2 kCloseButton{300, 110};

}  // namespace

void BuildProfileInUseScreen(Scene& scene, const std::string& message) {
    // The camera's only setting here is the backdrop colour, which fills the window behind the
    // panel.
    Camera& camera = GameObject::Create("Main Camera", scene).AddComponent<Camera>();
    camera.backgroundColor = kBackdrop;

    GameObject& root = kit::ScreenCanvas("ProfileInUseScreen", scene);
    Transform& body =
        kit::Panel("ProfileInUsePanel", root.transform(), kPanelSize, "Lustrane Is Already Running")
            .transform();
    RectTransform& text =
        kit::Element("ProfileInUseMessage", body, {0.5f, 1}, {0, -10}, {680, 300});
    kit::Label("ProfileInUseMessage Text", text.transform(), message, 30);
    kit::ActionButton(kProfileInUseCloseButton, body, {0.5f, 0}, {0, 8}, kCloseButton, "Close",
                      kit::ButtonStyle::Gold, "", 38, [] {
                          // Value-initialised, so every field other than the type stays at its
                          // default.
                          InputEvent quit{};
                          quit.type = InputEvent::Type::Quit;
                          Input::Inject(quit);
                      });
}
