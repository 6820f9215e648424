#pragma once
// Keeps the whole portrait reference screen in view on any screen shape: the canvas scaler follows
// the width on screens narrower than the reference and the height on wider ones (a landscape window
// shows the portrait layout in the middle, with room on both sides).
#include "engine/core/Component.h"

namespace Zolvar {

class CanvasFit : public eng::Component {
public:
    ENG_COMPONENT(CanvasFit)

    // The scaler's match for a screen of this shape and a reference of that shape (width / height).
    static float MatchFor(float screenAspect, float referenceAspect) { return screenAspect > referenceAspect ? 1.0f : 0.0f; }
    // Screen pixels per unit of the reference screen on the current screen: how large a fitted UI is drawn.
    static float ScaleOnScreen();
    // Texels per unit of the reference screen that painted pictures (panels, rings, maps) are made
    // with: as fine as this screen shows them, but no coarser than half, so that a window made larger
    // later stays sharp enough.
    static float PaintDensity();

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace Zolvar
