/*
 * Draws a tile atlas pixel by pixel, builds the scene that shows it, and runs the pool behind the
 * particle bursts. MakeShowcaseAtlas takes its colours from Hue and its outlines from InShape.
 * BuildShowcaseScene then gives that one atlas both to the material shared by the cubes and to
 * ShowcaseBursts. A burst asks FreeBurst for an idle particle system, copies its tile into that
 * system's texture, and then places and plays it.
 */
#include "scenes/showcase/Showcase.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/ParticleSystem.h"

namespace {

// Distance between the centres of neighbouring cubes, in the block's local units.
constexpr float kCubeSpacing = 1.1f;

// Converts hue, saturation and value to opaque RGB. The whole part of the hue is dropped, so
// callers may pass a growing number, but it must not be negative because fmod keeps the sign.
// Hue(0.5, 0.85, 0.45) gives h = 3, c = 0.3825, x = 0.3825 and m = 0.0675, hence (0.0675, 0.45,
// 0.45).
Color Hue(float hue, float saturation, float value) {
    float h = std::fmod(hue, 1.0f) * 6.0f;
    float c = value * saturation;
    // The second strongest channel: it climbs from 0 to c over one sixth of the wheel and falls
    // back over the next, so colours meet without a jump at the sector borders.
    float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    float m = value - c;
    float r = 0;
    float g = 0;
    float b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = c;
            g = x;
            break;
        case 1:
            r = x;
            g = c;
            break;
        case 2:
            g = c;
            b = x;
            break;
        case 3:
            g = x;
            b = c;
            break;
        case 4:
            r = x;
            b = c;
            break;
        default:
            r = c;
            b = x;
            break;
    }
    return {r + m, g + m, b + m, 1};
}

// Whether a point (-1..1 across the tile) lies inside shape `kind`.
bool InShape(int kind, float x, float y) {
    float ax = std::abs(x);
    float ay = std::abs(y);
    float radius = std::sqrt(x * x + y * y);
    // The kind wraps because the atlas passes sums above 7: its last tile, 63, asks for 7 + 7 =
    // 14, which is shape 6.
    switch (kind % 8) {
        case 0:
            return radius < 0.6f;  // disc
        case 1:
            return ax + ay < 0.7f;  // diamond
        case 2:
            return ax < 0.5f && ay < 0.5f;  // square
        case 3:
            return (ax < 0.18f && ay < 0.65f) || (ay < 0.18f && ax < 0.65f);  // cross
        case 4:
            return radius < 0.65f && radius > 0.38f;  // ring
        case 5:
            // The half width shrinks with height, from 0.63 at the base to 0 at the tip.
            return y > -0.5f && y < 0.55f && ax < (0.55f - y) * 0.6f;  // triangle
        case 6:
            // Adding 1 keeps the fmod argument positive. Within the square it runs from 0.4 to
            // 1.6, which gives three stripes 0.2 wide.
            return ay < 0.6f && ax < 0.6f && std::fmod(x + 1.0f, 0.4f) < 0.2f;  // stripes
        default: {
            // four dots
            float dx = ax - 0.35f;
            float dy = ay - 0.35f;
            // The absolute values fold the four quadrants into one, so a single circle test of
            // radius about 0.22 around (0.35, 0.35) draws all four dots.
            return dx * dx + dy * dy < 0.05f;
        }
    }
}

}  // namespace

// Fills the texture on the CPU, tile by tile in row order, so tile n sits at column n % columns
// and row n / columns. Burst relies on the same numbering when it cuts a tile out.
std::shared_ptr<Texture> MakeShowcaseAtlas(int columns, int rows, int tileSize) {
    auto atlas = std::make_shared<Texture>(columns * tileSize, rows * tileSize, "showcase atlas");
    atlas->mipmaps = true;
    std::vector<uint8_t>& pixels = atlas->MutablePixels();
    for (int tile = 0; tile < columns * rows; ++tile) {
        int tx = (tile % columns) * tileSize;
        int ty = (tile / columns) * tileSize;
        // Background hues walk the wheel by the golden ratio so neighbours differ.
        Color back = Hue(static_cast<float>(tile) * 0.618034f, 0.55f, 0.95f);
        // Half a turn from the background hue, and darker, so the shape stands out on any tile.
        Color front = Hue(static_cast<float>(tile) * 0.618034f + 0.5f, 0.85f, 0.45f);
        // With eight columns each row starts one shape later than the row before: tile 0 is a disc
        // and tile 8, next to it in the following row, a diamond.
        int shape = tile % 8 + tile / 8;
        for (int py = 0; py < tileSize; ++py) {
            for (int px = 0; px < tileSize; ++px) {
                // Samples at the pixel's centre, which keeps the shapes symmetric: with 64 pixels
                // x runs from -0.984 to 0.984.
                float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(tileSize) * 2 - 1;
                float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(tileSize) * 2 - 1;
                // For 64 pixel tiles this is a frame three pixels wide on each side.
                bool border = std::max(std::abs(x), std::abs(y)) > 0.9f;
                Color c = border ? Color(1, 1, 1, 1) : InShape(shape, x, y) ? front : back;
                // Rows are as long as the whole atlas, not the tile, and a pixel takes four bytes.
                size_t i = (static_cast<size_t>(ty + py) * atlas->width() + tx + px) * 4;
                // Adding 0.5 rounds to the nearest byte instead of cutting down: 0.45 becomes
                // 114.75 and is stored as 115.
                pixels[i + 0] = static_cast<uint8_t>(c.r * 255.0f + 0.5f);
                pixels[i + 1] = static_cast<uint8_t>(c.g * 255.0f + 0.5f);
                pixels[i + 2] = static_cast<uint8_t>(c.b * 255.0f + 0.5f);
                pixels[i + 3] = 255;
            }
        }
    }
    return atlas;
}

