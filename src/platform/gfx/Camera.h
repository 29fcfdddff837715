#pragma once
// The eye the scene is drawn from: perspective for the puzzle, orthographic for the mini-game.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/gfx/Ray.h"

/// Looks along its object's forward axis (+z) with its up axis up. Screen points are in window
/// pixels with the origin at the top-left and y growing downwards, like pointer positions.
class Camera final : public Component {
public:
    enum class ClearFlags { SolidColor, DepthOnly, Nothing };

    ~Camera() override;

    /// Orthographic (a box of fixed size) instead of perspective (a pyramid).
    bool orthographic = false;
    /// Perspective: the vertical opening angle in degrees.
    float fieldOfView = 60;
    /// Orthographic: half the height of the view in world units.
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    /// Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth = 0;
    /// Bit n set: drawables on layer n are drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// A camera draws into the window above the screen's bottom inset (the banner's strip),
    /// unless it ignores the inset.
    bool ignoreBottomInset = false;

    /// The enabled camera with the lowest depth (the first enabled on a tie), or null.
    static Camera* main();
    /// Every enabled camera, in drawing order.
    static std::vector<Camera*> AllCameras();
    /// The same, in a list kept by the class and valid until the next call (for the frame
    /// builder, which must not allocate).
    static const std::vector<Camera*>& InDepthOrder();

    /// Size of the screen it draws on, in pixels (the current renderer's).
    Vector2 pixelSize() const;
    /// The part of the screen it draws into: the screen less the bottom inset.
    Vector2 viewSize() const;
    /// Window pixels at the bottom it leaves to the inset.
    float bottomInset() const;
    /// Width over height of the part of the screen it draws into.
    float aspect() const;

    /// World to the camera's own axes (x right, y up, z forward), without scale.
    Matrix4 worldToCameraMatrix() const;
    /// Camera axes to the graphics API's clip space for this screen shape.
    Matrix4 projectionMatrix() const;
    /// The ray from the camera through a screen point; on the near plane for perspective.
    Ray ScreenPointToRay(const Vector2& screenPoint) const;
    /// A world point on screen: x, y in pixels, z its distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    /// The world point at a screen point and a distance `screenPoint.z` in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Device-y scale and lift that put the picture above the inset ((1, 0) without one).
    Vector2 InsetSqueeze() const;
    void Unregister();
    bool _registered = false;
};
