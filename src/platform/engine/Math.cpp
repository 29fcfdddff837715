#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

bool Color::FromHex(const char* text, Color& out) {
    if (text == nullptr || text[0] != '#') {
        return false;
    }
    size_t length = std::strlen(text + 1);
    if (length != 6 && length != 8) {
        return false;
    }
    unsigned value[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < length / 2; ++i) {
        unsigned byte = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            unsigned digit;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<unsigned>(c - 'A' + 10);
            } else {
                return false;
            }
            byte = byte * 16 + digit;
        }
        value[i] = byte;
    }
    out = Color(value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f);
    return true;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Quaternion QuaternionAngleAxis(float degrees, const Vector3& axis) {
    float length = glm::length(axis);
    if (length < 1e-12f) {
        return QuaternionIdentity();
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quaternion QuaternionFromEuler(const Vector3& degrees) {
    // Applied to a vector: first about z, then x, then y, so the product is y * x * z.
    Quaternion qx = glm::angleAxis(glm::radians(degrees.x), Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(glm::radians(degrees.y), Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(glm::radians(degrees.z), Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerFromQuaternion(const Quaternion& rotation) {
    // R = Ry(y) * Rx(x) * Rz(z); in row-column notation M12 = -sin x, M02 = cos x sin y,
    // M22 = cos x cos y, M10 = cos x sin z, M11 = cos x cos z.
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[col][row].
    float m12 = m[2][1];
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
        y = std::atan2(sx * m[1][0], m[0][0]);
        z = 0;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    if (wrapped >= 360.0f) {
        wrapped = 0;
    }
    return wrapped;
}

bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-5f);
}
