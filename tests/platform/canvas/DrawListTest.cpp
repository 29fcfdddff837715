// What the canvases hand the renderer: quads in window pixels, back to front.
#include <gtest/gtest.h>

#include <memory>

#include "CanvasTestSupport.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Text.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/UiDrawList.h"
#include "platform/gfx/ttf/GlyphAtlas.h"

using namespace canvastest;

namespace {

// A 128 x 128 texture whose sprite is the 64 x 32 block at (16, 32).
std::shared_ptr<Sprite> MakeSprite(Vector4 border = {0, 0, 0, 0}) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(128, 128, "sheet");
    sprite->rect = {16, 32, 64, 32};
    sprite->border = border;
    return sprite;
}

struct Corners {
    Vector2 topLeft, topRight, bottomRight, bottomLeft;
};

Corners CornersOf(const UiQuad& q) {
    return {q.corners[0], q.corners[1], q.corners[2], q.corners[3]};
}

bool operator==(const Corners& a, const Corners& b) {
    return a.topLeft == b.topLeft && a.topRight == b.topRight && a.bottomRight == b.bottomRight &&
           a.bottomLeft == b.bottomLeft;
}

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseScreen({800, 600});
        canvas = &MakeCanvas("Canvas");
    }
    // An image 100 x 50 at the window's centre: 350..450 x 275..325.
    Image& MakeImage(const char* name = "Picture") {
        return MakeElement(name, canvas->transform(), {0, 0}, {100, 50})
            .gameObject()
            .AddComponent<Image>();
    }
    const std::vector<UiQuad>& Build() {
        list.Clear();
        CanvasSystem::BuildDrawList(list);
        return list.quads();
    }
    Canvas* canvas = nullptr;
    UiDrawList list;
};

TEST_F(DrawListTest, APlainImageIsOneColouredQuadOverItsRectangle) {
    Image& image = MakeImage();
    image.color = {1, 0, 0, 1};

    const auto& quads = Build();

    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(CornersOf(quads[0]), (Corners{{350, 275}, {450, 275}, {450, 325}, {350, 325}}));
    EXPECT_EQ(quads[0].texture, nullptr);
    EXPECT_EQ(quads[0].color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(quads[0].greyscale);
}

TEST_F(DrawListTest, ASpriteMapsItsPartOfTheTexture) {
    Image& image = MakeImage();
    image.sprite = MakeSprite();
    image.material = UiMaterial::Greyscale;

    const auto& quads = Build();

    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(CornersOf(quads[0]), (Corners{{350, 275}, {450, 275}, {450, 325}, {350, 325}}));
    EXPECT_EQ(quads[0].uv[0], (Vector2{0.125f, 0.25f}));
    EXPECT_EQ(quads[0].uv[2], (Vector2{0.625f, 0.5f}));
    EXPECT_EQ(quads[0].texture, image.sprite->texture);
    EXPECT_TRUE(quads[0].greyscale);
}

TEST_F(DrawListTest, ASlicedSpriteKeepsItsCornersAndStretchesTheRest) {
    Image& image = MakeImage();
    image.sprite = MakeSprite({8, 8, 8, 8});

    const auto& quads = Build();

    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(CornersOf(quads[0]), (Corners{{350, 275}, {358, 275}, {358, 283}, {350, 283}}));
    EXPECT_EQ(CornersOf(quads[4]), (Corners{{358, 283}, {442, 283}, {442, 317}, {358, 317}}));
    EXPECT_EQ(CornersOf(quads[8]), (Corners{{442, 317}, {450, 317}, {450, 325}, {442, 325}}));
    EXPECT_EQ(quads[0].uv[2], (Vector2{0.1875f, 0.3125f}));
}

TEST_F(DrawListTest, PreserveAspectFitsTheSpriteAboutThePivot) {
    RectTransform& rect = MakeElement("Icon", canvas->transform(), {0, 0}, {100, 100});
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = MakeSprite();  // 2:1
    image.type = ImageType::Simple;
    image.preserveAspect = true;

    const auto& quads = Build();

    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(CornersOf(quads[0]), (Corners{{350, 275}, {450, 275}, {450, 325}, {350, 325}}));
}

TEST_F(DrawListTest, CanvasGroupsFadeTheirSubtreeAndHideItAtZero) {
    RectTransform& panel = MakeElement("Panel", canvas->transform(), {0, 0}, {400, 400});
    CanvasGroup& outer = panel.gameObject().AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    RectTransform& inner = MakeElement("Inner", panel.transform(), {0, 0}, {100, 100});
    CanvasGroup& group = inner.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    Image& image = inner.gameObject().AddComponent<Image>();
    image.color = {1, 1, 1, 0.8f};

    ASSERT_EQ(Build().size(), 1u);
    EXPECT_FLOAT_EQ(list.quads()[0].color.a, 0.2f);
    outer.alpha = 0;
    EXPECT_TRUE(Build().empty());
}

TEST_F(DrawListTest, CanvasesAreDrawnBackToFrontBySortingOrder) {
    Canvas& top = MakeCanvas("Top", 3);
    MakeElement("TopImage", top.transform(), {0, 0}, {10, 10})
        .gameObject()
        .AddComponent<Image>()
        .color = Color::Red();
    Image& below = MakeImage("Below");
    below.color = Color::Black();
    canvas->sortingOrder = 1;

    const auto& quads = Build();

    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Color::Black());
    EXPECT_EQ(quads[1].color, Color::Red());
}

