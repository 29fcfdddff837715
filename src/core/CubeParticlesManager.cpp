// Reading the burst settings, lending bursts and copying design tiles into them.

#include "core/CubeParticlesManager.h"

#include <algorithm>

#include "core/Cube.h"
#include "core/DisintegrateParticle.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/RecordReader.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SpriteList.h"
#include "platform/gfx/Texture.h"

namespace {

// A static inside the function is built on first use, so the pool is ready even for code that runs
// during static initialisation. The references it holds are shared by Awake, MakeBurst and
// Disintegrate.
std::vector<Ref<DisintegrateParticle>>& Pool() {
    static std::vector<Ref<DisintegrateParticle>> pool;
    return pool;
}
ClassStateReset resetPool{[] { Pool().clear(); }};

// A missing field or one without exactly two numbers gives the fallback, so a record need list
// only the ranges it changes.
Vector2 ReadRange(RecordReader& r, std::string_view field, Vector2 fallback) {
    if (!r.Has(field)) {
        return fallback;
    }
    auto values = r.ReadFloats(field, 2);
    return values.size() == 2 ? Vector2(values[0], values[1]) : fallback;
}

// The tunable part of a burst's particle system.
struct BurstSettings {
    float duration = 1;
    // Equals columns times rows, 4 * 4, so there is one piece for each part of the tile. Change
    // the three together.
    int burstCount = 16;
    int pieceColumns = 4;
    int pieceRows = 4;
    Vector2 startLifetime{0.6f, 1.0f};
    Vector2 startSpeed{1.0f, 3.0f};
    Vector2 angularVelocity{-180.0f, 180.0f};
    float gravityModifier = 1;
    Vector2 startSize{0.2f, 0.2f};
    float endSizeFactor = 1;
};

// The burst template: the tile cut into shards x shards pieces that fly apart, spin and fall.
std::shared_ptr<const Prefab> ReadBurstTemplate(const std::string& recordName) {
    RecordReader root = RecordReader::Load(recordName);
    // Without a template the manager builds no pool, and Disintegrate returns without doing
    // anything.
    if (root.Json() == nullptr) {
        return nullptr;
    }
    float checkInterval = 0.25f;
    BurstSettings settings;
    if (auto components = root.ReadOptionalObject("components")) {
        if (auto particle = components->ReadOptionalObject("DisintegrateParticle")) {
            checkInterval = particle->ReadFloat("checkInterval", checkInterval);
        }
        if (auto system = components->ReadOptionalObject("ParticleSystem")) {
            settings.duration = system->ReadFloat("duration", settings.duration);
            // One number sets the grid and the piece count alike: 5 shards give 5 columns, 5 rows
            // and 25 pieces.
            int shards = system->ReadInt("shards", 4);
            settings.pieceColumns = shards;
            settings.pieceRows = shards;
            settings.burstCount = shards * shards;
            settings.startLifetime = ReadRange(*system, "lifetime", settings.startLifetime);
            settings.startSpeed = ReadRange(*system, "speed", settings.startSpeed);
            settings.angularVelocity = ReadRange(*system, "spin", settings.angularVelocity);
            // The record gives an acceleration, while the particle system wants a multiple of
            // normal gravity: 4.905 becomes 0.5, and a missing value becomes 1.
            settings.gravityModifier = system->ReadFloat("gravity", 9.81f) / 9.81f;
            float startSize = system->ReadFloat("startSize", 0.2f);
            settings.startSize = {startSize, startSize};
            // The end size is turned into a share of the start size: 0.05 after a start of 0.2
            // gives 0.25. Without an end size the factor is 1 and the pieces keep their size.
            settings.endSizeFactor = system->ReadFloat("endSize", startSize) / startSize;
        }
    }
    std::string name = root.ReadString("name", "DisintegrateParticle");
    if (!root.Ok()) {
        return nullptr;
    }
    return std::make_shared<Prefab>(
        Prefab{name, [settings, checkInterval](GameObject& object) {
                   auto& system = object.AddComponent<ParticleSystem>();
                   system.duration = settings.duration;
                   system.burstCount = settings.burstCount;
                   system.pieceColumns = settings.pieceColumns;
                   system.pieceRows = settings.pieceRows;
                   system.startLifetime = settings.startLifetime;
                   system.startSpeed = settings.startSpeed;
                   system.angularVelocity = settings.angularVelocity;
                   system.gravityModifier = settings.gravityModifier;
                   system.startSize = settings.startSize;
                   system.endSizeFactor = settings.endSizeFactor;
                   // No steady stream: the pieces come from the burst alone.
                   system.rateOverTime = 0;
                   // Each burst owns its material; its tile texture is made on the first burst.
                   system.material = std::make_shared<Material>("DisintegrateParticle");
                   system.material->lit = false;
                   object.AddComponent<DisintegrateParticle>().checkInterval = checkInterval;
               }});
}

}  // namespace

