#pragma once
// A renderer without a window: it keeps what each frame would have drawn, for tests and
// headless runs.

#include <deque>

#include "platform/gfx/Renderer.h"

/// Records the counts of every frame (the latest kRecordedFrames of them).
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

    /// The counts of recent frames, oldest first.
    const std::deque<FrameStats>& recordedFrames() const { return _recorded; }
    static constexpr size_t kRecordedFrames = 120;

protected:
    void Draw(const FrameData& frame) override;

private:
    Vector2 _screenSize;
    float _dpi;
    std::deque<FrameStats> _recorded;
};
