/*
 * Converts a sprite's texel rectangle to world units and builds from it the matrix that fits a
 * unit quad to the sprite.
 */
#include "platform/gfx/SpriteRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

Vector2 SpriteRenderer::size() const {
    if (sprite == nullptr) {
        return {0, 0};
    }
    float perUnit = std::max(sprite->pixelsPerUnit, 1e-6f);
    return {sprite->rect.z / perUnit, sprite->rect.w / perUnit};
}

Matrix4 SpriteRenderer::LocalQuadMatrix() const {
    // The quad mesh spans -0.5..0.5; move it so the pivot sits on the object's origin.
    Vector2 extent = size();
    Vector2 pivot = sprite != nullptr ? sprite->pivot : Vector2(0.5f, 0.5f);
    Vector3 offset{(0.5f - pivot.x) * extent.x, (0.5f - pivot.y) * extent.y, 0};
    Vector3 scale{extent.x * (flipX ? -1.0f : 1.0f), extent.y * (flipY ? -1.0f : 1.0f), 1};
    // The scale acts before the offset, so a flip mirrors the picture about the quad's centre, not
    // about its pivot.
    return glm::scale(glm::translate(Matrix4(1.0f), offset), scale);
}
