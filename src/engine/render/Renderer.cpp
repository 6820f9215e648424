#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GlProgramCache.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlScene.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RenderTexture.h"

namespace eng {

struct Renderer::Gpu {
    bool gles = false;
    int samples = 0;
    GlResources resources;
    GlScene scene{resources};
    GlStream overlayStream;
    GlTarget screen;
    // The screen is resolved straight into the window unless the window refuses that (on GLES it
    // takes multisampled pictures only of its very own format, in WebGL none): then through a texture.
    bool windowChecked = !kGlMultisampledCopyToWindow, resolveThroughTexture = !kGlMultisampledCopyToWindow;
    std::vector<DrawList2D> lists;  // one per overlay source, kept for their capacity
    ProgramStore programs;
    bool built = false;
    // Nothing was drawn into the last frame: it is black, and the screen's target need not exist.
    bool blank = false;

    // The programs are built when first drawn with, so that the game has opened its files by then.
    GlScene& Scene() {
        if (!built) {
            built = true;
            GlProgramCache cache(std::move(programs));
            std::string error;
            if (!scene.Build(gles, cache, error)) Log::Error("Renderer shaders: " + error);
        }
        return scene;
    }
};

// The overlay sources, kept sorted; Subscription removes entries through the EventCoreBase interface.
struct Renderer::Overlays : detail::EventCoreBase {
    struct Entry {
        uint64_t id;
        int order;
        OverlaySource source;
    };
    std::vector<Entry> entries;
    uint64_t nextId = 0;
    void Remove(uint64_t id) override {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
};

Renderer::Renderer(Engine& engine, std::unique_ptr<Window> window, const WindowOptions& options)
    : m_engine(engine), m_window(std::move(window)), m_options(options), m_gpu(std::make_unique<Gpu>()),
      m_overlays(std::make_shared<Overlays>()) {
    m_gpu->gles = m_window->gles();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    m_gpu->samples = std::clamp(options.msaaSamples, 0, static_cast<int>(maxSamples));
    if (m_gpu->samples == 1) m_gpu->samples = 0;
    m_gpu->programs = options.programs;
    Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", MSAA x" + std::to_string(m_gpu->samples));
}

Renderer::~Renderer() {
    m_gpu.reset();  // GL objects go while the context still exists
}

Renderer* Renderer::Current() { return Engine::HasCurrent() ? Engine::Current().GetSystem<Renderer>() : nullptr; }

int Renderer::msaaSamples() const { return m_gpu->samples; }

void Renderer::LetKeptPixelsGo() { m_gpu->resources.LetKeptPixelsGo(); }

Subscription Renderer::AddOverlaySource(OverlaySource source, int order) {
    auto& e = m_overlays->entries;
    uint64_t id = ++m_overlays->nextId;
    auto at = std::upper_bound(e.begin(), e.end(), order, [](int o, const Overlays::Entry& x) { return o < x.order; });
    e.insert(at, {id, order, std::move(source)});
    return Subscription(m_overlays, id);
}

void Renderer::BeginFrame() { m_window->PumpEvents(m_engine); }

void Renderer::RenderCamera(Camera& camera) {
    if (camera.targetTexture) {
        GlTarget& target = m_gpu->resources.TargetOf(camera.targetTexture, m_gpu->samples);
        m_gpu->Scene().Draw(camera, target, m_stats);
        target.Resolve();
    } else {
        m_gpu->Scene().Draw(camera, m_gpu->screen, m_stats);
    }
}

void Renderer::DrawFrame() {
    Gpu& g = *m_gpu;
    m_stats = {};
    g.resources.BeginFrame(m_engine.time().frameCount);
    GlScene& scene = g.Scene();
    scene.FitShadowMap(m_window->width(), m_window->height());

    std::vector<Camera*> cameras;
    for (Camera* c : Camera::enabledInstances()) cameras.push_back(c);
    // Render textures first (the screen may show them), then by depth.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (static_cast<bool>(a->targetTexture) != static_cast<bool>(b->targetTexture)) return a->targetTexture != nullptr;
        return a->depth < b->depth;
    });
    // The 2D lists, in pixels with the origin bottom-left, are made first: one that covers the whole
    // screen (a full-screen panel, the fade at its darkest) hides what the cameras would draw there.
    const Vector2 size{static_cast<float>(m_window->width()), static_cast<float>(m_window->height())};
    // A source may add or remove sources while it runs: walk a snapshot of the ids.
    std::vector<uint64_t> ids;
    for (const auto& e : m_overlays->entries) ids.push_back(e.id);
    if (g.lists.size() < ids.size()) g.lists.resize(ids.size());
    bool covered = false, overlaid = false;
    for (size_t i = 0; i < ids.size(); ++i) {
        DrawList2D& list = g.lists[i];
        list.Clear();
        auto it = std::find_if(m_overlays->entries.begin(), m_overlays->entries.end(), [&](const auto& e) { return e.id == ids[i]; });
        if (it == m_overlays->entries.end()) continue;
        OverlaySource source = it->source;  // the entry may go while it runs
        source(list, size);
        covered = covered || list.coversScreen;
        overlaid = overlaid || !list.commands.empty();
    }

    const bool screenDrawn =
        !covered && std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; });
    // The multisampled screen, the largest thing the GPU holds, is made when first drawn into: a start
    // spends the first frames on building the menu, with nothing to show yet.
    g.blank = !screenDrawn && !overlaid;
    if (!g.blank) g.screen.Ensure(m_window->width(), m_window->height(), g.samples, g.resolveThroughTexture);
    for (Camera* c : cameras)
        if (c->targetTexture || screenDrawn) RenderCamera(*c);
    const bool collect = m_engine.time().frameCount % 60 == 0;
    if (g.blank) {
        if (collect) g.resources.Collect();
        return;
    }
    g.screen.BindForDrawing();
    if (!screenDrawn) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    GlProgram& overlay = scene.spriteProgram();
    overlay.Use();
    overlay.Set("uViewProj", RenderMath::Orthographic(0, size.x, 0, size.y, -1, 1));
    overlay.Set("uMainTex", 0);
    for (size_t i = 0; i < ids.size(); ++i) {
        const DrawList2D& list = g.lists[i];
        if (list.commands.empty()) continue;
        g.overlayStream.Upload(list.vertices.data(), list.vertices.size() * sizeof(Vertex2D), {2, 2, 4}, list.indices.data(),
                               list.indices.size());
        for (const DrawCommand2D& cmd : list.commands) {
            if (cmd.indexCount == 0) continue;
            bool clip = cmd.clip.width > 0 && cmd.clip.height > 0;
            if (clip) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(Mathf::FloorToInt(cmd.clip.x), Mathf::FloorToInt(cmd.clip.y), Mathf::CeilToInt(cmd.clip.width),
                          Mathf::CeilToInt(cmd.clip.height));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            GlSetBlend(cmd.additive ? BlendMode::Additive : BlendMode::Transparent);
            g.resources.BindTexture(cmd.texture, 0);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
            ++m_stats.drawCalls;
            ++m_stats.overlayDrawCalls;
            m_stats.triangles += static_cast<int>(cmd.indexCount / 3);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    GlSetBlend(BlendMode::Opaque);
    g.screen.Resolve();
    if (collect) g.resources.Collect();
}

void Renderer::Present() {
    Gpu& g = *m_gpu;
    if (g.blank && !m_window->offscreen()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return m_window->Swap();
    }
    if (m_window->offscreen()) {
        // Nobody looks: the frame stays in the renderer's target for screenshots. Waiting for it, as
        // a swap does, keeps the driver from queueing frame after frame.
        glFinish();
        return;
    }
    const bool check = !g.windowChecked;
    // Errors left from before must not be taken for the copy's (a lost context keeps reporting one).
    for (int i = 0; check && i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    g.screen.CopyTo(0);
    if (check) {
        g.windowChecked = true;
        if (glGetError() != GL_NO_ERROR) {
            g.resolveThroughTexture = true;
            Log::Info("Renderer: the window takes no multisampled copy; frames go through a texture");
        }
    }
    m_window->Swap();
}

void Renderer::KeepFrameRate() {
    int fps = m_engine.targetFrameRate();
    if (m_window->offscreen() || Window::hostPaced() || fps <= 0) return;
    if (m_window->vsync()) {
        // Vsync already holds frames to the display's rate; wait only when the game asks for fewer.
        int hz = m_window->refreshRate();
        if (hz > 0 && hz <= fps + 1) return;
    }
    const double interval = 1.0 / fps;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double now = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
    m_nextFrameDue = (m_nextFrameDue == 0 || now > m_nextFrameDue + interval) ? now + interval : m_nextFrameDue + interval;
    while (now < m_nextFrameDue) {
        double left = m_nextFrameDue - now;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        now = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
    }
}

void Renderer::Render() {
    DrawFrame();
    if (!m_options.screenshotPath.empty() && m_engine.time().frameCount == m_options.screenshotFrame) {
        if (SaveScreenshot(m_options.screenshotPath)) {
            Log::Notice("Screenshot written to " + m_options.screenshotPath);
            if (m_options.quitAfterScreenshot) m_engine.RequestQuit();
        } else {
            Log::Error("Screenshot could not be written to " + m_options.screenshotPath);
            m_engine.RequestQuit(1);
        }
    }
    Present();
    KeepFrameRate();
}

Texture Renderer::ReadPixels() const {
    if (m_gpu->blank) {
        Texture out(m_window->width(), m_window->height());
        std::vector<uint8_t>& pixels = out.mutablePixels();
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 4 == 3 ? 255 : 0;  // opaque black
        return out;
    }
    const GlTarget& s = m_gpu->screen;
    Texture out(s.width(), s.height());
    std::vector<uint8_t> rows;
    s.ReadPixels(rows);
    out.mutablePixels() = std::move(rows);
    return out;
}

bool Renderer::SaveScreenshot(const std::string& path) const { return WritePng(ReadPixels(), path); }

Renderer* InstallWindowAndRenderer(Engine& engine, const WindowOptions& options) {
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, error);
    if (!window) {
        Log::Error("No window: " + error);
        return nullptr;
    }
    return &engine.AddSystem<Renderer>(engine, std::move(window), options);
}

}  // namespace eng
