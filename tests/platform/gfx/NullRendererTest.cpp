/*
 * Checks what a frame would draw, without a window: the null renderer records the batches, counts
 * and draw calls that a test then reads. The fixture installs the renderer, hooks its RenderFrame
 * into the engine's render phase and adds a camera, so a test builds a scene, calls
 * Engine::RunFrame and inspects the result. recordedFrame gives the counts and batch summaries,
 * lastFrame the full data with textures and meshes. The two tests outside the fixture cover which
 * renderer is current and how a screenshot is refused.
 */
#include "platform/gfx/null/NullRenderer.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SpriteRenderer.h"

namespace {

class NullRendererTest : public testing::Test {
protected:
    void SetUp() override {
        renderer = std::make_shared<NullRenderer>(Vector2(800, 600));
        Renderer::SetCurrent(renderer);
        // Without this hook RunFrame would not call RenderFrame for these tests and there would be
        // nothing to read. The hook looks up the current renderer each time it runs, so it needs
        // no captured pointer.
        Engine::AddFrameHook(FramePhase::Render, [] { Renderer::Current().RenderFrame(); });
        GameObject::Create("Camera").AddComponent<Camera>();
    }

    // Cubes under one parent, the i-th drawn with materials[i % materials.size()].
    void AddCubes(int count, const std::vector<std::shared_ptr<Material>>& materials) {
        Transform& parent = GameObject::Create("Cubes").transform();
        for (int i = 0; i < count; ++i) {
            auto& cube = GameObject::Create("Cube", &parent).AddComponent<CubeRenderer>();
            // The list repeats along the cubes, so its proportions set the share of each material.
            // It must not be empty, as the index is taken modulo its size.
            cube.material = materials[static_cast<size_t>(i) % materials.size()];
        }
    }

    // The same object as the current renderer, kept under its own type so that tests can reach
    // what it recorded.
    std::shared_ptr<NullRenderer> renderer;
};

TEST_F(NullRendererTest, AThousandCubesOfOneMaterialAreOneDrawCall) {
    auto atlas = std::make_shared<Material>("Atlas");
    AddCubes(1000, {atlas});
    Engine::RunFrame(1.0 / 60);
    const FrameStats& stats = renderer->recordedFrame();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.cubes, 1000);
    ASSERT_EQ(stats.batches.size(), 1u);
    EXPECT_EQ(stats.batches[0].material, "Atlas");
    EXPECT_EQ(stats.batches[0].instances, 1000);
}

TEST_F(NullRendererTest, TwoMaterialsAreTwoDrawCalls) {
    auto atlas = std::make_shared<Material>("Atlas");
    auto hidden = std::make_shared<Material>("Hidden");
    // One entry in four is the first material: 1000 / 4 = 250 cubes use it and 750 use the other.
    // The two alternate in the scene yet still come out as two batches, so cubes are grouped by
    // material and not only when they are neighbours.
    AddCubes(1000, {atlas, hidden, hidden, hidden});
    Engine::RunFrame(1.0 / 60);
    const FrameStats& stats = renderer->recordedFrame();
    EXPECT_EQ(stats.drawCalls, 2);
    ASSERT_EQ(stats.batches.size(), 2u);
    EXPECT_EQ(stats.batches[0].material, "Atlas");
    EXPECT_EQ(stats.batches[0].instances, 250);
    EXPECT_EQ(stats.batches[1].material, "Hidden");
    EXPECT_EQ(stats.batches[1].instances, 750);
}

TEST_F(NullRendererTest, EqualButSeparateMaterialsAreSeparateCalls) {
    // The two materials share a name but are different objects. Batching goes by the object, so
    // merging by name would wrongly give one call.
    AddCubes(10, {std::make_shared<Material>("A"), std::make_shared<Material>("A")});
    Engine::RunFrame(1.0 / 60);
    EXPECT_EQ(renderer->recordedFrame().drawCalls, 2);
}