void BuildShowcaseScene(Scene& scene) {
    GameObject& cameraObject = GameObject::Create("Main Camera", scene);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60;
    camera.backgroundColor = {0.10f, 0.12f, 0.18f, 1};
    cameraObject.transform().SetPosition({0, 0, -19});

    auto atlas = MakeShowcaseAtlas(kShowcaseAtlasColumns, kShowcaseAtlasRows, kShowcaseTileSize);
    auto material = std::make_shared<Material>("Showcase Atlas", atlas);

    GameObject& block = GameObject::Create("Cubes", scene);
    // Tipped towards the camera and turned, so three faces of the block show.
    block.transform().SetLocalEulerAngles({-25, 35, 0});
    constexpr int kEdge = kShowcaseBlockEdge;
    // Half the distance between the first and last cube centres, 9 * 1.1 / 2 = 4.95. Subtracting
    // it centres the cubes on the parent's origin, so turning the parent spins the block about its
    // middle.
    constexpr float kHalf = (kEdge - 1) * kCubeSpacing * 0.5f;
    constexpr int kTiles = kShowcaseAtlasColumns * kShowcaseAtlasRows;
    for (int i = 0; i < kEdge * kEdge * kEdge; ++i) {
        // Splits the running number into grid coordinates, x fastest: cube 234 lands at x 4, y 3,
        // z 2.
        int x = i % kEdge;
        int y = (i / kEdge) % kEdge;
        int z = i / (kEdge * kEdge);
        GameObject& cube = GameObject::Create("Cube " + std::to_string(i), &block.transform());
        cube.transform().SetLocalPosition({static_cast<float>(x) * kCubeSpacing - kHalf,
                                           static_cast<float>(y) * kCubeSpacing - kHalf,
                                           static_cast<float>(z) * kCubeSpacing - kHalf});
        auto& renderer = cube.AddComponent<CubeRenderer>();
        renderer.material = material;
        // There are more cubes than tiles, so the designs repeat: cube 64 shows tile 0 again.
        renderer.SetTile(i % kTiles, kShowcaseAtlasColumns, kShowcaseAtlasRows);
    }

    GameObject& bursts = GameObject::Create("Bursts", scene);
    // The component's default columns and rows are the constants the atlas was drawn with, so they
    // need no setting here.
    bursts.AddComponent<ShowcaseBursts>().atlas = atlas;
}

// Returns the first pooled system that has finished, or makes one when none is free. Entries whose
// object is gone are passed over. The pool never shrinks, so it settles at the largest number of
// bursts that overlapped.
ParticleSystem& ShowcaseBursts::FreeBurst() {
    for (const auto& burst : _pool) {
        if (burst && !burst->IsAlive()) {
            return *burst;
        }
    }
    GameObject& object = GameObject::Create("Burst " + std::to_string(_pool.size()), &transform());
    auto& system = object.AddComponent<ParticleSystem>();
    // Each burst owns its small texture and refills it from the atlas at every use.
    int tileSize = atlas != nullptr ? atlas->width() / std::max(columns, 1) : 1;
    // The texture is sized once, from the atlas and column count set at this moment, so both
    // belong in place before the first burst. A shared texture would change the picture of bursts
    // still in flight.
    system.material = std::make_shared<Material>(
        "Burst", std::make_shared<Texture>(tileSize, tileSize, "burst tile"));
    system.duration = 1.2f;
    system.startLifetime = {0.8f, 1.4f};
    system.startSpeed = {2.0f, 6.0f};
    system.startSize = {0.25f, 0.45f};
    system.shapeRadius = 0.6f;
    system.gravityModifier = 0.8f;
    system.maxParticles = 2000;
    _pool.emplace_back(&system);
    return system;
}

void ShowcaseBursts::Burst(const Vector3& position, int tile, int pieces) {
    ParticleSystem& system = FreeBurst();
    if (atlas != nullptr) {
        int tileSize = atlas->width() / std::max(columns, 1);
        int count = std::max(columns * rows, 1);
        // Wraps any tile number into the atlas, negative ones included: with 64 tiles, -1 becomes
        // 63 and 64 becomes 0.
        tile = ((tile % count) + count) % count;
        system.material->mainTexture->CopyFrom(*atlas, (tile % columns) * tileSize,
                                               (tile / columns) * tileSize, tileSize, tileSize, 0,
                                               0);
    }
    system.transform().SetPosition(position);
    system.burstCount = pieces;
    // Started last, after the picture, the place and the piece count have been set for this use.
    system.Play();
}

int ShowcaseBursts::liveParticles() const {
    int live = 0;
    for (const auto& burst : _pool) {
        if (burst) {
            live += burst->particleCount();
        }
    }
    return live;
}
