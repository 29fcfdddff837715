#pragma once
// The pool of bursts that show removed cubes breaking apart.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Cube;
class DisintegrateParticle;
class Texture;
struct Prefab;

/// One per game scene. Bursts are pooled and each keeps one small tile texture, so a removal
/// allocates nothing once the pool is warm.
class CubeParticlesManager final : public Component {
public:
    /// The record of the manager's settings.
    static constexpr const char* kRecordName = "CubeParticlesManager";
    /// Bursts made when the manager is created.
    static constexpr int kInitialPoolSize = 20;
    /// The live manager, set when it is created.
    static inline Ref<CubeParticlesManager> Instance;

    int tileSize = 128;
    int tileRowCount = 16;
    int atlasSize = 2048;
    /// The template of one burst.
    std::shared_ptr<const Prefab> particleTemplate;
    /// The design atlas the bursts copy their tile from.
    std::shared_ptr<Texture> atlasTexture;

    /// Bursts `cube` at its world position in pieces of its own tile.
    static void Disintegrate(const Cube& cube);
    /// The atlas rectangle of tile `tileNumber`: x, y (rows counted from the bottom), w, h.
    static Vector4 TileRect(int tileNumber);
    /// The colours of tile `tileNumber` of the atlas, row by row from its top.
    static std::vector<Color> GetPixels(int tileNumber);
    /// Every burst made so far.
    static const std::vector<Ref<DisintegrateParticle>>& pool();

protected:
    /// Becomes `Instance`, reads its settings and fills the pool.
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    DisintegrateParticle& MakeBurst();
};
