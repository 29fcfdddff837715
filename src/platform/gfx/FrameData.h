#pragma once
// One frame as the backends receive it: camera passes of batched instances, then the interface.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/UiDrawList.h"

/// One drawn copy of a mesh.
struct DrawInstance {
    Matrix4 model{1.0f};
    /// The texture rectangle mapped onto the mesh: u, v, width, height (top-left origin).
    Vector4 uvRect{0, 0, 1, 1};
    Color tint;
};

/// The mesh a batch draws: the unit cube or a unit quad in the x-y plane (-0.5..0.5).
enum class DrawMesh { Cube, Quad };

/// Instances of one mesh and one material, drawn by a single call.
struct DrawBatch {
    DrawMesh mesh = DrawMesh::Cube;
    std::shared_ptr<Material> material;  // never null
    /// The picture drawn: the material's texture, or a sprite's (null: plain colour).
    std::shared_ptr<Texture> texture;
    /// Blended pictures (sprites, particles) test depth but do not write it.
    bool depthWrite = true;
    /// Some instance or the material is not fully opaque: see-through texels must not hide
    /// what lies behind.
    bool translucent = false;
    size_t firstInstance = 0;
    size_t instanceCount = 0;
};

/// Everything one camera draws, in order.
struct CameraPass {
    Matrix4 viewProjection{1.0f};
    Camera::ClearFlags clearFlags = Camera::ClearFlags::SolidColor;
    Color backgroundColor;
    size_t firstBatch = 0;
    size_t batchCount = 0;
};

/// Consecutive interface quads that share a texture, a greyscale flag and a clip rectangle.
struct UiBatch {
    std::shared_ptr<Texture> texture;  // null: plain colour
    bool greyscale = false;
    Vector4 clip{0, 0, -1, -1};
    size_t firstQuad = 0;
    size_t quadCount = 0;
};

/// Counts of what a frame drew; both backends report the same numbers for the same scene.
struct FrameStats {
    int drawCalls = 0;
    int cameraPasses = 0;
    int cubes = 0;
    int sprites = 0;
    int particles = 0;
    int uiQuads = 0;
    /// One entry per batch in drawing order: the material's name and its instance count.
    struct Batch {
        std::string material;
        DrawMesh mesh;
        int instances;
    };
    std::vector<Batch> batches;
};

/// A gathered frame. Reused from frame to frame to keep its storage.
struct FrameData {
    Vector2 screenSize{0, 0};
    /// Cleared to this when no camera draws.
    Color emptyColor = Color::Black();
    std::vector<CameraPass> passes;
    std::vector<DrawBatch> batches;
    std::vector<DrawInstance> instances;
    std::vector<UiQuad> uiQuads;
    std::vector<UiBatch> uiBatches;
    FrameStats stats;
    /// Entries of `stats.batches` beyond the current frame's count, with their names' room:
    /// a batch that comes and goes (a selected cube's frame) then allocates nothing.
    std::vector<FrameStats::Batch> spareBatchStats;

    /// A hash of everything that affects the picture; equal hashes: nothing visible changed.
    uint64_t ContentHash() const;
};
