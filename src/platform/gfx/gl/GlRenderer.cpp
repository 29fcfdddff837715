#include "platform/gfx/gl/GlRenderer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/gfx/FramePacer.h"
#include "platform/gfx/WindowState.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/gl/NativeWindowSize.h"
#include "platform/gfx/gl/SdlInput.h"
#include "platform/input/InputEvent.h"

namespace {

constexpr const char* kTitle = "Lustrane";
// A long stall (a dragged window, a debugger) must not hand the game one giant step.
constexpr double kMaxFrameSeconds = 0.25;

// Where windows may go: each display's usable area (its bounds when that is unknown).
std::vector<WindowState::Area> DisplayAreas() {
    std::vector<WindowState::Area> areas;
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
            if (SDL_GetDisplayBounds(i, &bounds) != 0) {
                continue;
            }
        }
        areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return areas;
}

bool IsSoftwareDriver() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (name == nullptr) {
        return false;
    }
    std::string renderer(name);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
        if (renderer.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

struct GlRenderer::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    std::unique_ptr<GlDevice> device;
    SdlInput input;
    FramePacer pacer;
    bool vsync = false;
    bool quit = false;
    bool dirty = true;  // the picture must be drawn again even if the frame did not change
    uint64_t lastHash = 0;
    uint64_t pictureHash = 0;  // of the last frame shown, drawn or not
    double waitedSeconds = 0;  // slept in WaitForEvents since the last NextFrame
    int64_t drawnFrames = 0;
    int lastDrawCalls = 0;
    std::vector<std::weak_ptr<Texture>> toPrepare;  // textures asked for before their first draw
    WindowState windowed;  // the last windowed geometry, kept while fullscreen or maximised
    bool haveWindowed = false;
    bool opened = false;  // a window that failed to open leaves the remembered state alone

    ~Impl() {
        SaveState();
        device.reset();  // needs the context
        DestroyWindowAndContext();
        if (sdlStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            // The last SDL user also shuts down what SDL started behind the scenes (D-Bus).
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
                SDL_Quit();
            }
        }
    }

    bool CreateWindowAndContext(int x, int y, int width, int height, Uint32 flags, int samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
        window = SDL_CreateWindow(kTitle, x, y, width, height, flags);
        if (window == nullptr) {
            return false;
        }
        if (options.minimumWidth > 0 && options.minimumHeight > 0) {
            SDL_SetWindowMinimumSize(window, options.minimumWidth, options.minimumHeight);
        }
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            DestroyWindowAndContext();
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        return true;
    }

    void DestroyWindowAndContext() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
            context = nullptr;
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
    }

    // The size the window system reports, refreshed on every window event: SDL's own size
    // follows what was asked for (a fullscreen request sets it to the display's size even
    // when no window manager carries the request out), the native one what is on the screen.
    std::optional<NativeWindowSize> native;

    void RefreshNativeSize() { native = NativeWindowSize::Of(window); }

    // The window's size in screen coordinates, as it really is where that can be known.
    void WindowSize(int& w, int& h) const {
        if (native) {
            w = native->width;
            h = native->height;
            return;
        }
        SDL_GetWindowSize(window, &w, &h);
    }

    Vector2 DrawableSize() const {
        int w = 0;
        int h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (native) {
            // SDL's drawable is its own window size times the pixel density; keep that
            // density and apply it to the real size.
            int sdlW = 0;
            int sdlH = 0;
            SDL_GetWindowSize(window, &sdlW, &sdlH);
            const double densityX = sdlW > 0 ? static_cast<double>(w) / sdlW : 1;
            const double densityY = sdlH > 0 ? static_cast<double>(h) / sdlH : 1;
            w = static_cast<int>(native->width * densityX + 0.5);
            h = static_cast<int>(native->height * densityY + 0.5);
        }
        return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
    }

    void UpdateScale() {
        int w = 0;
        int h = 0;
        WindowSize(w, h);
        Vector2 drawable = DrawableSize();
        input.SetScale({drawable.x / static_cast<float>(std::max(w, 1)),
                        drawable.y / static_cast<float>(std::max(h, 1))},
                       drawable);
    }

    void RememberGeometry() {
        Uint32 flags = SDL_GetWindowFlags(window);
        if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) != 0) {
            return;
        }
        windowed.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        if (!windowed.maximized) {
            SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
            WindowSize(windowed.width, windowed.height);
        }
        haveWindowed = true;
    }

    void SaveState() {
        if (!opened || window == nullptr || options.stateFile.empty()) {
            return;
        }
        RememberGeometry();
        if (haveWindowed) {
            windowed.Save(options.stateFile);
        }
    }

    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

    bool IsFullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

    void SetFullscreen(bool on) {
        if (on == IsFullscreen()) {
            return;
        }
        if (on) {
            RememberGeometry();
        }
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning(std::string("Could not change to or from fullscreen: ") + SDL_GetError());
        }
        RefreshNativeSize();
        UpdateScale();
        dirty = true;
    }

    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                SDL_Keycode key = event.key.keysym.sym;
                bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
                if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                    // The window's own shortcut: the game never sees it.
                    ToggleFullscreen();
                    continue;
                }
            }
            if (event.type == SDL_WINDOWEVENT) {
                RefreshNativeSize();
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateScale();
                        RememberGeometry();
                        dirty = true;
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        RememberGeometry();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        UpdateScale();
                        dirty = true;
                        break;
                    default:
                        break;
                }
            }
            if (event.type == SDL_QUIT) {
                quit = true;
            }
            if (auto translated = input.Translate(event)) {
                InputQueue::Push(*translated);
            }
        }
    }

    bool Hidden() const {
        return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    }
};

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

