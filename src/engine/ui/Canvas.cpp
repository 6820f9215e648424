/*
 * Finds the root of nested canvases by walking up the parents, and sizes a canvas to the screen so
 * that one canvas unit covers m_scaleFactor pixels. Disabled canvases are passed over in the walk,
 * so a canvas below only disabled ones counts as a root.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {

// With match 0.5, half the reference width (log -1) and twice its height (log 1) blend to 0,
// giving scale 1. Sizes of zero or less have no usable logarithm and give 1.
float CanvasScaler::ScaleFactor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    return *root;
}

// Nested canvases report their root's factor. The cast is there only because rootCanvas() is not
// const.
float Canvas::scaleFactor() const { return const_cast<Canvas*>(this)->rootCanvas().m_scaleFactor; }

RectTransform* Canvas::rectTransform() const { return AsRect(transform()); }

void Canvas::FitScreen(Vector2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    float scale = scaler && scaler->enabled() ? scaler->ScaleFactor(screen) : 1.0f;
    // Repeat calls with the same screen and scale leave the transform alone.
    if (screen == m_fittedScreen && scale == m_scaleFactor) return;
    m_fittedScreen = screen;
    m_scaleFactor = scale;
    Transform* parent = rt->parent();
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    // Dividing by the parent's scale cancels it: scale 2 under a parent of 4 gives local 0.5. A
    // zero axis is left undivided.
    auto over = [](float a, float b) { return b != 0 ? a / b : a; };
    rt->setRotation(Quaternion::identity());
    rt->setLocalScale({over(scale, parentScale.x), over(scale, parentScale.y), over(scale, parentScale.z)});
    rt->setPivot({0.5f, 0.5f});
    // At scale 0.5 a screen 1242 pixels wide is 2484 units wide. The centred pivot makes the
    // position below the screen's centre.
    rt->setSizeDelta(screen / scale);
    rt->setPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
}

void Canvas::OnEnable() {
    if (!rectTransform()) Log::Warning("Canvas on " + name() + " needs a RectTransform; it draws nothing");
    AddInstance();
    UISystem::Of(Engine::Current());
}

}  // namespace eng
