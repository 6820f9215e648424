/*
 * Opens the SDL window with its OpenGL context, keeps the drawable size up to date and passes
 * SDL's events on to the engine and Input. Open builds the object in stages, and the destructor
 * undoes whichever stages were reached, so a failed attempt needs no cleanup of its own. Size
 * changes go through RefreshSize, which also tells Screen. Pause requests meet in Pause, which
 * lets only real changes through to the engine.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/GlDriverPin.h"

namespace eng {

namespace {
// SDL keeps these attributes globally and reads them when a window and its context are created, so
// this must run before SDL_CreateWindow, and again before a retry. The reset keeps settings of an
// earlier attempt from leaking into the next.
void RequestContext(bool gles, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own buffers
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

void SetIcon(SDL_Window* window, const Texture& icon) {
    // The surface only points at these pixels, so rows must outlive it.
    std::vector<uint8_t> rows = icon.RowsTopFirst();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), icon.width(), icon.height(), 32,
                                                              icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}
}  // namespace

bool Window::NoDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A variable that is present but empty counts as not set.
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v && *v;
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
#else
    return false;
#endif
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // SDL picks its driver while the video subsystem starts, so the hint has to come first.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!options.windowClass.empty()) {
        // SDL 2 reads the class from the environment only.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
        // The last argument, 0, leaves a value already in the environment alone.
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // From here on each return hands over or destroys this object, and its destructor balances the
    // SDL_InitSubSystem above. The return before it needs no such balance, as the start failed.
    std::unique_ptr<Window> w(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    // The offscreen driver can also have been chosen through SDL_VIDEODRIVER, so the driver in use
    // is asked as well as the option.
    w->m_offscreen = options.offscreen || (driver && std::strcmp(driver, "offscreen") == 0);
#if defined(__ANDROID__) || defined(__IPHONEOS__) || defined(__EMSCRIPTEN__)
    w->m_gles = true;
#else
    w->m_gles = options.gles;
#endif
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (w->m_offscreen) flags |= SDL_WINDOW_HIDDEN;
    else if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = options.width, height = options.height;
    SDL_Rect usable;
    // usable is read only once the call has filled it. With 1040 usable points the limit is 936: a
    // 540 x 1170 window gets k = 0.8 and opens at 432 x 936.
    if (!w->m_offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 9 / 10) {
        // A tall portrait window on a landscape desktop: shrink it to fit, keeping its shape.
        float k = static_cast<float>(usable.h) * 0.9f / static_cast<float>(height);
        width = std::max(1, static_cast<int>(static_cast<float>(width) * k));
        height = std::max(1, static_cast<int>(static_cast<float>(height) * k));
    }
    RequestContext(w->m_gles, 0);
    w->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (w->m_window) w->m_context = SDL_GL_CreateContext(w->m_window);
    // The window is made anew along with the context, because its pixel format was chosen for the
    // first request. Assigning m_window again, even to null, also keeps the destructor from
    // destroying the old window twice.
    if (!w->m_context && !w->m_gles) {
        // Some phones and remote desktops offer only GLES.
        if (w->m_window) SDL_DestroyWindow(w->m_window);
        w->m_gles = true;
        RequestContext(true, 0);
        w->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (w->m_window) w->m_context = SDL_GL_CreateContext(w->m_window);
    }
    if (!w->m_context) {
        error = std::string("OpenGL context: ") + SDL_GetError();
        return nullptr;  // the destructor closes what was opened
    }
    PinGlDriverForLeakCheck();
    if (options.icon && !w->m_offscreen)
        if (const TexturePtr icon = options.icon()) SetIcon(w->m_window, *icon);
    // Records what the driver granted, not what was asked for. The swap interval belongs to the
    // current context, so this must follow the context's creation.
    w->m_vsync = options.vsync && !w->m_offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (!w->m_vsync) SDL_GL_SetSwapInterval(0);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
    // Gives Screen its size now, before any resize event has come.
    w->RefreshSize();
    if (!w->m_offscreen) {
        Input::OpenAccelerometer();
        Input::OpenGameControllers();
    }
    return w;
}

// The context goes before the window it was made for. Either may be null when Open gave up
// halfway.
Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Window points and drawable pixels differ on high-density displays: 540 points shown with 1080
// pixels give a ratio of 2. The size is kept at 1 or more, so users of it never meet a zero, and a
// window width of 0 gives a ratio of 1.
void Window::RefreshSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(m_window, &pw, &ph);
    SDL_GetWindowSize(m_window, &ww, &wh);
    m_width = std::max(1, pw);
    m_height = std::max(1, ph);
    Screen::SetSize(m_width, m_height);
    Screen::SetPixelRatio(ww > 0 ? static_cast<float>(m_width) / static_cast<float>(ww) : 1.0f);
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
    RefreshSize();
}

// The desktop fullscreen flag includes the bit of plain fullscreen, so this is true for both
// kinds.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetFullscreen(bool fullscreen) {
    if (m_offscreen) return;  // nothing to fill
    SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshSize();
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(m_window);
    // A failed lookup gives a negative index, for which the first display stands in.
    return SDL_GetCurrentDisplayMode(std::max(0, display), &mode) == 0 ? mode.refresh_rate : 0;
}

// Runs until the queue is empty. Each event is first acted on here and then given to Input,
// whatever its type, so Input already finds the new size or pause state in place.
void Window::PumpEvents(Engine& engine) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Pause(engine, true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Pause(engine, false);
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, or holding F11 would keep switching back and forth.
                if (ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) SetFullscreen(!fullscreen());
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSize(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocused(false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocused(true); break;
                    case SDL_WINDOWEVENT_MINIMIZED: Pause(engine, true); break;
                    case SDL_WINDOWEVENT_RESTORED: Pause(engine, false); break;
                    default: break;
                }
                break;
            default:
                break;
        }
        Input::HandleSdlEvent(ev);
    }
}

void Window::Pause(Engine& engine, bool paused) {
    // Restoring from maximised also says "restored": only real changes reach the game.
    if (paused == m_paused) return;
    // Stored before the engine is told, so a nested call with the same value returns at once.
    m_paused = paused;
    engine.SetPaused(paused);
}

void Window::Swap() { SDL_GL_SwapWindow(m_window); }

}  // namespace eng
