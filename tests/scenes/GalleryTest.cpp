// The developer gallery: it builds cleanly from the generated content, offers a button per
// sound, plays the clip a button names, and keeps every button on screen at any window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/UiAutomation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/null/NullRenderer.h"
#include "platform/input/Screen.h"
#include "scenes/gallery/Gallery.h"
#include "scenes/gallery/GallerySoundButtons.h"
#include "scenes/gallery/GallerySounds.h"

namespace {

// Builds the developer gallery on a null renderer and a null audio backend, then checks its log,
// its buttons, the sounds they play and its layout. The fixture installs the audio backend and
// sets a window size, and each test builds the scene and runs a frame before it looks at anything.
// Clicks go through UI automation by button name, and their effect is read from the list of plays
// the backend records. Layout tests swap the renderer for one of another size, before the build or
// after it, and compare rectangles in window coordinates.
void UseScreen(Vector2 size) {
    Renderer::SetCurrent(std::make_shared<NullRenderer>(size, 96.0f));
    Screen::Refresh();
}

void Frame() {
    Engine::RunFrame(Engine::kHeadlessFrameSeconds);
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. It
        // stays valid while this backend remains installed.
        null = backend.get();
        AudioSystem::Install(std::move(backend));
        UseScreen({1280, 720});
    }

    Scene& Build() {
        Scene& scene = SceneManager::CreateScene("Gallery");
        BuildGalleryScene(scene);
        // One frame runs before the scene is handed back, so tests see the laid-out state. A test
        // that changes the window afterwards needs a frame of its own.
        Frame();
        return scene;
    }

    // The click is queued first and handled during the frame that follows, so its effects can be
    // checked on return. The result says whether the button accepted the click, not whether a
    // sound played; a refusal also reports its reason here.
    bool Click(const std::string& clip) {
        std::string error;
        bool queued = UiAutomation::Click(GallerySoundButtonName(clip), error);
        EXPECT_TRUE(queued) << error;
        Frame();
        return queued;
    }

    // The clip must have a button with a text below it, since both lookups are dereferenced
    // unchecked. The caption is read afresh on each call because the music button changes it.
    static std::string Caption(Scene& scene, const std::string& clip) {
        return scene.FindObject(GallerySoundButtonName(clip))->GetComponentInChildren<Text>()->text;
    }

    NullAudioBackend* null = nullptr;  // owned by the installed audio system
};

