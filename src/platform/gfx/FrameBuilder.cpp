/*
 * Turns the live scene into one flat FrameData: for each camera in depth order it appends
 * instances and the batches that index them, then copies the interface quads. The gather helpers
 * share the frame's arrays, so a batch is a range of instances and a pass is a range of batches,
 * each added without a gap. Work lists live in a single static Scratch that is cleared before each
 * use, so two builds must not overlap. The per-batch statistics are written last, from the
 * finished batches.
 */
#include "platform/gfx/FrameBuilder.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Transform.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SpriteRenderer.h"

namespace {

// The layer is held to 0..31 because shifting a 32-bit value by 32 or more is undefined: layer 40
// counts as 31, and layer 3 tests the mask's bit of value 8.
bool Shows(const Camera& camera, const Drawable& drawable) {
    int layer = std::clamp(drawable.layer, 0, 31);
    return (camera.cullingMask & (1u << layer)) != 0;
}

// Per-material instance lists, kept between frames so a steady scene allocates nothing.
struct Scratch {
    // The materials' addresses by slot: a block has a handful of materials, so a walk of
    // this list beats a map, whose nodes would be allocated again every frame.
    std::vector<const Material*> slotOf;
    // These lists run parallel to slotOf, slot i describing one material. The outer instances list
    // may be longer: its spare lists stay from busier passes to keep their memory.
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::vector<DrawInstance>> instances;
    std::vector<bool> translucent;
    std::vector<const SpriteRenderer*> sprites;
};

Scratch& State() {
    static Scratch scratch;
    return scratch;
}

// The count runs from firstInstance to the end of the frame's array, so the instances must be
// appended before the call. GatherSprites calls it ahead of them instead, gets a count of 0 and
// fills it in when the run ends.
void AddBatch(FrameData& frame, CameraPass& pass, DrawMesh mesh,
              const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture,
              bool depthWrite, size_t firstInstance) {
    DrawBatch batch;
    batch.mesh = mesh;
    batch.material = material;
    batch.texture = texture;
    batch.depthWrite = depthWrite;
    batch.firstInstance = firstInstance;
    batch.instanceCount = frame.instances.size() - firstInstance;
    frame.batches.push_back(std::move(batch));
    ++pass.batchCount;
}

// Sorts the visible cubes into one list per material, then writes each list out as a batch. A cube
// seen by two cameras is gathered, and counted in the statistics, once for each.
void GatherCubes(const Camera& camera, FrameData& frame, CameraPass& pass) {
    auto& s = State();
    s.slotOf.clear();
    s.materials.clear();
    for (auto& list : s.instances) {
        list.clear();
    }
    s.translucent.clear();
    size_t lastSlot = 0;
    for (Drawable* drawable : Drawable::All(Drawable::Kind::Cube)) {
        if (!Shows(camera, *drawable)) {
            continue;
        }
        const auto* cube = static_cast<const CubeRenderer*>(drawable);
        const std::shared_ptr<Material>& material =
            cube->material != nullptr ? cube->material : FrameBuilder::DefaultCubeMaterial();
        // Neighbouring cubes mostly share a material: the last slot is tried first.
        size_t slot =
            lastSlot < s.slotOf.size() && s.slotOf[lastSlot] == material.get()
                ? lastSlot
                : static_cast<size_t>(std::find(s.slotOf.begin(), s.slotOf.end(), material.get()) -
                                      s.slotOf.begin());
        // The search ended past the last slot, so this material is new. An instance list is added
        // only when earlier passes left none to reuse.
        if (slot == s.slotOf.size()) {
            s.slotOf.push_back(material.get());
            s.materials.push_back(material);
            s.translucent.push_back(material->color.a < 1);
            if (s.instances.size() < s.materials.size()) {
                s.instances.emplace_back();
            }
        }
        lastSlot = slot;
        s.instances[slot].push_back(
            {cube->transform().localToWorldMatrix(), cube->uvRect, cube->color});
        // One see-through cube turns its whole batch, solid cubes included, to the farthest-first
        // order, since a batch is sorted as one list.
        if (cube->color.a < 1) {
            s.translucent[slot] = true;
        }
        ++frame.stats.cubes;
    }
    // Nearest first for solid cubes, so the depth test rejects hidden faces before they are
    // shaded (it matters on software drivers); farthest first for see-through ones, so they
    // blend over what lies behind them.
    Vector3 eye = camera.transform().position();
    Vector3 forward = camera.transform().forward();
    for (size_t i = 0; i < s.materials.size(); ++i) {
        // Column 3 of the model matrix is the cube's position. Depth is measured along the view
        // direction, not as a straight distance: an eye at z = -10 looking along +z gives a cube
        // at z = 2 a depth of 12.
        auto depth = [&](const DrawInstance& d) {
            return glm::dot(Vector3(d.model[3]) - eye, forward);
        };
        bool backToFront = s.translucent[i];
        std::sort(s.instances[i].begin(), s.instances[i].end(),
                  [&](const DrawInstance& a, const DrawInstance& b) {
                      return backToFront ? depth(a) > depth(b) : depth(a) < depth(b);
                  });
        size_t first = frame.instances.size();
        frame.instances.insert(frame.instances.end(), s.instances[i].begin(), s.instances[i].end());
        AddBatch(frame, pass, DrawMesh::Cube, s.materials[i], s.materials[i]->mainTexture, true,
                 first);
        frame.batches.back().translucent = s.translucent[i];
    }
    // The frame holds the materials now; the scratch must not keep them alive.
    s.materials.clear();
}

// Converts the sprite's pixel rectangle to fractions of the texture: x 64 and width 32 in a
// texture 256 wide become 0.25 and 0.125. Without a texture the whole range is returned.
Vector4 SpriteUv(const Sprite& sprite) {
    if (sprite.texture == nullptr) {
        return {0, 0, 1, 1};
    }
    float w = static_cast<float>(sprite.texture->width());
    float h = static_cast<float>(sprite.texture->height());
    return {sprite.rect.x / w, sprite.rect.y / h, sprite.rect.z / w, sprite.rect.w / h};
}

/// The camera's backdrop sprites, or all its other sprites.
void GatherSprites(const Camera& camera, FrameData& frame, CameraPass& pass, bool backdrops) {
    auto& sprites = State().sprites;
    sprites.clear();
    for (Drawable* drawable : Drawable::All(Drawable::Kind::Sprite)) {
        const auto* renderer = static_cast<const SpriteRenderer*>(drawable);
        const bool backdrop = renderer->sortingOrder <= SpriteRenderer::kBackdropOrder;
        if (Shows(camera, *drawable) && renderer->sprite != nullptr && backdrop == backdrops) {
            sprites.push_back(renderer);
        }
    }
    // Equal orders need the second key: std::sort is not stable and the drawable list is
    // reshuffled as members leave, so overlapping sprites could otherwise swap places between
    // frames.
    std::sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->enableSequence() < b->enableSequence();
    });
    const Material* batchMaterial = nullptr;
    const Texture* batchTexture = nullptr;
    size_t first = 0;
    bool open = false;
    // A batch grows while material and texture stay the same. Only neighbours are merged, because
    // joining across a different sprite would change what covers what: textures A, A, B, A make
    // three batches.
    for (const SpriteRenderer* renderer : sprites) {
        const std::shared_ptr<Material>& material = renderer->material != nullptr
                                                        ? renderer->material
                                                        : FrameBuilder::DefaultSpriteMaterial();
        const std::shared_ptr<Texture>& texture = renderer->sprite->texture;
        if (!open || material.get() != batchMaterial || texture.get() != batchTexture) {
            if (open) {
                frame.batches.back().instanceCount = frame.instances.size() - first;
            }
            first = frame.instances.size();
            AddBatch(frame, pass, DrawMesh::Quad, material, texture, false, first);
            batchMaterial = material.get();
            batchTexture = texture.get();
            open = true;
        }
        frame.instances.push_back(
            {renderer->transform().localToWorldMatrix() * renderer->LocalQuadMatrix(),
             SpriteUv(*renderer->sprite), renderer->color});
        ++frame.stats.sprites;
    }
    // The last run has no successor to close it. With no sprites nothing was opened, and back()
    // would touch another gatherer's batch or an empty list.
    if (open) {
        frame.batches.back().instanceCount = frame.instances.size() - first;
    }
}

