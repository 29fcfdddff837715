#pragma once
// The desktop renderer: an SDL2 window with an OpenGL 3.3 core context.

#include <memory>
#include <string>

#include "platform/gfx/Renderer.h"

/// How the window opens.
struct WindowOptions {
    int width = 1280;
    int height = 720;
    /// The size was asked for (--window): it wins over the remembered one.
    bool sizeGiven = false;
    /// The smallest size the player can give the window (0: no limit). An asked-for or
    /// remembered size below it opens at this size.
    int minimumWidth = 0;
    int minimumHeight = 0;
    bool fullscreen = false;
    /// Where the window's size and place are kept between runs (empty: not kept).
    std::string stateFile;
    /// The frame-rate cap used when the display cannot pace frames (no vsync).
    double frameRateCap = 60;
    /// Try to wait for the display's refresh before showing a frame.
    bool vsync = true;
    /// Multisampled edges (0 or 1: off); off anyway when the driver refuses or draws in
    /// software.
    int samples = 4;
};

/// Owns the window and its context. Pumps the window's events into the InputQueue (mouse and
/// touch as pointer events in drawable pixels) and handles F11 and Alt+Enter (fullscreen)
/// itself. Frames whose content did not change are not drawn again, and a minimised window
/// draws nothing.
class GlRenderer final : public Renderer {
public:
    /// Opens the window; null with a one-line `error` when there is no display or no GL 3.3.
    static std::shared_ptr<GlRenderer> Open(const WindowOptions& options, std::string& error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    const char* backendName() const override { return "gl"; }
    Vector2 screenSize() const override;
    float dpi() const override;
    bool Screenshot(const std::string& path) override;

    /// Moves the window's pending events into the InputQueue, then waits until the next frame
    /// is due. Returns the real seconds since the previous call.
    double NextFrame();
    /// Sleeps until the window has an event or `seconds` have passed; the next NextFrame counts
    /// the time slept in full. True when it was an event that ended the wait.
    bool WaitForEvents(double seconds);
    /// Ends the WaitForEvents under way, or else the next one, at once. Safe from any thread.
    void Wake();
    /// The real seconds between two frames at the usual pace.
    double framePeriod() const;
    /// The content hash of the last frame shown (unchanged frames keep it).
    uint64_t pictureHash() const;
    /// Minimised or hidden: frames are not drawn.
    bool isHidden() const;
    /// True once the player closed the window (a Quit event was also queued).
    bool quitRequested() const;
    void SetFullscreen(bool fullscreen);
    bool isFullscreen() const;
    /// The window's own size in screen coordinates (the drawable may be larger on high-DPI).
    Vector2 windowSize() const;
    /// Whether the display paces frames (vsync); otherwise the frame-rate cap does.
    bool hasVsync() const;
    /// Frames actually drawn (skipped frames with unchanged content do not count).
    int64_t drawnFrameCount() const;
    /// Draw calls issued by the last drawn frame.
    int lastDrawCalls() const;
    void PrepareTexture(const std::shared_ptr<Texture>& texture) override;
    bool PreparePending() override;
    /// The driver's name and version, for the log.
    std::string driverDescription() const;

protected:
    void ApplyTitle(const std::string& title) override;
    void Draw(const FrameData& frame) override;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};
