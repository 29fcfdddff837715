// Sizes are canvas units (see MenuScreens.cpp): the window keeps to 740 × 980 units like the
// other lists of the main menu.

#include "scenes/main/StatisticsScreen.h"

#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "scenes/main/MenuScreens.h"
#include "scenes/main/UiKit.h"
#include "ui/menu/StatisticsWindow.h"

namespace {

using namespace statistics_screen;

constexpr Vector2 kWindowSize{740, 980};
constexpr float kCaptionSize = 32;
constexpr float kLineSize = 30;
constexpr float kLineHeight = 64;
// The toggles above end 166 units below the body's top (110 + 56), so the first line starts 30
// units under them. Moving or enlarging the toggles means moving this too.
constexpr float kFirstLineTop = 196;

// Pins a text box to one edge of its row: the anchor is also the pivot, so {0, 0.5} sets it flush
// left and {1, 0.5} flush right. The text itself is a child called name + " Text", the name by
// which a value is looked up.
Text& LineText(const std::string& name, Transform& row, Vector2 anchor, Vector2 size,
               const std::string& text, TextAnchor alignment, const Color& color) {
    RectTransform& rect = kit::Element(name, row, anchor, {0, 0}, size);
    Text& label = kit::Label(name + " Text", rect.transform(), text, kLineSize, alignment, color);
    label.wrap = false;
    return label;
}

}  // namespace

void BuildStatisticsWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("StatisticsWindow", scene);
    kit::Veil(root.transform());
    Transform& body =
        kit::Panel("StatisticsPanel", root.transform(), kWindowSize, "Statistics").transform();
    // The root is switched off while the window is put together, so the component does not wake
    // with its pointers still unset. The last line restores the earlier state instead of forcing
    // the root on.
    const bool wasActive = root.activeSelf();
    root.SetActive(false);
    StatisticsWindow& window = root.AddComponent<StatisticsWindow>();
    // The callbacks below copy this handle and test it before each call, so a press does nothing
    // once the window is gone.
    Ref<StatisticsWindow> ref(&window);
    window.modes = ModesInOrder();

    // The mode between its two arrows.
    kit::ActionButton(kPreviousModeButton, body, {0.5f, 1}, {-290, -4}, {88, 88}, "",
                      kit::ButtonStyle::Round, "icon_arrow_left", kCaptionSize, [ref] {
                          if (ref) {
                              ref->TurnMode(-1);
                          }
                      });
    kit::ActionButton(kNextModeButton, body, {0.5f, 1}, {290, -4}, {88, 88}, "",
                      kit::ButtonStyle::Round, "icon_arrow_right", kCaptionSize, [ref] {
                          if (ref) {
                              ref->TurnMode(1);
                          }
                      });
    // The label spans 240 units each side of the centre and the arrows start at 246 (290 less half
    // of 88), which leaves a 6-unit gap. A wider label would run under them.
    RectTransform& mode = kit::Element("StatisticsMode", body, {0.5f, 1}, {0, -4}, {480, 88});
    Text& modeText =
        kit::Label("StatisticsMode Text", mode.transform(), "", kit::kHeadingSize * 1.2f,
                   TextAnchor::MiddleCenter, kit::kGoldColor);
    modeText.fontStyle = FontStyle::Bold;
    modeText.wrap = false;
    window.modeText = &modeText;

    // The variant: sphere or cube, fixed or free rotation.
    RectTransform& sphere = kit::Element(kSphereToggle, body, {0.5f, 1}, {-170, -110}, {260, 56});
    Toggle& sphereToggle = kit::MakeToggle(kSphereToggle, sphere, "Sphere");
    RectTransform& fixed = kit::Element(kFixedToggle, body, {0.5f, 1}, {150, -110}, {320, 56});
    Toggle& fixedToggle = kit::MakeToggle(kFixedToggle, fixed, "Fixed rotation");
    window.sphereToggle = &sphereToggle;
    window.fixedToggle = &fixedToggle;
    // Both toggles share a handler that ignores the new value, so switching either one, on or off,
    // leads to the same Refresh.
    for (Toggle* toggle : {&sphereToggle, &fixedToggle}) {
        toggle->onValueChanged.Subscribe([ref](bool) {
            if (ref) {
                ref->Refresh();
            }
        });
    }

    // One line per count: its caption at the left, its value at the right.
    const auto captions = StatisticsWindow::Captions(false);
    for (size_t i = 0; i < captions.size(); ++i) {
        const std::string name = kValuePrefix + std::to_string(i);
        const float top = kFirstLineTop + kLineHeight * static_cast<float>(i);
        RectTransform& row =
            kit::Element(name + "Row", body, {0.5f, 1}, {0, -top}, {640, kLineHeight - 6});
        // The caption's 400 units and the value's 240 add up to the row's 640, so the two boxes
        // meet without overlapping.
        window.captionTexts.emplace_back(&LineText(name + "Caption", row.transform(), {0, 0.5f},
                                                   {400, kLineHeight - 6}, captions[i],
                                                   TextAnchor::MiddleLeft, kit::kTextDimColor));
        Text& value = LineText(name, row.transform(), {1, 0.5f}, {240, kLineHeight - 6}, "0",
                               TextAnchor::MiddleRight, kit::kTextColor);
        value.fontStyle = FontStyle::Bold;
        window.valueTexts.emplace_back(&value);
    }

    kit::ActionButton(kCloseButton, body, {0.5f, 0}, {0, 8}, {300, 100}, "Close",
                      kit::ButtonStyle::Gold, "", kCaptionSize, [ref] {
                          if (ref) {
                              ref->Close();
                          }
                      });
    root.SetActive(wasActive);
}

// The window is looked up at the moment of the press, not captured here, so the button may be
// built before the window; with no window present a press does nothing.
void BuildStatisticsButton(Transform& screen) {
    kit::ActionButton(kOpenButton, screen, {1, 1}, {-180, -40}, {120, 120}, "",
                      kit::ButtonStyle::Round, "icon_statistics", kCaptionSize, [] {
                          if (StatisticsWindow::Instance) {
                              StatisticsWindow::Instance->Show();
                          }
                      });
}