TEST_F(NullRendererTest, InactiveDisabledAndCulledCubesAreNotDrawn) {
    auto material = std::make_shared<Material>("M");
    AddCubes(4, {material});
    // The handles are needed because AddCubes returns none. Which cube comes first does not
    // matter, since the four are alike.
    auto cubes = SceneManager::FindObjectsOfType<CubeRenderer>();
    ASSERT_EQ(cubes.size(), 4u);
    cubes[0]->gameObject().SetActive(false);
    cubes[1]->SetEnabled(false);
    cubes[2]->layer = 5;
    // The mask clears bit 5 only, so the camera skips the cube on layer 5 and still sees the
    // others. Each of the three cubes is hidden in a different way, which leaves 4 - 3 = 1.
    Camera::main()->cullingMask = ~(1u << 5);
    Engine::RunFrame(1.0 / 60);
    EXPECT_EQ(renderer->recordedFrame().cubes, 1);

    // The third cube stays on the culled layer, so the count rises to 3 and not to 4.
    cubes[0]->gameObject().SetActive(true);
    cubes[1]->SetEnabled(true);
    Engine::RunFrame(1.0 / 60);
    EXPECT_EQ(renderer->recordedFrame().cubes, 3);
}

TEST_F(NullRendererTest, ACubeWithoutMaterialUsesTheDefault) {
    GameObject::Create("Bare").AddComponent<CubeRenderer>();
    Engine::RunFrame(1.0 / 60);
    const FrameStats& stats = renderer->recordedFrame();
    ASSERT_EQ(stats.batches.size(), 1u);
    // The cube's material was never set, yet it is still drawn, in a batch under the default
    // material's name.
    EXPECT_EQ(stats.batches[0].material, "Default Cube");
}

TEST_F(NullRendererTest, NothingIsDrawnWithoutACamera) {
    AddCubes(3, {std::make_shared<Material>("M")});
    // The camera is the one from SetUp. Once its object is inactive no camera pass runs, so the
    // three cubes cost no draw call.
    Camera::main()->gameObject().SetActive(false);
    Engine::RunFrame(1.0 / 60);
    const FrameStats& stats = renderer->recordedFrame();
    EXPECT_EQ(stats.cameraPasses, 0);
    EXPECT_EQ(stats.drawCalls, 0);
}

TEST_F(NullRendererTest, SpritesBatchByTextureInSortingOrder) {
    auto red = Sprite::FromTexture(std::make_shared<Texture>(4, 4, "red"));
    auto blue = Sprite::FromTexture(std::make_shared<Texture>(4, 4, "blue"));
    // Sorting orders 0, 0, 1, 2 with textures red, red, blue, red: three batches of 2, 1, 1.
    struct Entry {
        std::shared_ptr<Sprite> sprite;
        int order;
    };
    // The sprites are added out of order on purpose. After sorting, the red one of order 2 follows
    // the blue one, so it cannot join the first red batch without being drawn below blue.
    for (const Entry& e : {Entry{red, 2}, Entry{red, 0}, Entry{blue, 1}, Entry{red, 0}}) {
        auto& sprite = GameObject::Create("Sprite").AddComponent<SpriteRenderer>();
        sprite.sprite = e.sprite;
        sprite.sortingOrder = e.order;
    }
    Engine::RunFrame(1.0 / 60);
    const FrameStats& stats = renderer->recordedFrame();
    EXPECT_EQ(stats.sprites, 4);
    ASSERT_EQ(stats.batches.size(), 3u);
    EXPECT_EQ(stats.batches[0].instances, 2);
    EXPECT_EQ(stats.batches[1].instances, 1);
    EXPECT_EQ(stats.batches[2].instances, 1);
    EXPECT_EQ(renderer->lastFrame().batches[1].texture, blue->texture);
}

TEST_F(NullRendererTest, BackdropSpritesComeBeforeTheCubesAndOtherSpritesAfter) {
    auto sky = Sprite::FromTexture(std::make_shared<Texture>(4, 4, "sky"));
    auto ship = Sprite::FromTexture(std::make_shared<Texture>(4, 4, "ship"));
    auto& front = GameObject::Create("Ship").AddComponent<SpriteRenderer>();
    front.sprite = ship;
    // A negative order alone does not put a sprite behind the cubes; only the backdrop order does.
    // The ship is created first and the sky last, so creation order cannot explain the result.
    front.sortingOrder = -10;
    AddCubes(3, {std::make_shared<Material>("Cube Material")});
    auto& back = GameObject::Create("Sky").AddComponent<SpriteRenderer>();
    back.sprite = sky;
    back.sortingOrder = SpriteRenderer::kBackdropOrder;
    Engine::RunFrame(1.0 / 60);
    const FrameData& frame = renderer->lastFrame();
    ASSERT_EQ(frame.batches.size(), 3u);
    EXPECT_EQ(frame.batches[0].texture, sky->texture);
    EXPECT_EQ(frame.batches[1].mesh, DrawMesh::Cube);
    EXPECT_EQ(frame.batches[2].texture, ship->texture);
}

