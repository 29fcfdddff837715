#pragma once
// The drawing backend behind the game: a window with a graphics context, or a recorder.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/gfx/FrameData.h"
#include "platform/gfx/UiDrawList.h"

/// Draws every enabled camera's view of the loaded scenes, then the interface's quads over
/// them. One renderer is current at a time; until the app sets one it is a null renderer, so
/// Current() never fails.
///
/// The app makes its renderer current and adds a frame hook in the Render phase that calls
/// `Renderer::Current().RenderFrame()`.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// The renderer in use.
    static Renderer& Current();
    /// Makes `renderer` current; null puts a fresh null renderer back.
    static void SetCurrent(std::shared_ptr<Renderer> renderer);

    /// "gl" or "null".
    virtual const char* backendName() const = 0;
    /// Size of the drawing surface in pixels; pointer positions use the same pixels.
    virtual Vector2 screenSize() const = 0;
    /// Dots per inch of the display (96 when unknown).
    virtual float dpi() const = 0;

    /// The interface's quads, back to front. The canvas clears and refills it every frame
    /// before the Render phase; the renderer draws it after the cameras.
    UiDrawList& uiDrawList() { return _ui; }
    /// Gathers the frame from the scenes and the interface list and draws it.
    void RenderFrame();
    /// Writes a PNG of the last frame's picture; false (with a logged error) when impossible.
    virtual bool Screenshot(const std::string& path) = 0;

    /// Names the window `title` (a renderer without a window only remembers it).
    void SetTitle(const std::string& title);
    /// The window's title as last set ("Lustrane" until then).
    const std::string& title() const { return _title; }

    /// Asks that `texture` be ready to draw before its first use (a big picture a later screen
    /// needs): a renderer with a GPU copy makes it at a quiet moment (PreparePending), so the
    /// first frame that draws it does not wait. Others have nothing to prepare.
    virtual void PrepareTexture(const std::shared_ptr<Texture>& /*texture*/) {}
    /// Makes every texture asked for (and whatever else a later screen draws with) ready now;
    /// true when there was one to make.
    virtual bool PreparePending() { return false; }

    /// The last gathered frame.
    const FrameData& lastFrame() const { return _frame; }
    /// What the last frame drew: draw calls, instances per batch, interface quads, particles.
    const FrameStats& lastFrameStats() const { return _frame.stats; }
    /// Frames rendered since this renderer was made.
    int64_t frameCount() const { return _frameCount; }

protected:
    /// Turns a gathered frame into pixels (or a record).
    virtual void Draw(const FrameData& frame) = 0;
    /// Puts `title` on the window; nothing to do without one.
    virtual void ApplyTitle(const std::string& /*title*/) {}

private:
    UiDrawList _ui;
    FrameData _frame;
    int64_t _frameCount = 0;
    std::string _title = "Lustrane";
};
