/*
 * Turns a tile number into a texture rectangle, clamping bad input: in 4 columns and 2 rows, tile
 * 5 gives (0.25, 0.5, 0.25, 0.5).
 */
#include "platform/gfx/CubeRenderer.h"

#include <algorithm>

Vector4 CubeRenderer::AtlasTileRect(int index, int columns, int rows) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    index = std::clamp(index, 0, columns * rows - 1);
    float width = 1.0f / static_cast<float>(columns);
    float height = 1.0f / static_cast<float>(rows);
    return {static_cast<float>(index % columns) * width,
            static_cast<float>(index / columns) * height, width, height};
}
