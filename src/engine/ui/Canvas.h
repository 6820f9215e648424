#pragma once
// A canvas draws the UI objects below it over the 3D view, in screen pixels. A root canvas (one with
// no canvas above it) covers the whole screen; its CanvasScaler, if any, sets how many screen pixels
// one canvas unit takes. Canvases draw in increasing sortingOrder (ties: in the order they were
// enabled); a nested canvas belongs to its root unless it overrides the sorting.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/InstanceList.h"

namespace eng {

class RectTransform;

// The portrait screen a UI is laid out for unless its scaler says otherwise, pixels.
inline constexpr Vector2 kReferenceScreen{1242, 2688};

class CanvasScaler : public Component {
public:
    ENG_COMPONENT(CanvasScaler)

    Vector2 referenceResolution = kReferenceScreen;
    // 0: the width decides the scale, 1: the height; in between, a blend of the two in log space,
    // so that halving one side and doubling the other cancel out at 0.5.
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit for a screen of the given size.
    static float ScaleFactor(Vector2 screen, Vector2 reference, float match);
    float ScaleFactor(Vector2 screen) const { return ScaleFactor(screen, referenceResolution, matchWidthOrHeight); }
};

class Canvas : public Component, public InstanceList<Canvas> {
public:
    ENG_COMPONENT(Canvas)

    int sortingOrder = 0;
    bool overrideSorting = false;  // a nested canvas drawn in its own place by sortingOrder

    bool isRootCanvas() const;
    // Drawn as its own layer: a root canvas, or a nested one that overrides the sorting.
    bool drawsOnItsOwn() const { return overrideSorting || isRootCanvas(); }
    Canvas& rootCanvas();
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas object's transform; a canvas on an object with a plain transform draws nothing.
    RectTransform* rectTransform() const;

    // A root canvas takes the screen's size (in canvas units) and centre.
    void FitScreen(Vector2 screen);

protected:
    void OnEnable() override;
    void OnDisable() override { RemoveInstance(); }

private:
    float m_scaleFactor = 1;
    Vector2 m_fittedScreen;
};

}  // namespace eng