void GatherParticles(const Camera& camera, FrameData& frame, CameraPass& pass) {
    // Pieces face the camera: they take its rotation, then spin about the view axis.
    Matrix4 facing = glm::mat4_cast(camera.transform().rotation());
    for (Drawable* drawable : Drawable::All(Drawable::Kind::Particles)) {
        const auto* system = static_cast<const ParticleSystem*>(drawable);
        if (!Shows(camera, *drawable) || system->particleCount() == 0) {
            continue;
        }
        const std::shared_ptr<Material>& material =
            system->material != nullptr ? system->material : FrameBuilder::DefaultSpriteMaterial();
        size_t first = frame.instances.size();
        for (const auto& p : system->particles()) {
            // Read from right to left: the quad is scaled, spun in its own plane, turned to the
            // camera and only then moved into place. Translating earlier would swing the piece
            // around the world origin.
            Matrix4 model = glm::translate(Matrix4(1.0f), p.position) * facing *
                            glm::rotate(Matrix4(1.0f), glm::radians(p.rotation), Vector3(0, 0, 1)) *
                            glm::scale(Matrix4(1.0f), Vector3(p.size, p.size, p.size));
            frame.instances.push_back({model, p.uvRect, p.color});
        }
        frame.stats.particles += system->particleCount();
        AddBatch(frame, pass, DrawMesh::Quad, material, material->mainTexture, false, first);
    }
}

