#pragma once
// The GLSL programs of the desktop renderer (OpenGL 3.3 core).

namespace GlShaders {

inline constexpr const char* kVersion = "#version 330 core\n";

// Cubes, sprites and particles: one instanced program. Each instance brings its model matrix,
// the texture rectangle its mesh maps onto and a tint.
inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iUvRect;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uLightDirection;
uniform vec2 uHalfTexel;
out vec2 vUv;
flat out vec4 vUvLimits;
out vec4 vColor;
out float vShade;
void main() {
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
    vUv = iUvRect.xy + aUv * iUvRect.zw;
    // Keep sampling half a texel inside the rectangle so an atlas tile never shows its
    // neighbour's edge.
    vec2 low = min(iUvRect.xy, iUvRect.xy + iUvRect.zw);
    vec2 high = max(iUvRect.xy, iUvRect.xy + iUvRect.zw);
    vec2 inset = min(uHalfTexel, (high - low) * 0.5);
    vUvLimits = vec4(low + inset, high - inset);
    vColor = uColor * iTint;
    vShade = 1.0;
    if (uLit) {
        vec3 normal = normalize(mat3(iModel) * aNormal);
        vShade = 0.6 + 0.4 * max(dot(normal, uLightDirection), 0.0);
    }
}
)";

// Compiled twice: with CUTOUT for translucent batches, whose see-through texels must not write
// depth; without for solid ones, since a shader that can discard stops software drivers from
// rejecting hidden fragments before shading them.
inline constexpr const char* kSceneFragment = R"(
in vec2 vUv;
flat in vec4 vUvLimits;
in vec4 vColor;
in float vShade;
uniform sampler2D uTexture;
uniform bool uGreyscale;
uniform bool uClampToRect;
uniform bool uSolid;
out vec4 fragColor;
void main() {
    vec2 uv = uClampToRect ? clamp(vUv, vUvLimits.xy, vUvLimits.zw) : vUv;
    vec4 texel = texture(uTexture, uv);
    if (uSolid) {
        texel.a = 1.0;
    }
    vec4 color = texel * vColor;
    if (uGreyscale) {
        color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
    }
    color.rgb *= vShade;
#ifdef CUTOUT
    if (color.a < 0.004) {
        discard;
    }
#endif
    fragColor = color;
}
)";

// Interface quads in window pixels, top-left origin.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0,
                       1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uGreyscale;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    if (uGreyscale) {
        color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
    }
    fragColor = color;
}
)";

}  // namespace GlShaders