TEST_F(GalleryTest, BuildsFromTheGeneratedContentWithoutErrorsOrWarnings) {
    // Starts before the build so that messages logged during it are caught too. Comparing whole
    // lists makes a failure print the offending messages.
    ScopedLogCapture log;
    Build();
    Frame();

    EXPECT_EQ(log->Messages(LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log->Messages(LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(GalleryTest, TheSoundsAreTheEffectsThenTheButtonClickThenTheMusic) {
    std::vector<GallerySound> sounds = GallerySoundList();

    // Thirteen effects take places 0 to 12, the button click 13 and the music 14. The test that
    // clicks every effect relies on the music being last when it matches plays to sounds by index.
    ASSERT_EQ(sounds.size(), 15u);
    EXPECT_EQ(sounds[0].clip, "BlockError");
    EXPECT_EQ(sounds[12].clip, "Fantasy Notification 2");
    EXPECT_EQ(sounds[13].clip, "Button Click");
    EXPECT_FALSE(sounds[13].music);
    EXPECT_EQ(sounds[14].clip, "Puzzle Music");
    EXPECT_TRUE(sounds[14].music);
}

TEST_F(GalleryTest, EverySoundHasAnInteractableButtonNamedAfterIt) {
    Scene& scene = Build();
    std::vector<std::string> live = UiAutomation::InteractableNames();

    // As many live names as sounds, and each sound found among them below, means the gallery
    // offers no other interactable.
    EXPECT_EQ(live.size(), 15u);
    for (const GallerySound& sound : GallerySoundList()) {
        SCOPED_TRACE(sound.clip);
        // The name is spelled out instead of taken from GallerySoundButtonName, so this test pins
        // the format itself.
        GameObject* object = scene.FindObject("Sound " + sound.clip);
        ASSERT_NE(object, nullptr);
        EXPECT_NE(object->GetComponent<Button>(), nullptr);
        EXPECT_EQ(Caption(scene, sound.clip), sound.music ? sound.clip + " (loop)" : sound.clip);
        EXPECT_NE(std::find(live.begin(), live.end(), "Sound " + sound.clip), live.end());
    }
}

TEST_F(GalleryTest, ClickingAnEffectButtonPlaysThatClipOnceOnTheEffectsGroup) {
    Build();
    ASSERT_TRUE(Click("Hover"));

    ASSERT_EQ(null->plays().size(), 1u);
    EXPECT_EQ(null->plays()[0].clip, "Hover");
    EXPECT_TRUE(null->plays()[0].oneShot);
    EXPECT_FALSE(null->plays()[0].loop);
    EXPECT_EQ(null->plays()[0].group, "SFX");
    EXPECT_EQ(null->plays()[0].volume, 1.0f);
}

TEST_F(GalleryTest, EveryEffectButtonPlaysItsOwnClip) {
    Build();
    std::vector<GallerySound> sounds = GallerySoundList();
    for (const GallerySound& sound : sounds) {
        if (!sound.music) {
            ASSERT_TRUE(Click(sound.clip));
        }
    }

    // Skipping the music leaves 14 plays. They line up with the first 14 sounds because each click
    // is handled in its own frame, in list order.
    ASSERT_EQ(null->plays().size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(null->plays()[i].clip, sounds[i].clip);
    }
}

TEST_F(GalleryTest, TheMusicButtonStartsTheLoopAndASecondClickStopsIt) {
    Scene& scene = Build();
    GallerySounds* player = scene.FindObject("Gallery Sounds")->GetComponent<GallerySounds>();
    ASSERT_TRUE(Click("Puzzle Music"));

    ASSERT_EQ(null->plays().size(), 1u);
    EXPECT_EQ(null->plays()[0].clip, "Puzzle Music");
    EXPECT_TRUE(null->plays()[0].loop);
    EXPECT_FALSE(null->plays()[0].oneShot);
    EXPECT_EQ(null->plays()[0].group, "Music");
    EXPECT_EQ(null->plays()[0].volume, 0.7f);
    EXPECT_TRUE(player->IsMusicPlaying());
    EXPECT_EQ(Caption(scene, "Puzzle Music"), "Puzzle Music (stop)");

    // The same button now stops the loop. The play count must stay at one, as a restart would add
    // a second entry, and the caption goes back to offering the loop.
    ASSERT_TRUE(Click("Puzzle Music"));
    EXPECT_FALSE(player->IsMusicPlaying());
    EXPECT_EQ(null->plays().size(), 1u);
    EXPECT_EQ(Caption(scene, "Puzzle Music"), "Puzzle Music (loop)");
}

TEST_F(GalleryTest, TheAtlasFillsTheLeftOfA720pWindow) {
    Scene& scene = Build();
    RectTransform& atlas = RectTransform::Of(*scene.FindObject("Atlas"));
    Image* image = atlas.gameObject().GetComponent<Image>();

    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->texture->width(), 2048);
    // The atlas keeps a 4:3 shape, 648 by 486, and ends at x = 664, which leaves the space to its
    // right for the column.
    EXPECT_EQ(atlas.WindowRect(), (Rect{16, 56, 648, 486}));
}

TEST_F(GalleryTest, APortraitWindowStacksTheSoundsAndArtBelowTheAtlas) {
    // 340 x 720 is the portrait layout at half size.
    UseScreen({340, 720});
    Scene& scene = Build();

    // The landscape figures halved: (16, 56, 648, 486) becomes (8, 28, 324, 243). The atlas ends
    // at y = 271, so a column starting at 368 lies below it.
    EXPECT_EQ(RectTransform::Of(*scene.FindObject("Atlas")).WindowRect(), (Rect{8, 28, 324, 243}));
    EXPECT_EQ(RectTransform::Of(*scene.FindObject("Column")).WindowRect().x, 28.0f);
    EXPECT_EQ(RectTransform::Of(*scene.FindObject("Column")).WindowRect().y, 368.0f);
}

TEST_F(GalleryTest, TurningTheWindowToLandscapePutsTheColumnBesideTheAtlasAgain) {
    UseScreen({340, 720});
    Scene& scene = Build();
    // The window changes after the scene was built, so the layout has to be worked out again in
    // the next frame. The column's x of 696 then lies past the atlas's right edge at 664.
    UseScreen({1280, 720});
    Frame();

    EXPECT_EQ(RectTransform::Of(*scene.FindObject("Column")).WindowRect().x, 696.0f);
    EXPECT_EQ(RectTransform::Of(*scene.FindObject("Column")).WindowRect().y, 16.0f);
}

TEST_F(GalleryTest, EverySliceOfInterfaceArtIsShownAndTheSlicedOnesStretched) {
    Scene& scene = Build();
    GameObject* panel = scene.FindObject("Art panel");
    GameObject* coin = scene.FindObject("Art icon_coin");

    ASSERT_NE(panel, nullptr);
    ASSERT_NE(coin, nullptr);
    // The sliced panel is shown 136 wide, against 40 for the coin icon.
    EXPECT_EQ(RectTransform::Of(*panel).WindowRect().width, 136.0f);
    EXPECT_EQ(panel->GetComponent<Image>()->type, ImageType::Sliced);
    EXPECT_EQ(RectTransform::Of(*coin).WindowRect().width, 40.0f);
}

// Every button lies wholly inside the window, whatever its shape, so each can be clicked.
class GalleryShapeTest : public GalleryTest, public ::testing::WithParamInterface<Vector2> {};

TEST_P(GalleryShapeTest, EverySoundButtonIsInsideTheWindow) {
    // Replaces the size chosen in SetUp, and does so before the build so that the first layout
    // already uses the shape under test.
    UseScreen(GetParam());
    Scene& scene = Build();
    for (const GallerySound& sound : GallerySoundList()) {
        SCOPED_TRACE(sound.clip);
        Rect rect = RectTransform::Of(*scene.FindObject("Sound " + sound.clip)).WindowRect();
        // The limits are inclusive: a button that touches an edge of the window still counts as
        // inside.
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_GE(rect.y, 0.0f);
        EXPECT_LE(rect.x + rect.width, GetParam().x);
        EXPECT_LE(rect.y + rect.height, GetParam().y);
    }
}

// The shapes run from a 720 by 1280 portrait window through 4:3 and 16:10 to a very wide 2560 by
// 1080, so width and height each get a turn at being the tight side.
INSTANTIATE_TEST_SUITE_P(Shapes, GalleryShapeTest,
                         ::testing::Values(Vector2{1280, 720}, Vector2{800, 600},
                                           Vector2{2560, 1080}, Vector2{720, 1280},
                                           Vector2{1920, 1200}));

}  // namespace
