// Laying out match-it's interface parts in the game's shared look.

#include "scenes/main/MatchItParts.h"

#include "core/CubeToMatchImage.h"
#include "core/GameSpecificUIParts.h"
#include "core/GameType.h"
#include "core/MatchIt.h"
#include "core/MatchItPassButton.h"
#include "core/MatchItTimerFillBar.h"
#include "core/MissedItText.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "scenes/main/UiKit.h"

namespace {
constexpr const char* kModeName = "MatchIt";
// The column at the right edge, level with the selected design at the left edge.
constexpr Vector2 kRightMiddle{1, 0.5f};
constexpr float kColumnX = -140;
constexpr float kColumnWidth = 220;

void BuildTarget(Transform& root) {
    kit::Label(
        "MatchItCaption",
        kit::Element("MatchItCaption", root, kRightMiddle, {kColumnX, 190}, {kColumnWidth, 34})
            .transform(),
        "Match it!", kit::kBodySize, TextAnchor::MiddleCenter, kit::kGoldColor)
        .fontStyle = FontStyle::Bold;
    RectTransform& frame =
        kit::Element("CubeToMatchFrame", root, kRightMiddle, {kColumnX, 75}, {190, 190});
    Image& panel = frame.gameObject().AddComponent<Image>();
    panel.sprite = kit::UISprite("panel");
    panel.raycastTarget = false;
    RectTransform& target = kit::Filling("CubeToMatchImage", frame.transform(), 22);
    Image& picture = target.gameObject().AddComponent<Image>();
    picture.type = ImageType::Simple;
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    target.gameObject().AddComponent<CubeToMatchImage>();
}

void BuildTimerBar(Transform& root) {
    RectTransform& bar =
        kit::Element("TimerBar", root, kRightMiddle, {kColumnX, -45}, {kColumnWidth, 26});
    Image& track = bar.gameObject().AddComponent<Image>();
    track.sprite = kit::UISprite("slider_background");
    track.raycastTarget = false;
    RectTransform& fill = kit::Filling("TimerFill", bar.transform(), 4);
    Image& fillImage = fill.gameObject().AddComponent<Image>();
    fillImage.sprite = kit::UISprite("slider_fill");
    fillImage.type = ImageType::Filled;
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.raycastTarget = false;
    // The passes text sits just below the bar, as the bar's own child.
    RectTransform& passes =
        kit::Element("PassesText", fill.transform(), {0.5f, 0}, {0, -40}, {kColumnWidth + 40, 30});
    Text& passesText = passes.gameObject().AddComponent<Text>();
    passesText.text = std::to_string(MatchIt::kPasses) + MatchItTimerFillBar::kPassesSuffix;
    passesText.fontSize = kit::kSmallSize;
    passesText.alignment = TextAnchor::MiddleCenter;
    passesText.color = kit::kTextDimColor;
    passesText.raycastTarget = false;
    fill.gameObject().AddComponent<MatchItTimerFillBar>();
}

void BuildPassButton(Transform& root) {
    Button& button = kit::MakeButton("PassButton", root, kRightMiddle, {kColumnX, -130},
                                     {kColumnWidth * 0.8f, 56}, "Pass");
    button.gameObject().AddComponent<MatchItPassButton>();
}

void BuildMissedItText(Transform& root) {
    RectTransform& rect = kit::Centered("MissedItText", root, {0, 150}, {320, 70});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.text = "Missed it!";
    text.fontSize = kit::kTitleSize;
    text.fontStyle = FontStyle::Bold;
    text.alignment = TextAnchor::MiddleCenter;
    text.wrap = false;
    text.raycastTarget = false;
    rect.gameObject().AddComponent<MissedItText>();
}

/// In a window taller than wide the block fills the width, so the column moves below it,
/// smaller; in a wide window it stands at the right edge.
class MatchItPartsPlacement final : public Component {
protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply() {
        bool portrait = Screen::height() > Screen::width();
        if (_placed && portrait == _portrait) {
            return;
        }
        _placed = true;
        _portrait = portrait;
        RectTransform& rect = RectTransform::Of(gameObject());
        if (portrait) {
            // A box as wide as the column and tall enough for it, centred above the zoom.
            rect.SetLayout({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 110}, {2 * -kColumnX, 420});
            transform().SetLocalScale(Vector3(kPortraitScale));
        } else {
            rect.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            transform().SetLocalScale(Vector3(1));
        }
    }

    static constexpr float kPortraitScale = 0.6f;
    bool _placed = false;
    bool _portrait = false;
};

}  // namespace

void BuildMatchItUIParts(Transform& gameMenuRoot) {
    RectTransform& root = kit::Filling("MatchItUIParts", gameMenuRoot);
    root.gameObject().AddComponent<MatchItPartsPlacement>();
    BuildTarget(root.transform());
    BuildTimerBar(root.transform());
    BuildPassButton(root.transform());
    BuildMissedItText(root.transform());
    // Last, so the parts register with everything below them in place.
    root.gameObject().AddComponent<GameSpecificUIParts>(GameType::Load(kModeName));
}