GlRenderer::~GlRenderer() = default;

std::shared_ptr<GlRenderer> GlRenderer::Open(const WindowOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    // Touch is read as finger events; SDL must not turn it into mouse events too, or the
    // other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    constexpr const char* kNoDisplay =
        "cannot open a window: there is no display (DISPLAY and WAYLAND_DISPLAY are unset); use "
        "--headless to run without one";
#if defined(__linux__) && !defined(__ANDROID__)
    // Checked first so that probing for a display prints no library noise.
    auto unset = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value == nullptr || value[0] == '\0';
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
        error = kNoDisplay;
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->sdlStarted = true;
    // Without a display SDL falls back to drawing off screen; a player would see nothing, so
    // that only happens when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error = kNoDisplay;
#if defined(__linux__) && !defined(__ANDROID__)
        // A display is named but did not answer (no server there, or one that hangs): say
        // which, rather than claiming that none is set.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            if (!unset(name)) {
                error = std::string("cannot open a window: the display ") + name + "=" +
                        SDL_getenv(name) + " cannot be reached; use --headless to run without one";
                break;
            }
        }
#endif
        return nullptr;
    }

    WindowState state;
    state.width = std::clamp(options.width, WindowState::kMinWidth, WindowState::kMaxSide);
    state.height = std::clamp(options.height, WindowState::kMinHeight, WindowState::kMaxSide);
    bool placed = false;
    if (!options.stateFile.empty()) {
        if (auto saved = WindowState::Load(options.stateFile)) {
            if (options.sizeGiven) {
                saved->width = state.width;
                saved->height = state.height;
                saved->maximized = false;
            }
            // A stored size or place from another set of displays comes back inside these.
            std::vector<WindowState::Area> displays = DisplayAreas();
            placed = !displays.empty();
            state = saved->FittedTo(displays);
        }
    }
    state.width = std::max(state.width, options.minimumWidth);
    state.height = std::max(state.height, options.minimumHeight);
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (state.maximized) {
        flags |= SDL_WINDOW_MAXIMIZED;
    }
    int x = placed ? state.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = placed ? state.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // A plain window first: it tells which driver draws. Software drivers pay for every sample
    // on the CPU (three times the frame time on llvmpipe), and even making a multisampled
    // context there costs a third of a second and 45 MB, so they keep the plain window; other
    // drivers get a multisampled one in its place, or the plain one again if they refuse it.
    if (!impl->CreateWindowAndContext(x, y, state.width, state.height, flags, 0)) {
        error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
        return nullptr;
    }
    if (options.samples > 1 && IsSoftwareDriver()) {
        Log::Info("Window: software graphics driver, drawing without multisampling");
    } else if (options.samples > 1) {
        impl->DestroyWindowAndContext();
        if (!impl->CreateWindowAndContext(x, y, state.width, state.height, flags,
                                          options.samples) &&
            !impl->CreateWindowAndContext(x, y, state.width, state.height, flags, 0)) {
            error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
            return nullptr;
        }
    }
    int version = epoxy_gl_version();
    if (version < 33) {
        error = "the graphics driver offers OpenGL " + std::to_string(version / 10) + "." +
                std::to_string(version % 10) + "; the game needs 3.3";
        return nullptr;
    }
    impl->device = std::make_unique<GlDevice>();
    if (!impl->device->Init(error)) {
        error = "cannot draw: " + error;
        return nullptr;
    }
    impl->vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!impl->vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    double rate = options.frameRateCap;
    if (impl->vsync) {
        // The display holds each swap; the pacer only covers frames that are not drawn.
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(impl->window);
        rate = SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                   ? mode.refresh_rate
                   : 60;
    }
    impl->pacer.SetRate(rate);
    // Remembered before going fullscreen, so leaving fullscreen (or the next run) gets it back.
    impl->RefreshNativeSize();
    impl->RememberGeometry();
    if (options.fullscreen) {
        SDL_SetWindowFullscreen(impl->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_ShowWindow(impl->window);
    impl->UpdateScale();
    impl->opened = true;
    Log::Info("Window: " + std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              (impl->vsync ? ", vsync" : ", frame cap " + std::to_string(static_cast<int>(rate))));
    return std::shared_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

Vector2 GlRenderer::screenSize() const {
    return _impl->DrawableSize();
}

Vector2 GlRenderer::windowSize() const {
    int w = 0;
    int h = 0;
    _impl->WindowSize(w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float GlRenderer::dpi() const {
    float diagonal = 0;
    int display = SDL_GetWindowDisplayIndex(_impl->window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 &&
        diagonal > 1) {
        return diagonal;
    }
    return 96;
}

double GlRenderer::NextFrame() {
    double seconds = _impl->pacer.Wait();
    _impl->Pump();
    // A stall is cut short so nothing leaps; a wait for input is not a stall, and the timer
    // that ends it must find its time has come.
    double longest = kMaxFrameSeconds + _impl->waitedSeconds;
    _impl->waitedSeconds = 0;
    return std::clamp(seconds, 0.0, longest);
}

bool GlRenderer::WaitForEvents(double seconds) {
    if (!(seconds > 0)) {
        return false;
    }
    auto start = std::chrono::steady_clock::now();
    // Rounded up: a wait that ends a little early would only run a frame with nothing due.
    auto ms = static_cast<int>(std::min(std::ceil(seconds * 1000.0), 3600.0 * 1000.0));
    // A null event leaves what arrives in the queue for the next Pump.
    const bool woken = SDL_WaitEventTimeout(nullptr, ms) == 1;
    _impl->waitedSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return woken;
}

void GlRenderer::Wake() {
    // An event of no kind the window handles: the pump drops it.
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

double GlRenderer::framePeriod() const {
    double rate = _impl->pacer.rate();
    return rate > 0 ? 1.0 / rate : 0;
}

uint64_t GlRenderer::pictureHash() const {
    return _impl->pictureHash;
}

bool GlRenderer::isHidden() const {
    return _impl->Hidden();
}

bool GlRenderer::quitRequested() const {
    return _impl->quit;
}

void GlRenderer::SetFullscreen(bool fullscreen) {
    _impl->SetFullscreen(fullscreen);
}

bool GlRenderer::isFullscreen() const {
    return _impl->IsFullscreen();
}

bool GlRenderer::hasVsync() const {
    return _impl->vsync;
}

int64_t GlRenderer::drawnFrameCount() const {
    return _impl->drawnFrames;
}

void GlRenderer::PrepareTexture(const std::shared_ptr<Texture>& texture) {
    if (texture != nullptr) {
        _impl->toPrepare.push_back(texture);
    }
}

bool GlRenderer::PreparePending() {
    // The scene programs too: the first screen draws without them, a game's block needs them.
    bool prepared = _impl->device->PrepareScenePrograms();
    for (const std::weak_ptr<Texture>& wanted : _impl->toPrepare) {
        if (std::shared_ptr<Texture> texture = wanted.lock()) {
            _impl->device->PrepareTexture(texture);
            prepared = true;
        }
    }
    _impl->toPrepare.clear();
    return prepared;
}

int GlRenderer::lastDrawCalls() const {
    return _impl->lastDrawCalls;
}

std::string GlRenderer::driverDescription() const {
    return std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", OpenGL " +
           reinterpret_cast<const char*>(glGetString(GL_VERSION));
}

void GlRenderer::Draw(const FrameData& frame) {
    if (_impl->Hidden()) {
        _impl->dirty = true;  // draw again once it is back
        return;
    }
    Vector2 size = _impl->DrawableSize();
    // An unchanged frame leaves the last picture on screen: a still scene costs almost nothing.
    uint64_t hash = frame.ContentHash();
    _impl->pictureHash = hash;
    if (!_impl->dirty && hash == _impl->lastHash) {
        return;
    }
    _impl->device->Draw(frame, static_cast<int>(size.x), static_cast<int>(size.y));
    SDL_GL_SwapWindow(_impl->window);
    _impl->lastHash = hash;
    _impl->dirty = false;
    _impl->lastDrawCalls = _impl->device->drawCalls();
    ++_impl->drawnFrames;
}

void GlRenderer::ApplyTitle(const std::string& title) {
    if (_impl->window != nullptr) {
        SDL_SetWindowTitle(_impl->window, title.c_str());
    }
}

bool GlRenderer::Screenshot(const std::string& path) {
    // The back buffer's content after a swap is undefined, so draw the last frame again.
    Vector2 size = _impl->DrawableSize();
    int w = static_cast<int>(size.x);
    int h = static_cast<int>(size.y);
    _impl->device->Draw(lastFrame(), w, h);
    std::vector<uint8_t> pixels = _impl->device->ReadPixels(w, h);
    if (stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) == 0) {
        Log::Error("Could not write the screenshot \"" + path + "\"");
        return false;
    }
    return true;
}
