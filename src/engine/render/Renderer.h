#pragma once
// Draws the scene every frame: each enabled camera in order of depth (render-texture cameras
// first), with the sun's shadow map, the sky, meshes, particles, and then the 2D overlay lists on
// top. It also pumps the window's events at the very start of a frame, writes the screenshot and
// keeps to the engine's frame rate. Headless runs do not install it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace eng {

class Camera;

struct RenderStats {
    int drawCalls = 0;         // everything, shadows and overlay included
    int overlayDrawCalls = 0;  // the 2D lists' share
    int triangles = 0;
    int particles = 0;
};

// Fills a list for this frame; screenSize is the drawable size in pixels.
using OverlaySource = std::function<void(DrawList2D& list, Vector2 screenSize)>;

class Renderer : public EngineSystem {
public:
    Renderer(Engine& engine, std::unique_ptr<Window> window, const WindowOptions& options);
    ~Renderer() override;

    // The renderer of the running engine, or nullptr (headless).
    static Renderer* Current();

    int order() const override { return -2000; }  // events are in before the input system reads them
    void BeginFrame() override;
    void Render() override;

    // Overlay lists are drawn in increasing order, then in the order they were added. The source
    // stays until the subscription goes.
    [[nodiscard]] Subscription AddOverlaySource(OverlaySource source, int order = 0);

    // Draws one camera into its target now.
    void RenderCamera(Camera& camera);
    // The last frame drawn, read back from the GPU (rows bottom first).
    Texture ReadPixels() const;
    bool SaveScreenshot(const std::string& path) const;

    Window& window() { return *m_window; }
    const RenderStats& stats() const { return m_stats; }
    int msaaSamples() const;
    // For the end of the last run of a process: the atlases, whose only copy is on the GPU, are not
    // read back when the renderer closes (a screenful of pixels nobody would look at).
    void LetKeptPixelsGo();

private:
    struct Gpu;
    struct Overlays;
    void DrawFrame();
    void Present();
    void KeepFrameRate();

    Engine& m_engine;
    std::unique_ptr<Window> m_window;
    WindowOptions m_options;
    std::unique_ptr<Gpu> m_gpu;
    std::shared_ptr<Overlays> m_overlays;
    RenderStats m_stats;
    double m_nextFrameDue = 0;
};

// Opens the window (or the offscreen context) and adds the renderer to the engine; nullptr, with the
// reason in the log, when no OpenGL context can be had.
Renderer* InstallWindowAndRenderer(Engine& engine, const WindowOptions& options);

}  // namespace eng
