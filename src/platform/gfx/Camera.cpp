#include "platform/gfx/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Transform.h"
#include "platform/gfx/Renderer.h"
#include "platform/input/Screen.h"

namespace {

struct CameraList {
    std::vector<Camera*> cameras;  // in enabling order
    std::vector<Camera*> byDepth;  // reused by InDepthOrder
};

CameraList& State() {
    static CameraList list;
    return list;
}

// Screen pixels (top-left origin, y down) to normalised device x, y.
Vector2 ToDevice(const Vector2& screen, const Vector2& size) {
    return {screen.x / size.x * 2.0f - 1.0f, 1.0f - screen.y / size.y * 2.0f};
}

}  // namespace

Camera::~Camera() {
    Unregister();
}

void Camera::OnEnable() {
    if (!_registered) {
        _registered = true;
        State().cameras.push_back(this);
    }
}

void Camera::OnDisable() {
    Unregister();
}

void Camera::Unregister() {
    if (_registered) {
        std::erase(State().cameras, this);
        _registered = false;
    }
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* camera : State().cameras) {
        if (best == nullptr || camera->depth < best->depth) {
            best = camera;
        }
    }
    return best;
}

const std::vector<Camera*>& Camera::InDepthOrder() {
    auto& s = State();
    s.byDepth.assign(s.cameras.begin(), s.cameras.end());
    // An insertion sort: stable like the list's order asks, and without the buffer a stable
    // sort allocates; there are only a few cameras.
    for (size_t i = 1; i < s.byDepth.size(); ++i) {
        Camera* camera = s.byDepth[i];
        size_t j = i;
        for (; j > 0 && camera->depth < s.byDepth[j - 1]->depth; --j) {
            s.byDepth[j] = s.byDepth[j - 1];
        }
        s.byDepth[j] = camera;
    }
    return s.byDepth;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras = State().cameras;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Vector2 Camera::pixelSize() const {
    Vector2 size = Renderer::Current().screenSize();
    return {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

float Camera::bottomInset() const {
    if (ignoreBottomInset) {
        return 0;
    }
    return std::min(static_cast<float>(Screen::bottomInset()), pixelSize().y * 0.5f);
}

Vector2 Camera::viewSize() const {
    Vector2 size = pixelSize();
    return {size.x, std::max(size.y - bottomInset(), 1.0f)};
}

float Camera::aspect() const {
    Vector2 size = viewSize();
    return size.x / size.y;
}

Vector2 Camera::InsetSqueeze() const {
    const float height = pixelSize().y;
    const float inset = bottomInset();
    return {(height - inset) / height, inset / height};
}

Matrix4 Camera::worldToCameraMatrix() const {
    Matrix4 pose = glm::translate(Matrix4(1.0f), transform().position()) *
                   glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    // The world is left-handed (z forward), as is the API's clip space, so the left-handed
    // projections map it without a mirror.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    Matrix4 view;
    if (orthographic) {
        float halfHeight = orthographicSize;
        float halfWidth = halfHeight * aspect();
        view = glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    } else {
        float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
        view = glm::perspectiveLH_NO(glm::radians(fov), aspect(), nearPlane, farPlane);
    }
    const Vector2 squeeze = InsetSqueeze();
    if (squeeze.y <= 0) {
        return view;
    }
    // The picture is drawn into the part of the window above the inset: device y is scaled
    // into it and lifted by the inset.
    return glm::translate(Matrix4(1.0f), Vector3{0, squeeze.y, 0}) *
           glm::scale(Matrix4(1.0f), Vector3{1, squeeze.x, 1}) * view;
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
    Vector2 device = ToDevice(screenPoint, pixelSize());
    Matrix4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    Vector4 nearPoint = inverse * Vector4(device, -1.0f, 1.0f);
    Vector4 farPoint = inverse * Vector4(device, 1.0f, 1.0f);
    Vector3 from = Vector3(nearPoint) / nearPoint.w;
    Vector3 to = Vector3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    Vector4 view = worldToCameraMatrix() * Vector4(worldPoint, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    // A point behind a perspective eye has w < 0; dividing still gives the mirrored spot, as
    // engines usually report it, and its z tells the caller it is behind.
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    Vector2 size = pixelSize();
    return {(clip.x / w + 1.0f) * 0.5f * size.x, (1.0f - clip.y / w) * 0.5f * size.y, view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    Vector2 device = ToDevice(Vector2(screenPoint), pixelSize());
    const Vector2 squeeze = InsetSqueeze();
    device.y = (device.y - squeeze.y) / squeeze.x;
    Vector3 local;
    if (orthographic) {
        local = {device.x * orthographicSize * aspect(), device.y * orthographicSize,
                 screenPoint.z};
    } else {
        float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
        local = {device.x * screenPoint.z * tanHalf * aspect(), device.y * screenPoint.z * tanHalf,
                 screenPoint.z};
    }
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(local, 1.0f));
}