// Cuts the quads into runs without reordering them, since later quads may cover earlier ones. When
// quad i differs from the last batch it opens a new one, starting at index i with a count of 1.
void GatherInterface(FrameData& frame, const UiDrawList& ui) {
    frame.uiQuads = ui.quads();
    for (size_t i = 0; i < frame.uiQuads.size(); ++i) {
        const UiQuad& quad = frame.uiQuads[i];
        bool same = false;
        if (!frame.uiBatches.empty()) {
            const UiBatch& last = frame.uiBatches.back();
            same = last.texture == quad.texture && last.greyscale == quad.greyscale &&
                   last.clip == quad.clip;
        }
        if (same) {
            ++frame.uiBatches.back().quadCount;
        } else {
            frame.uiBatches.push_back({quad.texture, quad.greyscale, quad.clip, i, 1});
        }
    }
    frame.stats.uiQuads = static_cast<int>(frame.uiQuads.size());
}

}  // namespace

void FrameBuilder::Build(FrameData& frame, const Vector2& screenSize, const UiDrawList& ui) {
    frame.screenSize = screenSize;
    frame.passes.clear();
    frame.batches.clear();
    frame.instances.clear();
    frame.uiQuads.clear();
    frame.uiBatches.clear();
    // The batch list keeps its entries, and their names their room, from frame to frame.
    std::vector<FrameStats::Batch> batchStats = std::move(frame.stats.batches);
    frame.stats = FrameStats{};
    for (const Camera* camera : Camera::InDepthOrder()) {
        CameraPass pass;
        pass.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        pass.clearFlags = camera->clearFlags;
        pass.backgroundColor = camera->backgroundColor;
        pass.firstBatch = frame.batches.size();
        // Backdrops first, behind everything; then solid cubes, so the blended pictures after
        // them are tested against their depth.
        GatherSprites(*camera, frame, pass, true);
        GatherCubes(*camera, frame, pass);
        GatherSprites(*camera, frame, pass, false);
        GatherParticles(*camera, frame, pass);
        frame.passes.push_back(pass);
    }
    GatherInterface(frame, ui);
    // Fits the entry list to this frame's batch count by trading with the spares: going from 5
    // batches to 3 parks two entries, and a later frame with 4 takes one back.
    while (batchStats.size() > frame.batches.size()) {
        frame.spareBatchStats.push_back(std::move(batchStats.back()));
        batchStats.pop_back();
    }
    while (batchStats.size() < frame.batches.size()) {
        if (frame.spareBatchStats.empty()) {
            batchStats.emplace_back();
        } else {
            batchStats.push_back(std::move(frame.spareBatchStats.back()));
            frame.spareBatchStats.pop_back();
        }
    }
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        const DrawBatch& batch = frame.batches[i];
        // The material can be read without a check because the gatherers fall back to the
        // defaults. Assigning into the old string reuses its room when the name fits.
        batchStats[i].material.assign(batch.material->name());
        batchStats[i].mesh = batch.mesh;
        batchStats[i].instances = static_cast<int>(batch.instanceCount);
    }
    frame.stats.batches = std::move(batchStats);
    frame.stats.cameraPasses = static_cast<int>(frame.passes.size());
    frame.stats.drawCalls =
        static_cast<int>(frame.batches.size()) + static_cast<int>(frame.uiBatches.size());
}

const std::shared_ptr<Material>& FrameBuilder::DefaultCubeMaterial() {
    // Built once on first use and returned by reference, so all cubes without a material compare
    // equal by address and land in the same batch.
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Default Cube");
    return material;
}

const std::shared_ptr<Material>& FrameBuilder::DefaultSpriteMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Default Sprite");
        m->lit = false;
        return m;
    }();
    return material;
}
