#pragma once
// Vector, quaternion and colour types shared by the whole game, with the engine's angle rules.
//
// Positions follow the game's left-handed convention (x right, y up, z forward); the renderer
// converts to the graphics API's convention. Euler angles are in degrees and apply the rotation
// about z first, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// An RGBA colour with components from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// Parses "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool FromHex(const char* text, Color& out);

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

/// Linear interpolation of each component, t unclamped.
Color Lerp(const Color& a, const Color& b, float t);

namespace Vectors {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
}  // namespace Vectors

/// The identity rotation.
inline Quaternion QuaternionIdentity() {
    return Quaternion(1, 0, 0, 0);
}
/// The rotation of Euler angles in degrees: z first, then x, then y.
Quaternion QuaternionFromEuler(const Vector3& degrees);
/// Euler angles in degrees (each in [0, 360)) that give `rotation` in the z-x-y order.
Vector3 EulerFromQuaternion(const Quaternion& rotation);
/// A rotation of `degrees` about `axis` (normalised here).
Quaternion QuaternionAngleAxis(float degrees, const Vector3& axis);
/// Spherical interpolation with t clamped to [0, 1].
Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t);

/// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);
/// True when two floats differ by less than a small tolerance scaled to their size.
bool Approximately(float a, float b);
