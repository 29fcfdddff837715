/*
 * Adds the desktop helps to a scene whose in-game menu is already laid out. The hint button and
 * its message join the menu, the help window gets a canvas of its own, and the keys and other
 * scene-wide helps share one extra object. The order counts: the free area looks up menu pieces by
 * name, so the hint button has to exist before that search runs.
 */
#include "scenes/main/PlayAids.h"

#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "scenes/main/GameScreens.h"
#include "scenes/main/MainScene.h"
#include "scenes/main/SelectedCubePlacement.h"
#include "scenes/main/UiKit.h"
#include "ui/AwayPause.h"
#include "ui/BlockCurtain.h"
#include "ui/GameKeys.h"
#include "ui/HelpWindow.h"
#include "ui/WindowTitle.h"
#include "ui/menu/HintButton.h"
#include "ui/menu/HudFreeArea.h"

namespace {

constexpr Vector2 kHintButtonSize{110, 110};
constexpr float kHintMessageWidth = 520;
constexpr float kHelpTextSize = 30;

void BuildHintButton(Transform& gameMenuRoot) {
    // Right above the zoom slider, in the corner the thumb reaches on a phone.
    Button& button = kit::MakeButton(kHintButton, gameMenuRoot, {1, 0}, {-40, 140}, kHintButtonSize,
                                     "Hint", kit::ButtonStyle::Round, "");
    kit::SetCaptionSize(button, kit::kBodySize);
    HintButton& hint = button.gameObject().AddComponent<HintButton>();
    // The line starts 170 units from the right edge: 40 of margin, 110 of button and a gap of 20.
    // Its middle, 170 + 25 = 195, is level with the button's, 140 + 55.
    RectTransform& line =
        kit::Element(kHintMessage, gameMenuRoot, {1, 0}, {-170, 170}, {kHintMessageWidth, 50});
    Text& message = kit::Label(std::string(kHintMessage) + " Text", line.transform(), "",
                               kit::kBodySize, TextAnchor::MiddleRight, kit::kGoldColor);
    message.wrap = false;
    hint.messageText = &message;
    // The line's object starts switched off, while HintButton holds the text inside it; setting
    // the text alone does not bring the line up.
    line.gameObject().SetActive(false);
}

void BuildHelpWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas(kHelpWindow, scene);
    kit::Veil(root.transform());
    Transform& body = kit::Panel("HelpPanel", root.transform(), {740, 800}, "Controls").transform();
    RectTransform& textBox = kit::Element("HelpText", body, {0.5f, 1}, {0, -10}, {680, 600});
    Text& text = kit::Label("HelpText Text", textBox.transform(), HelpWindow::ControlsText(),
                            kHelpTextSize, TextAnchor::UpperLeft, kit::kTextColor);
    text.lineSpacing = 1.15f;
    Ref<HelpWindow> window = &root.AddComponent<HelpWindow>();
    kit::ActionButton(kHelpCloseButton, body, {0.5f, 0}, {0, 8}, {320, 100}, "Close",
                      kit::ButtonStyle::Gold, "", 38, [window] {
                          if (window) {
                              window->Close();
                          }
                      });
}

}  // namespace

/// The block keeps clear of the HUD panels, the corner buttons, the zoom slider and the
/// selected-design picture.
void BuildFreeArea(Transform& gameMenuRoot) {
    HudFreeArea& area = gameMenuRoot.gameObject().AddComponent<HudFreeArea>();
    // These must match the object names under the menu root. A name that is not found is skipped
    // without notice, so renaming a piece drops it from the area.
    for (const char* name :
         {"PointsGameUIParts", "TimedGameUIParts", "InstructionsButton", kPauseButton, kHintButton,
          "ZoomSlider", "ZoomCaption", kSelectedCubeSlot}) {
        if (Transform* part = gameMenuRoot.Find(name)) {
            area.parts.emplace_back(&RectTransform::Of(part->gameObject()));
        }
    }
    // The picture weighs its two places against the same pieces.
    Transform* picture = gameMenuRoot.Find(kSelectedCubeSlot);
    auto* placement =
        picture != nullptr ? picture->gameObject().GetComponent<SelectedCubePlacement>() : nullptr;
    if (placement != nullptr) {
        for (const Ref<RectTransform>& part : area.parts) {
            // The picture is itself among the parts, so it is left out here; otherwise it would be
            // weighed against its own rectangle.
            if (&part->gameObject() != &picture->gameObject()) {
                placement->others.push_back(part);
            }
        }
    }
}

void BuildPlayAids(Scene& scene, Transform& gameMenuRoot) {
    BuildHintButton(gameMenuRoot);
    BuildFreeArea(gameMenuRoot);
    BuildHelpWindow(scene);
    // This object belongs to the scene and not to the menu root, so hiding the menu does not
    // switch these helps off.
    GameObject& keys = GameObject::Create("PlayAids", scene);
    keys.AddComponent<GameKeys>();
    keys.AddComponent<AwayPause>();
    keys.AddComponent<BlockCurtain>();
    keys.AddComponent<WindowTitle>();
}
