// The combo texts: the pool, the message, the float-up animation and the combo sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/ComboText.h"
#include "core/ComboTextManager.h"
#include "core/GameBlockTestSupport.h"
#include "core/PointsGame.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/null/NullRenderer.h"
#include "platform/input/Screen.h"

namespace {

using blocktest::Frames;

// Checks the combo texts from outside: a test raises PointsGame::OnComboAchieved and then reads
// back the pool, the text's transform and colour, the clips played and, in one test, the quads of
// a drawn frame. The manager is created after the sound manager, and the recorded clips are
// cleared last, so Sounds() holds what the test itself caused. Time moves through Frames() at 60
// frames a second, so the animation is checked at frame counts: 50 frames are 0.83 s.
class ComboTextManagerTest : public audio_test::NullAudioTest {
protected:
    void SetUp() override {
        NullAudioTest::SetUp();
        Brisko::Sound::SoundManager::Init();
        manager = &ComboTextManager::CreateManager();
        null->ClearPlays();
    }
    // Scans the pool afresh and keeps its order, so a stored result does not follow later changes.
    // Calling front() on it needs at least one shown text.
    std::vector<ComboText*> Active() const {
        std::vector<ComboText*> active;
        for (const auto& item : ComboTextManager::pool()) {
            if (item->gameObject().activeSelf()) {
                active.push_back(item.Get());
            }
        }
        return active;
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& play : null->plays()) {
            names.push_back(play.clip);
        }
        return names;
    }
    ComboTextManager* manager = nullptr;
};

TEST_F(ComboTextManagerTest, StartsWithTenInactiveTextsUnderTheManager) {
    EXPECT_EQ(ComboTextManager::Instance(), manager);
    EXPECT_EQ(manager->gameObject().name(), "ComboTextManager");
    ASSERT_EQ(ComboTextManager::pool().size(), 10u);
    for (const auto& item : ComboTextManager::pool()) {
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_EQ(item->transform().parent(), &manager->transform());
        ASSERT_NE(item->text, nullptr);
        EXPECT_FLOAT_EQ(item->defaultScale, 1);
    }
}

TEST_F(ComboTextManagerTest, ComboShowsItsCountAndPlaysTheBuff) {
    // No frame runs between the event and the checks, so the text must be set up and the clip
    // started inside Raise itself.
    PointsGame::OnComboAchieved.Raise(3);
    auto active = Active();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0], ComboTextManager::pool().front().Get()) << "the first free text";
    EXPECT_EQ(active[0]->text->text, "3 x Combo!");
    EXPECT_EQ(active[0]->transform().localPosition(), Vector3(0, 0, 1));
    // Growth starts from nothing: the scale stays zero until frames run.
    EXPECT_EQ(active[0]->transform().localScale(), Vector3(0));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Magic RPG Game Buff 3"}));
}

TEST_F(ComboTextManagerTest, TextRisesGrowsFadesAndReturnsToThePool) {
    PointsGame::OnComboAchieved.Raise(12);
    ComboText* item = Active().front();
    EXPECT_EQ(item->text->text, "12 x Combo!");
    Frames(50);  // past the 0.75 s growth
    EXPECT_FLOAT_EQ(item->transform().localScale().x, 1);
    EXPECT_GT(item->transform().localPosition().y, 0);
    // The fade starts at 0.25 s, before the growth has ended, so at 0.83 s the colour has already
    // changed while the scale is full.
    EXPECT_LT(item->text->color.a, 1);
    EXPECT_LT(item->text->color.r, 1);
    EXPECT_TRUE(item->gameObject().activeSelf());
    Frames(50);  // 1.67 s: the fade, begun at 0.25 s, still runs
    EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_NEAR(item->transform().localPosition().y, 7, 1e-4) << "the rise took 1.5 s";
    // The text was still shown at 1.67 s and is gone by 1.77 s, so a fade begun at 0.25 s lasts
    // about 1.5 s.
    Frames(6);  // 1.77 s: done
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_NEAR(item->transform().localPosition().y, 7, 1e-4);
    EXPECT_TRUE(Active().empty());
}

