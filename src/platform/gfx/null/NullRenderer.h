#pragma once
// A renderer without a window: it keeps what each frame would have drawn, for tests and
// headless runs.

#include "platform/gfx/Renderer.h"

/// Records the counts of the last frame it was given.
class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(Vector2 screenSize = {1280, 720}, float dpi = 96)
        : _screenSize(screenSize), _dpi(dpi) {}

    const char* backendName() const override { return "null"; }
    Vector2 screenSize() const override { return _screenSize; }
    float dpi() const override { return _dpi; }
    /// Pretends the window has this size (the canvas and cameras follow).
    void SetScreenSize(const Vector2& size) { _screenSize = size; }
    void SetDpi(float dpi) { _dpi = dpi; }
    /// There is no picture: logs an error and returns false.
    bool Screenshot(const std::string& path) override;

    /// The counts of the last frame drawn (all zero before the first).
    const FrameStats& recordedFrame() const { return lastFrameStats(); }

protected:
    void Draw(const FrameData& frame) override;

private:
    Vector2 _screenSize;
    float _dpi;
};
