#pragma once
// The SDL window and its OpenGL context (3.3 core, or OpenGL ES 3 on phones and WebGL 2 in browsers).
// Offscreen it uses SDL's offscreen video driver, which gets its context from EGL, so real pixels need
// no display.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/ProgramStore.h"
#include "engine/render/Texture.h"

struct SDL_Window;

namespace eng {

class Engine;

struct WindowOptions {
    int width = 540;    // window points, portrait like a phone
    int height = 1170;
    std::string title;        // what the desktop shows on the window
    // The window's class on X11 and its app id on Wayland: the name of the program's desktop entry, so
    // that the desktop shows the running window under the entry's name and icon. Empty: SDL's own
    // choice (the program file's name). SDL_VIDEO_X11_WMCLASS in the environment wins either way.
    std::string windowClass;
    // Paints the icon, for a window the desktop shows; none: the system's default.
    std::function<TexturePtr()> icon;
    bool fullscreen = false;  // F11 switches in either case
    bool offscreen = false;  // no window on any display
    bool vsync = true;
    bool gles = false;       // OpenGL ES 3 shaders and context even where desktop GL exists
    int msaaSamples = 4;     // fewer when the GPU offers fewer; 0 turns anti-aliasing off
    std::string screenshotPath;    // non-empty: a PNG of frame screenshotFrame goes here
    uint64_t screenshotFrame = 1;  // engine frame count at which to take it
    bool quitAfterScreenshot = false;
    ProgramStore programs;  // none: every run compiles its shaders
};

class Window {
public:
    // True when no window could be seen: no X11 or Wayland display to show it on, and no SDL video driver
    // (such as "offscreen") asked for by SDL_VIDEODRIVER.
    static bool NoDisplay();
    // nullptr and a reason when no window or context can be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool gles() const { return m_gles; }
    bool offscreen() const { return m_offscreen; }
    bool vsync() const { return m_vsync; }
    // Frames come when the host calls for them, at its own rate (a browser's animation frames), so a
    // frame never waits for the next.
#ifdef __EMSCRIPTEN__
    static constexpr bool hostPaced() { return true; }
#else
    static constexpr bool hostPaced() { return false; }
#endif
    // Drawable pixels.
    int width() const { return m_width; }
    int height() const { return m_height; }
    void SetSize(int width, int height);
    bool fullscreen() const;
    void SetFullscreen(bool fullscreen);
    // The display's refresh rate in hertz; 0 when unknown.
    int refreshRate() const;

    // Hands every pending SDL event on: input to Input, size to Screen, quit, focus and
    // minimising to the engine.
    void PumpEvents(Engine& engine);
    void Swap();
    // The game pauses, or goes on, as when the window is minimised or restored (and a page is hidden
    // or shown); telling it again what it already is does nothing.
    void Pause(Engine& engine, bool paused);

private:
    Window() = default;
    void RefreshSize();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;  // SDL_GLContext
    bool m_gles = false;
    bool m_offscreen = false;
    bool m_vsync = false;
    bool m_paused = false;
    int m_width = 0, m_height = 0;
};

}  // namespace eng