TEST_F(ComboTextManagerTest, PoolGrowsOnlyWhenEveryTextIsBusy) {
    // Counts 3 to 13 make eleven events with no frame between them, so no text can return in time
    // and the eleventh needs a new one beyond the ten.
    for (int n = 3; n < 14; ++n) {
        PointsGame::OnComboAchieved.Raise(n);
    }
    EXPECT_EQ(ComboTextManager::pool().size(), 11u);
    EXPECT_EQ(Active().size(), 11u);
    // 110 frames are 1.83 s, enough for all eleven to finish. The next combo then reuses one, and
    // the pool keeps its grown size.
    Frames(110);
    PointsGame::OnComboAchieved.Raise(3);
    EXPECT_EQ(ComboTextManager::pool().size(), 11u);
}

/// The window rectangle around a frame's interface quads: left, top, right, bottom.
Vector4 Bounds(const std::vector<UiQuad>& quads) {
    // The box starts inside out so that the first corner replaces all four sides. With no quads it
    // comes back inside out, so check the list first.
    Vector4 box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const UiQuad& q : quads) {
        for (const Vector2& c : q.corners) {
            box = {std::min(box.x, c.x), std::min(box.y, c.y), std::max(box.z, c.x),
                   std::max(box.w, c.y)};
        }
    }
    return box;
}

TEST_F(ComboTextManagerTest, TheDrawnFrameShowsTheTextRisingFromTheCentreOfTheView) {
    // The window size fixes the centre at (640, 360), which the position checks below rely on.
    auto renderer = std::make_shared<NullRenderer>(Vector2{1280, 720});
    Renderer::SetCurrent(renderer);
    Screen::Refresh();
    CanvasSystem::Install();
    Frames(1);
    renderer->RenderFrame();
    EXPECT_TRUE(renderer->lastFrame().uiQuads.empty()) << "nothing to show before a combo";

    PointsGame::OnComboAchieved.Raise(3);
    Frames(30);  // 0.5 s: most of its growth, a third of its rise
    renderer->RenderFrame();
    // Copied, because the next RenderFrame replaces the last frame and these quads are compared
    // with it later.
    std::vector<UiQuad> early = renderer->lastFrame().uiQuads;
    // "3 x Combo!" has eight glyphs, each drawn with an outline of eight copies beneath it.
    ASSERT_EQ(early.size(), 8u * 9u);
    // The outline copies lie beneath, so the last quad is the face of the last glyph.
    const UiQuad& glyph = early.back();
    EXPECT_GT(glyph.color.a, 0.5f);
    EXPECT_NEAR(early.front().color.b, 0x3C / 255.0f, 1e-3) << "the dark outline goes first";
    Vector4 box = Bounds(early);
    EXPECT_NEAR((box.x + box.z) / 2, 640, 4) << "centred over the block";
    EXPECT_LT(box.w, 360) << "already above the centre of the view";
    EXPECT_GT(box.w - box.y, 40) << "a readable size";

    Frames(42);  // 1.2 s: higher and fading to green
    renderer->RenderFrame();
    const std::vector<UiQuad>& late = renderer->lastFrame().uiQuads;
    ASSERT_EQ(late.size(), early.size());
    // Window y grows downwards, so a risen text has a smaller top edge.
    EXPECT_LT(Bounds(late).y, box.y - 60) << "risen";
    EXPECT_LT(late.back().color.a, glyph.color.a);
    EXPECT_LT(late.back().color.r, late.back().color.g);

    // 112 frames since the combo are 1.87 s, past the end of the fade.
    Frames(40);  // done: back in the pool
    renderer->RenderFrame();
    EXPECT_TRUE(renderer->lastFrame().uiQuads.empty());
}

TEST_F(ComboTextManagerTest, DisabledManagerIgnoresCombos) {
    manager->SetEnabled(false);
    PointsGame::OnComboAchieved.Raise(3);
    EXPECT_TRUE(Active().empty());
    EXPECT_TRUE(Sounds().empty());
}

}  // namespace
