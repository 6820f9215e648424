/*
 * Finds what the canvases show by one walk down their trees, which gathers the matrix to window
 * pixels, the group state and the clip rectangle on the way. Raycasts, the draw list and the
 * report for tools all use that walk, so they agree on order and masks. Canvases come sorted
 * bottom first; drawing takes them that way and a raycast backwards. A frame starts by fitting the
 * root canvases to the screen, because the pointer events and key focus handled next rely on it.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldSpaceAnchor.h"

namespace eng {

namespace {

// What the way down from a canvas to an object has made of it.
struct WalkState {
    Matrix4x4 toScreen;
    CanvasGroup::State group;
    // In window pixels, and meaningful only while clipped is set.
    Rect clip;
    bool clipped = false;
};

// Visits every enabled graphic of a canvas layer in drawing order (parents before children, siblings
// in order); nested canvases that draw as layers of their own are left to their turn.
// The screen box round a local rectangle.
Rect ScreenBox(const Matrix4x4& toScreen, Rect r) {
    // Inverted infinities let the first corner set all the bounds. Rotation makes all four corners
    // matter: a 2 by 2 square turned 45 degrees about its centre needs a box about 2.83 wide.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Vector2 corner : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMax()}, Vector2{r.xMin(), r.yMax()},
                           Vector2{r.xMax(), r.yMin()}}) {
        Vector3 p = toScreen.MultiplyPoint(Vector3(corner));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The state is passed by value, so what one branch adds to it never reaches its siblings. An
// inactive object, or one without a rectangle, ends its whole branch.
template <class F>
void Walk(Transform& t, WalkState s, bool layerRoot, F& visit) {
    GameObject& go = t.gameObject();
    RectTransform* rt = AsRect(t);
    if (!go.activeInHierarchy() || !rt) return;
    const RectTransform::Parts& parts = rt->parts();
    // The layer's root is exempt, otherwise a canvas with overrideSorting would skip itself.
    if (!layerRoot && parts.canvas && (!parts.canvas->enabled() || parts.canvas->overrideSorting)) return;
    s.toScreen = s.toScreen * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    for (CanvasGroup* g : parts.groups)
        if (g->enabled()) s.group.Enter(*g);
    // Comes before the visits, so a mask cuts its own object's graphics too. A rotated mask clips
    // to the upright box round it.
    if (parts.mask && parts.mask->enabled()) {
        const Rect box = ScreenBox(s.toScreen, rt->rect());
        float x0 = box.xMin(), y0 = box.yMin(), x1 = box.xMax(), y1 = box.yMax();
        if (s.clipped) {
            x0 = std::max(x0, s.clip.xMin()), y0 = std::max(y0, s.clip.yMin());
            x1 = std::min(x1, s.clip.xMax()), y1 = std::min(y1, s.clip.yMax());
        }
        // Masks that do not meet leave a zero size, not a negative one: 0..100 cut with 200..300
        // gives x0 = 200, x1 = 100 and width 0.
        s.clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        s.clipped = true;
    }
    for (Graphic* g : parts.graphics)
        if (g->enabled()) visit(*g, s);
    for (Transform* child : t.children()) Walk(*child, s, false, visit);
}

template <class F>
void WalkCanvas(Canvas& canvas, F&& visit) {
    Transform& t = canvas.transform();
    WalkState s;
    if (Transform* parent = t.parent()) {
        // Walk multiplies in the canvas's own transform, so starting from anything but the
        // parent's matrix would count it twice.
        s.toScreen = parent->localToWorldMatrix();
        s.group = CanvasGroup::StateAt(parent->gameObject());
    }
    Walk(t, s, true, visit);
}

}  // namespace

UISystem& UISystem::Of(Engine& engine) {
    if (auto* s = engine.GetSystem<UISystem>()) return *s;
    return engine.AddSystem<UISystem>();
}

UISystem* UISystem::Current() { return Engine::HasCurrent() ? Engine::Current().GetSystem<UISystem>() : nullptr; }

EventSystem* EventSystem::current() {
    UISystem* ui = UISystem::Current();
    return ui ? &ui->eventSystem() : nullptr;
}

void UISystem::BeginFrame() {
    // Tried each frame until the subscription is active, since a renderer may turn up later than
    // this system.
    if (!m_overlay.active())
        if (Renderer* renderer = Renderer::Current())
            m_overlay = renderer->AddOverlaySource([this](DrawList2D& list, Vector2) { BuildDrawList(list); });
    UpdateLayout();
    m_events.Process();
    m_focus.Update(*this);
}

void UISystem::LateFrame() {
    // Loops over a copy, because an anchor switched on or off during Place changes the instance
    // list.
    for (WorldSpaceAnchor* a : std::vector<WorldSpaceAnchor*>(WorldSpaceAnchor::enabledInstances())) a->Place();
}

void UISystem::UpdateLayout() {
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (Canvas* c : Canvas::enabledInstances())
        if (c->isRootCanvas()) c->FitScreen(screen);
}

std::vector<Canvas*> UISystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvas::enabledInstances())
        if (c->rectTransform() && c->drawsOnItsOwn()) out.push_back(c);
    // Stable, so canvases of equal sortingOrder keep their instance order and do not swap between
    // frames.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

GameObject* UISystem::Raycast(Vector2 screen) const {
    std::vector<Canvas*> canvases = SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* top = nullptr;  // the last hit in drawing order is the one drawn on top
        WalkCanvas(**it, [&](Graphic& g, const WalkState& s) {
            if (!g.raycastTarget || !s.group.blocksRaycasts) return;
            if (s.clipped && !s.clip.Contains(screen)) return;
            Vector2 local;
            if (ScreenPointToLocal(s.toScreen, screen, local) && g.HitTest(local)) top = &g.gameObject();
        });
        if (top) return top;
    }
    return nullptr;
}

void UISystem::BuildDrawList(DrawList2D& list) {
    UpdateLayout();
    struct Visit {
        Graphic* graphic;
        WalkState state;
        float pixelsPerUnit;
    };
    std::vector<Visit> visits;
    for (Canvas* canvas : SortedCanvases())
        WalkCanvas(*canvas, [&](Graphic& g, const WalkState& s) { visits.push_back({&g, s, canvas->scaleFactor()}); });
    // All glyphs are rasterised before the first mesh is built, as texts with the same font share
    // one atlas.
    for (const Visit& v : visits) v.graphic->Prepare(v.pixelsPerUnit);
    // One batch across the canvases: what a higher canvas draws over a lower one still comes after it.
    for (const Visit& v : visits) {
        m_mesh.Clear();
        v.graphic->Populate(m_mesh, v.pixelsPerUnit);
        Color tint = v.graphic->stateTint();
        tint.a *= v.state.group.alpha;
        m_batcher.Add(m_mesh, v.state.toScreen, tint, v.graphic->mainTexture(), v.state.clipped ? &v.state.clip : nullptr);
    }
    // Flushed before the focus draws, so that its marks are appended after the graphics.
    m_batcher.Flush(list, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    m_focus.Draw(list);
}

std::vector<DrawnGraphic> UISystem::DrawnGraphics() const {
    std::vector<DrawnGraphic> out;
    for (Canvas* canvas : SortedCanvases())
        WalkCanvas(*canvas, [&](Graphic& g, const WalkState& s) {
            DrawnGraphic d;
            d.object = &g.gameObject();
            d.box = ScreenBox(s.toScreen, g.rectTransform().rect());
            d.alpha = g.color().a * g.stateTint().a * s.group.alpha;
            if (const auto* text = dynamic_cast<const Text*>(&g)) {
                d.text = true;
                d.words = text->text();
                const Rect ink = text->inkRect();
                if (ink.width <= 0) return;
                d.ink = ScreenBox(s.toScreen, ink);
                if (s.clipped) {
                    const float x0 = std::max(d.ink.xMin(), s.clip.xMin()), y0 = std::max(d.ink.yMin(), s.clip.yMin());
                    const float x1 = std::min(d.ink.xMax(), s.clip.xMax()), y1 = std::min(d.ink.yMax(), s.clip.yMax());
                    if (x1 <= x0 || y1 <= y0) return;
                    d.ink = {x0, y0, x1 - x0, y1 - y0};
                }
                // A vector ignores translation, so its length is the window pixels per canvas
                // unit: size 40 at scale 1.5 gives 60.
                const Vector3 unit = s.toScreen.MultiplyVector(Vector3(0, 1, 0));
                d.pixelSize = static_cast<float>(text->resolvedFontSize()) * std::sqrt(unit.x * unit.x + unit.y * unit.y);
            }
            out.push_back(std::move(d));
        });
    return out;
}

}  // namespace eng
