/*
 * Turns a name into a small identicon by hashing it once and spending different parts of the hash
 * on colour and pattern. The remainder by 360 gives the hue, and bits 8 to 22 give fifteen cells,
 * mirrored into a five-by-five grid. No other input but the size reaches the pixels, so a change
 * to the hash or to the bits used changes existing pictures.
 */
#include "platform/playgames/ProfilePicture.h"

#include <cmath>
#include <cstdint>

#include "platform/gfx/Texture.h"

namespace playgames {

namespace {

uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 1469598103934665603ULL;
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// Expects a hue from 0 up to 1. A hue of 0.25 gives h = 1.5, so sector 1 with f = 0.5, and at
// saturation 0.62 and value 0.95 a light green of about (0.66, 0.95, 0.36).
Color FromHue(float hue, float saturation, float value) {
    float h = hue * 6;
    int sector = static_cast<int>(h) % 6;
    float f = h - std::floor(h);
    float p = value * (1 - saturation);
    float q = value * (1 - saturation * f);
    float t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0:
            return {value, t, p, 1};
        case 1:
            return {q, value, p, 1};
        case 2:
            return {p, value, t, 1};
        case 3:
            return {p, q, value, 1};
        case 4:
            return {t, p, value, 1};
        default:
            return {value, p, q, 1};
    }
}

}  // namespace

std::shared_ptr<Texture> GenerateProfilePicture(std::string_view name, int size) {
    const uint64_t hash = Fnv1a(name);
    auto picture = std::make_shared<Texture>(size, size, "profile:" + std::string(name));
    const Color ink = FromHue(static_cast<float>(hash % 360) / 360.0f, 0.62f, 0.95f);
    const Color badge{0.10f, 0.11f, 0.20f, 1};
    // Fifteen cells decide the left half and the middle column; the right half mirrors them.
    bool cells[5][5] = {};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            bool on = ((hash >> (8 + row * 3 + column)) & 1U) != 0;
            cells[row][column] = on;
            cells[row][4 - column] = on;
        }
    }
    const float radius = size / 2.0f;
    const float margin = size * 0.18f;
    const float cell = (size - 2 * margin) / 5;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - radius;
            float dy = y + 0.5f - radius;
            if (dx * dx + dy * dy > radius * radius) {
                picture->SetPixel(x, y, Color{0, 0, 0, 0});
                continue;
            }
            // At size 96 the margin is 17.28 and a cell 12.288, so x = 10 gives -0.59. The floor
            // makes that -1, outside the grid; a bare cast would give column 0.
            int column = static_cast<int>(std::floor((x - margin) / cell));
            int row = static_cast<int>(std::floor((y - margin) / cell));
            bool inside = column >= 0 && column < 5 && row >= 0 && row < 5;
            picture->SetPixel(x, y, inside && cells[row][column] ? ink : badge);
        }
    }
    return picture;
}

}  // namespace playgames