TEST_F(DrawListTest, TextBecomesGlyphQuadsInsideItsBox) {
    RectTransform& rect = MakeElement("Title", canvas->transform(), {0, 0}, {300, 60});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.text = "Hi <color=#FF0000>there</color>";
    text.fontSize = 24;
    text.color = {1, 1, 1, 0.5f};

    const auto& quads = Build();

    ASSERT_EQ(quads.size(), 7u);
    for (const UiQuad& q : quads) {
        EXPECT_GE(q.corners[0].x, 250);
        EXPECT_LE(q.corners[2].x, 550);
        EXPECT_GE(q.corners[0].y, 270);
        EXPECT_FLOAT_EQ(q.color.a, 0.5f);
    }
    EXPECT_EQ(quads[2].color, (Color{1, 0, 0, 0.5f}));
}

// A text shrunk by its parent's scale for a moment (a window popping in) is drawn from the
// glyphs of its resting size, so the animation rasterises no new size; a text kept far smaller
// is rasterised at its own size.
TEST_F(DrawListTest, AShrunkTextIsDrawnFromTheGlyphsOfItsRestingSize) {
    if (!GlyphAtlas::IsAvailable()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    RectTransform& panel = MakeElement("Panel", canvas->transform(), {0, 0}, {400, 100});
    RectTransform& rect = MakeElement("Title", panel.transform(), {0, 0}, {400, 100});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.text = "W";
    text.fontSize = 60;
    const UiQuad resting = Build().at(0);
    const float restingWidth = resting.corners[1].x - resting.corners[0].x;
    const size_t fonts = GlyphAtlas::OpenFontCount();
    for (float scale : {0.88f, 0.9f, 0.93f, 0.97f}) {
        panel.transform().SetLocalScale(Vector3(scale));
        const UiQuad shrunk = Build().at(0);
        EXPECT_EQ(shrunk.texture, resting.texture) << scale;
        EXPECT_EQ(shrunk.uv[0], resting.uv[0]) << scale;
        EXPECT_NEAR(shrunk.corners[1].x - shrunk.corners[0].x, restingWidth * scale, 0.01f);
    }
    EXPECT_EQ(GlyphAtlas::OpenFontCount(), fonts);
    panel.transform().SetLocalScale(Vector3(0.2f));
    Build();
    EXPECT_EQ(GlyphAtlas::OpenFontCount(), fonts + 1);
}

// A text swelling under its parent's scale (a message blown up as it fades) is drawn from the
// glyphs of a few sizes, each double the last, scaled down: the swell rasterises four sizes,
// not every step of the cache's ladder on its way (which filled pages with large glyphs).
TEST_F(DrawListTest, AnEnlargedTextIsDrawnFromAFewDoubledSizes) {
    if (!GlyphAtlas::IsAvailable()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    RectTransform& panel = MakeElement("Panel", canvas->transform(), {0, 0}, {400, 100});
    RectTransform& rect = MakeElement("Message", panel.transform(), {0, 0}, {400, 100});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.text = "W";
    text.fontSize = 20;
    const UiQuad resting = Build().at(0);
    const float restingWidth = resting.corners[1].x - resting.corners[0].x;
    const size_t fonts = GlyphAtlas::OpenFontCount();
    panel.transform().SetLocalScale(Vector3(1.005f));  // at rest but for a rounding
    Build();
    EXPECT_EQ(GlyphAtlas::OpenFontCount(), fonts);
    for (float scale = 1.1f; scale <= 10.0f; scale += 0.1f) {
        panel.transform().SetLocalScale(Vector3(scale));
        const UiQuad swollen = Build().at(0);
        const float width = swollen.corners[1].x - swollen.corners[0].x;
        EXPECT_NEAR(width, restingWidth * scale, restingWidth * scale * 0.1f) << scale;
    }
    // 40, 80, 160 and the largest size, 256.
    EXPECT_LE(GlyphAtlas::OpenFontCount(), fonts + 4);
}

// A text keeps its layout between frames, and lays out again whatever changes what is drawn:
// its words, its box, its colour, and a start-over of the glyph cache, after which the old
// quads' pages may hold other glyphs.
TEST_F(DrawListTest, AStillTextIsLaidOutAgainOnlyWhenWhatItDrawsChanges) {
    if (!GlyphAtlas::IsAvailable()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    RectTransform& rect = MakeElement("Label", canvas->transform(), {0, 0}, {300, 60});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.text = "Score";
    text.fontSize = 24;
    const std::vector<UiQuad> first = Build();
    ASSERT_EQ(first.size(), 5u);
    const std::vector<UiQuad> again = Build();
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(CornersOf(again[0]), CornersOf(first[0]));
    EXPECT_EQ(again[0].texture, first[0].texture);

    text.text = "Scores";
    EXPECT_EQ(Build().size(), 6u);
    rect.SetSizeWithCurrentAnchors(0, 200);  // the box narrows: the centred words move
    EXPECT_FALSE(CornersOf(Build()[0]) == CornersOf(first[0]));
    text.color = {0, 1, 0, 1};
    EXPECT_EQ(Build()[0].color, (Color{0, 1, 0, 1}));

    const std::shared_ptr<Texture> before = Build()[0].texture;
    GlyphAtlas::Reset();  // forgets every glyph: what was laid out before is stale
    const std::shared_ptr<Texture> after = Build()[0].texture;
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
}

// The player's text size draws every text larger, as far as it still fits its box: a line
// that would run out of its box shrinks back, never below its own size.
TEST_F(DrawListTest, TheTextSizeScaleGrowsTextsThatStillFit) {
    if (!GlyphAtlas::IsAvailable()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    RectTransform& roomy = MakeElement("Roomy", canvas->transform(), {0, 100}, {400, 100});
    Text& wide = roomy.gameObject().AddComponent<Text>();
    wide.text = "W";
    wide.fontSize = 30;
    wide.wrap = false;
    RectTransform& tight = MakeElement("Tight", canvas->transform(), {0, -100}, {0, 0});
    Text& line = tight.gameObject().AddComponent<Text>();
    line.text = "WWWW";
    line.fontSize = 30;
    line.wrap = false;
    auto width = [](const UiQuad& q) { return q.corners[1].x - q.corners[0].x; };
    const float roomyWidth = width(Build().at(0));
    const float tightWidth = width(Build().at(1));
    // The tight box is exactly as wide as its line at its own size.
    tight.SetSizeDelta({line.PreferredSize().x, 60});

    Text::sizeScale = 1.5f;
    const auto& quads = Build();
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_NEAR(width(quads[0]), roomyWidth * 1.5f, 1.0f);
    EXPECT_NEAR(width(quads[1]), tightWidth, 0.5f) << "no room to grow: its own size";

    // The size found is kept between frames, and found again when the box or the text size
    // changes.
    EXPECT_NEAR(width(Build().at(1)), tightWidth, 0.5f);
    tight.SetSizeDelta({line.PreferredSize().x * 2, 60});
    EXPECT_NEAR(width(Build().at(1)), tightWidth * 1.5f, 1.0f) << "room to grow now";
    Text::sizeScale = 1.25f;
    EXPECT_NEAR(width(Build().at(1)), tightWidth * 1.25f, 1.0f);
    Text::sizeScale = 1;
    EXPECT_NEAR(width(Build().at(0)), roomyWidth, 0.5f);
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    Corners corners;
    Vector2 uvTopLeft;
    Vector2 uvBottomRight;
};

// The image covers 350..450 x 275..325; its sprite's uv run 0.125..0.625 x 0.25..0.5.
const FillCase kFillCases[] = {
    {"QuarterFromLeft",
     FillMethod::Horizontal,
     0,
     0.25f,
     {{350, 275}, {375, 275}, {375, 325}, {350, 325}},
     {0.125f, 0.25f},
     {0.25f, 0.5f}},
    {"QuarterFromRight",
     FillMethod::Horizontal,
     1,
     0.25f,
     {{425, 275}, {450, 275}, {450, 325}, {425, 325}},
     {0.5f, 0.25f},
     {0.625f, 0.5f}},
    {"HalfFromBottom",
     FillMethod::Vertical,
     0,
     0.5f,
     {{350, 300}, {450, 300}, {450, 325}, {350, 325}},
     {0.125f, 0.375f},
     {0.625f, 0.5f}},
    {"HalfFromTop",
     FillMethod::Vertical,
     1,
     0.5f,
     {{350, 275}, {450, 275}, {450, 300}, {350, 300}},
     {0.125f, 0.25f},
     {0.625f, 0.375f}},
    {"OverFullIsFull",
     FillMethod::Horizontal,
     0,
     3.0f,
     {{350, 275}, {450, 275}, {450, 325}, {350, 325}},
     {0.125f, 0.25f},
     {0.625f, 0.5f}},
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, ShowsThePartOfTheSpriteFromItsOrigin) {
    const FillCase& c = GetParam();
    UseScreen({800, 600});
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeElement("Timer", canvas.transform(), {0, 0}, {100, 50})
                       .gameObject()
                       .AddComponent<Image>();
    image.sprite = MakeSprite();
    image.type = ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.SetFillAmount(c.amount);
    UiDrawList list;

    CanvasSystem::BuildDrawList(list);

    ASSERT_EQ(list.quads().size(), 1u);
    EXPECT_EQ(CornersOf(list.quads()[0]), c.corners);
    EXPECT_EQ(list.quads()[0].uv[0], c.uvTopLeft);
    EXPECT_EQ(list.quads()[0].uv[2], c.uvBottomRight);
}

INSTANTIATE_TEST_SUITE_P(Fills, FillTest, ::testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawListFrameTest, EveryFrameRefillsTheRenderersInterfaceList) {
    UseScreen({800, 600});
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeElement("Picture", canvas.transform(), {0, 0}, {10, 10})
                       .gameObject()
                       .AddComponent<Image>();

    Frame();
    EXPECT_EQ(Renderer::Current().uiDrawList().quads().size(), 1u);
    image.gameObject().SetActive(false);
    Frame();
    EXPECT_TRUE(Renderer::Current().uiDrawList().quads().empty());
}

}  // namespace