TEST_F(NullRendererTest, ParticlesAreOneCallPerSystem) {
    auto& system = GameObject::Create("Burst").AddComponent<ParticleSystem>();
    // The burst happens in Play, so the 200 pieces exist before the frame is drawn. They are
    // instances of a single call.
    system.burstCount = 200;
    system.Play();
    Engine::RunFrame(1.0 / 60);
    const FrameStats& stats = renderer->recordedFrame();
    EXPECT_EQ(stats.particles, 200);
    EXPECT_EQ(stats.drawCalls, 1);
}

TEST_F(NullRendererTest, InterfaceQuadsBatchWhileTextureAndClipStayTheSame) {
    auto glyphs = std::make_shared<Texture>(8, 8, "glyphs");
    UiQuad plain;
    UiQuad text;
    text.texture = glyphs;
    UiQuad clipped = text;
    clipped.clip = {0, 0, 10, 10};
    UiDrawList& ui = renderer->uiDrawList();
    // The seven quads form runs of 2, 3, 1 and 1. The clipped quad has the texture of the run
    // before it but another clip, so it starts a batch. The last plain quad does not rejoin the
    // first two, because quads keep the order they were added in; it begins at index 2 + 3 + 1 =
    // 6.
    for (const UiQuad& quad : {plain, plain, text, text, text, clipped, plain}) {
        ui.Add(quad);
    }
    Engine::RunFrame(1.0 / 60);
    const FrameData& frame = renderer->lastFrame();
    EXPECT_EQ(frame.stats.uiQuads, 7);
    ASSERT_EQ(frame.uiBatches.size(), 4u);
    EXPECT_EQ(frame.uiBatches[0].quadCount, 2u);
    EXPECT_EQ(frame.uiBatches[1].quadCount, 3u);
    EXPECT_EQ(frame.uiBatches[2].quadCount, 1u);
    EXPECT_EQ(frame.uiBatches[3].firstQuad, 6u);
    EXPECT_EQ(frame.stats.drawCalls, 4);
}

TEST_F(NullRendererTest, ContentHashChangesOnlyWhenThePictureDoes) {
    auto& cube = GameObject::Create("Cube").AddComponent<CubeRenderer>();
    cube.material = std::make_shared<Material>("M", std::make_shared<Texture>(2, 2));
    Engine::RunFrame(1.0 / 60);
    uint64_t first = renderer->lastFrame().ContentHash();
    // A second frame of an unchanged scene must hash the same, so nothing that differs from frame
    // to frame, such as the time, may enter the hash.
    Engine::RunFrame(1.0 / 60);
    EXPECT_EQ(renderer->lastFrame().ContentHash(), first);
    // The texture object stays the same and only its pixels change, so a hash of object identity
    // alone would miss this.
    cube.material->mainTexture->SetPixel(0, 0, Color::Red());
    Engine::RunFrame(1.0 / 60);
    uint64_t repainted = renderer->lastFrame().ContentHash();
    EXPECT_NE(repainted, first);
    cube.transform().SetLocalPosition({0, 1, 0});
    Engine::RunFrame(1.0 / 60);
    EXPECT_NE(renderer->lastFrame().ContentHash(), repainted);
}

TEST(RendererCurrentTest, IsANullRendererUntilSetAndAfterAReset) {
    EXPECT_STREQ(Renderer::Current().backendName(), "null");
    EXPECT_EQ(Renderer::Current().screenSize(), Vector2(1280, 720));
    EXPECT_EQ(Renderer::Current().dpi(), 96);
    auto custom = std::make_shared<NullRenderer>(Vector2(320, 240));
    Renderer::SetCurrent(custom);
    EXPECT_EQ(&Renderer::Current(), custom.get());
    // The test still holds the custom renderer here, so its address cannot be reused and the
    // comparison below is reliable.
    Engine::ResetAll();
    EXPECT_NE(&Renderer::Current(), custom.get());
    // Setting null does not leave the program without a renderer: Current still returns a null
    // renderer.
    Renderer::SetCurrent(nullptr);
    EXPECT_STREQ(Renderer::Current().backendName(), "null");
}

TEST(RendererCurrentTest, TheNullRendererRefusesScreenshots) {
    // The capture must exist before the call, or the message would be logged before anything
    // collects it.
    ScopedLogCapture log;
    EXPECT_FALSE(Renderer::Current().Screenshot("shot.png"));
    EXPECT_TRUE(log->Contains(
        "Cannot write the screenshot \"shot.png\": there is no window (headless runs draw "
        "nothing)"));
}

}  // namespace