const std::vector<Ref<DisintegrateParticle>>& CubeParticlesManager::pool() {
    return Pool();
}

void CubeParticlesManager::Awake() {
    Instance = this;
    Pool().clear();
    RecordReader r = RecordReader::Load(kRecordName);
    // If the record cannot be loaded, the tile and atlas sizes keep the values they had.
    if (r.Json() != nullptr) {
        tileSize = r.ReadInt("tileSize", tileSize);
        tileRowCount = r.ReadInt("tileRowCount", tileRowCount);
        atlasSize = r.ReadInt("atlasSize", atlasSize);
        particleTemplate = ReadBurstTemplate(r.ReadString("particleTemplate"));
        std::string atlasPath = r.ReadString("atlasTexture");
        atlasTexture = LoadAssetTexture(atlasPath);
    }
    // Bursts are made ahead of time and switched off, since an inactive object is what
    // Disintegrate takes as free.
    for (int i = 0; i < kInitialPoolSize && particleTemplate; ++i) {
        MakeBurst().gameObject().SetActive(false);
    }
}

// Needs a loaded template, which both callers check first. The new burst joins the pool under the
// manager's transform and is not switched off here; Awake does that for its spares, while
// Disintegrate uses it at once.
DisintegrateParticle& CubeParticlesManager::MakeBurst() {
    GameObject& object = Instantiate(*particleTemplate, &transform());
    DisintegrateParticle* burst = object.GetComponent<DisintegrateParticle>();
    Pool().emplace_back(burst);
    return *burst;
}

// Tiles are numbered from the top left, but y is measured from the bottom. With the default sizes
// tile 18 has x = 2304 % 2048 = 256 and y = 2048 - 128 - 128 = 1792. The wrap of x matches the row
// count only while tileRowCount * tileSize equals atlasSize.
Vector4 CubeParticlesManager::TileRect(int tileNumber) {
    int size = Instance ? Instance->tileSize : 128;
    int perRow = Instance ? Instance->tileRowCount : 16;
    int atlas = Instance ? Instance->atlasSize : 2048;
    int x = (tileNumber * size) % atlas;
    int y = atlas - size - (tileNumber / perRow) * size;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(size),
            static_cast<float>(size)};
}

std::vector<Color> CubeParticlesManager::GetPixels(int tileNumber) {
    if (!Instance || !Instance->atlasTexture) {
        return {};
    }
    Vector4 rect = TileRect(tileNumber);
    const int size = static_cast<int>(rect.z);
    // The texture counts rows from its top.
    const int top = Instance->atlasTexture->height() - static_cast<int>(rect.y) - size;
    return Instance->atlasTexture->GetPixels(static_cast<int>(rect.x), top, size, size);
}

void CubeParticlesManager::Disintegrate(const Cube& cube) {
    if (!Instance || !Instance->particleTemplate) {
        return;
    }
    auto& pool = Pool();
    // Any inactive burst may be reused; dead references are skipped.
    auto free = std::find_if(pool.begin(), pool.end(), [](const Ref<DisintegrateParticle>& b) {
        return b && !b->gameObject().activeSelf();
    });
    // With all bursts busy the pool grows by one, which stays for later use. The reference is to
    // the component and not to the pool's slot, so it survives the vector moving its storage.
    DisintegrateParticle& burst = free != pool.end() ? **free : Instance->MakeBurst();
    ParticleSystem* system = burst.particleSystem();
    if (system != nullptr && system->material) {
        const int size = Instance->tileSize;
        // The texture is made once for each burst's material; later uses just overwrite its
        // pixels. As no two bursts share a material, refilling this one leaves those still in the
        // air unchanged.
        if (!system->material->mainTexture) {
            system->material->mainTexture =
                std::make_shared<Texture>(size, size, "DisintegrateParticleTile");
        }
        std::vector<Color> pixels = GetPixels(cube.textureIndex());
        // The burst breaks the cube's solid face apart: its pieces keep the tile's corners,
        // which only the interface's pictures leave see-through.
        for (Color& pixel : pixels) {
            pixel.a = 1;
        }
        system->material->mainTexture->SetPixels(0, 0, size, size, pixels);
    }
    // Placed before Play, so that a reused burst starts at this cube and not where it last played.
    burst.transform().SetPosition(cube.transform().position());
    burst.Play();
}
