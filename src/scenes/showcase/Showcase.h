#pragma once
// The developer showcase: a block of a thousand textured cubes and particle bursts, for looking
// at the renderer and measuring it.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gfx/Texture.h"

class Scene;
class ParticleSystem;

/// Grid of the showcase's design atlas.
inline constexpr int kShowcaseAtlasColumns = 8;
inline constexpr int kShowcaseAtlasRows = 8;
inline constexpr int kShowcaseTileSize = 64;
/// Cubes along each edge of the block.
inline constexpr int kShowcaseBlockEdge = 10;

/// Builds the showcase into `scene`: "Main Camera" (perspective), "Cubes" (10 x 10 x 10 cubes
/// sharing one atlas material, one design tile each) and "Bursts" (a ShowcaseBursts).
void BuildShowcaseScene(Scene& scene);

/// A design atlas drawn in code: `columns` x `rows` tiles of `tileSize` pixels, each a coloured
/// background with a bordered shape, no two alike.
std::shared_ptr<Texture> MakeShowcaseAtlas(int columns, int rows, int tileSize);

/// Breaks pictures into particle bursts: each burst copies one atlas tile into its own small
/// texture and plays; bursts are pooled and reused once they have died out.
class ShowcaseBursts final : public Component {
public:
    std::shared_ptr<Texture> atlas;
    int columns = kShowcaseAtlasColumns;
    int rows = kShowcaseAtlasRows;

    /// Bursts tile `tile` of the atlas into `pieces` pieces at a world point.
    void Burst(const Vector3& position, int tile, int pieces = 200);
    /// Live pieces over every burst.
    int liveParticles() const;
    /// Bursts made so far (live or free).
    int poolSize() const { return static_cast<int>(_pool.size()); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    ParticleSystem& FreeBurst();
    std::vector<Ref<ParticleSystem>> _pool;
};
