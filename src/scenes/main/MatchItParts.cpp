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
// The design to find stands at the left edge of the screen, below the selected design, with
// its timer bar under it; the pass button is at the top, under the pause and help buttons.
constexpr float kColumnWidth = 220;
constexpr Vector2 kColumnSize{kColumnWidth, 320};
constexpr Vector2 kTop{0.5f, 1};

void BuildTarget(Transform& column) {
    kit::Label("MatchItCaption",
               kit::Element("MatchItCaption", column, kTop, {0, 0}, {kColumnWidth, 34}).transform(),
               "Match it!", kit::kBodySize, TextAnchor::MiddleCenter, kit::kGoldColor)
        .fontStyle = FontStyle::Bold;
    RectTransform& frame = kit::Element("CubeToMatchFrame", column, kTop, {0, -44}, {190, 190});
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

void BuildTimerBar(Transform& column) {
    RectTransform& bar = kit::Element("TimerBar", column, kTop, {0, -250}, {kColumnWidth, 26});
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

// Under the pause button (the top-right 200 × 120) and the help button left of it.
void BuildPassButton(Transform& root) {
    Button& button =
        kit::MakeButton("PassButton", root, {1, 1}, {-28, -150}, {kColumnWidth, 64}, "Pass");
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

/// The target's column at the left edge: below the selected design in a wide window, at the
/// bottom left (above the zoom, below the block), smaller, in a tall one.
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
        RectTransform& column = RectTransform::Of(gameObject());
        if (portrait) {
            // Above the zoom slider (the bottom 110 units), below the block.
            column.SetLayout({0, 0}, {0, 0}, {0, 0}, {28, 120}, kColumnSize);
            transform().SetLocalScale(Vector3(kPortraitScale));
        } else {
            // The selected design is 180 high, centred at the left edge; this starts below it.
            column.SetLayout({0, 0.5f}, {0, 0.5f}, {0, 1}, {40, -120}, kColumnSize);
            transform().SetLocalScale(Vector3(1));
        }
    }

    static constexpr float kPortraitScale = 0.7f;
    bool _placed = false;
    bool _portrait = false;
};

}  // namespace

void BuildMatchItUIParts(Transform& gameMenuRoot) {
    RectTransform& root = kit::Filling("MatchItUIParts", gameMenuRoot);
    RectTransform& column =
        kit::Element("MatchItTargetColumn", root.transform(), {0, 0.5f}, {40, -120}, kColumnSize);
    column.gameObject().AddComponent<MatchItPartsPlacement>();
    BuildTarget(column.transform());
    BuildTimerBar(column.transform());
    BuildPassButton(root.transform());
    BuildMissedItText(root.transform());
    // Last, so the parts register with everything below them in place.
    root.gameObject().AddComponent<GameSpecificUIParts>(GameType::Load(kModeName));
}
