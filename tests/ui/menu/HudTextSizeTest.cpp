// The in-game panels and the options window at the largest text size: every caption and
// value is drawn at that size, inside its own box and its panel, the boxes keep apart, and the
// panels still clear the corner buttons. Back at 100 % the panels are as laid out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/Rect.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/gfx/TextLayout.h"
#include "ui/ComfortSettings.h"
#include "ui/menu/GameMenuUI.h"
#include "ui/menu/GameOptionsWindow.h"
#include "ui/menu/MenuTestSupport.h"

namespace {

constexpr const char* kPanels[] = {"PointsGameUIParts", "TimedGameUIParts"};

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

/// More than a rounding pixel in common.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kSlack = 0.5f;
    return a.xMin() + kSlack < b.xMax() && b.xMin() + kSlack < a.xMax() &&
           a.yMin() + kSlack < b.yMax() && b.yMin() + kSlack < a.yMax();
}

/// The window-pixel size `text` takes drawn at its drawn size in its box: its unwrapped width
/// and the height of its lines wrapped to the box.
Vector2 DrawnExtent(const Text& text) {
    const RectTransform& rect = text.rectTransform();
    const Rect box = rect.WindowRect();
    const float toWindow = rect.rect().height > 0 ? box.height / rect.rect().height : 1;
    TextSettings settings;
    settings.fontSize = text.DrawnFontSize() * toWindow;
    settings.rectSize = box.size();
    settings.wrap = text.wrap;
    settings.bold = text.fontStyle == FontStyle::Bold;
    settings.richText = text.supportRichText;
    settings.lineSpacing = text.lineSpacing;
    return TextLayout::PreferredSize(text.text, settings);
}

// Every text is drawn at 150 %, inside its panel and its own box, and covers no other.
void ExpectDrawnLargerInsideTheirBoxes(const std::vector<const Text*>& texts, const Rect& panel) {
    for (const Text* text : texts) {
        const Rect box = text->rectTransform().WindowRect();
        EXPECT_NEAR(text->DrawnFontSize(), text->fontSize * 1.5f, 0.05f)
            << text->name() << " is not drawn at the text size";
        EXPECT_TRUE(Inside(box, panel)) << text->name();
        const Vector2 drawn = DrawnExtent(*text);
        if (!text->wrap) {  // a wrapped text's lines are as wide as its box
            EXPECT_LE(drawn.x, box.width + 1) << text->name() << " runs out of its box";
        }
        EXPECT_LE(drawn.y, box.height + 1) << text->name() << " runs out of its box";
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(Overlap(texts[i]->rectTransform().WindowRect(),
                                 texts[j]->rectTransform().WindowRect()))
                << texts[i]->name() << " covers " << texts[j]->name();
        }
    }
}

class HudTextSizeTest : public menutest::MenuTest, public ::testing::WithParamInterface<Vector2> {
protected:
    Transform& Hud() { return GameMenuUI::Instance->transform(); }
    Rect WindowRectOf(const std::string& name) {
        Transform* found = Hud().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? RectTransform::Of(found->gameObject()).WindowRect() : Rect{};
    }
};

TEST_P(HudTextSizeTest, CaptionsAndValuesGrowInsideTheirBoxes) {
    const Vector2 window = GetParam();
    canvastest::UseScreen(window);
    UIManager::ShowUI(GameMenuUI::Instance);
    for (const char* panel : kPanels) {
        Hud().Find(panel)->gameObject().SetActive(true);
    }
    blocktest::Frames(1);
    std::vector<float> heights;
    for (const char* panel : kPanels) {
        heights.push_back(WindowRectOf(panel).height);
    }
    ComfortSettings::SetTextSizePercent(150);
    blocktest::Frames(1);
    const Rect button = WindowRectOf("InstructionsButton");
    const Rect screen{0, 0, window.x, window.y};
    for (size_t p = 0; p < std::size(kPanels); ++p) {
        SCOPED_TRACE(std::string(kPanels[p]) + " at " + std::to_string(window.x));
        const Rect panel = WindowRectOf(kPanels[p]);
        EXPECT_TRUE(Inside(panel, screen));
        EXPECT_LT(panel.xMax(), button.xMin()) << "the panel runs under the info button";
        EXPECT_NEAR(panel.height, heights[p] * 1.5f, 1.0f);
        std::vector<const Text*> texts;
        for (const Text* text :
             Hud().Find(kPanels[p])->gameObject().GetComponentsInChildren<Text>()) {
            texts.push_back(text);
        }
        ASSERT_FALSE(texts.empty());
        ExpectDrawnLargerInsideTheirBoxes(texts, panel);
    }
    // A change of mind applies at once, without a restart.
    ComfortSettings::SetTextSizePercent(100);
    blocktest::Frames(1);
    for (size_t p = 0; p < std::size(kPanels); ++p) {
        EXPECT_NEAR(WindowRectOf(kPanels[p]).height, heights[p], 0.5f) << kPanels[p];
    }
}

// The options window before a game: its captions, toggles and hint at the largest size.
TEST_P(HudTextSizeTest, TheOptionsWindowsTextsGrowInsideTheirBoxes) {
    const Vector2 window = GetParam();
    canvastest::UseScreen(window);
    ComfortSettings::SetTextSizePercent(150);
    UIManager::ShowUI(GameOptionsWindow::Instance);
    blocktest::Frames(60);  // past the window's pop-in
    GameObject* body = SceneManager::Find("GameOptionsPanel Body");
    ASSERT_NE(body, nullptr);
    const Rect panel = RectTransform::Of(*body).WindowRect();
    std::vector<const Text*> texts;
    for (const Text* text : body->GetComponentsInChildren<Text>()) {
        texts.push_back(text);
    }
    ASSERT_GE(texts.size(), 6u);
    ExpectDrawnLargerInsideTheirBoxes(texts, panel);
}

INSTANTIATE_TEST_SUITE_P(Windows, HudTextSizeTest,
                         ::testing::Values(Vector2{500, 900}, Vector2{1280, 720},
                                           Vector2{720, 1280}));

}  // namespace
