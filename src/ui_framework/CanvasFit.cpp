/*
 * Recomputes the scaler's match from the current screen shape, and works out the matching scale
 * for code that paints pictures.
 */
#include "ui_framework/CanvasFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace Zolvar {

void CanvasFit::Apply() {
    auto* scaler = gameObject().GetComponent<eng::CanvasScaler>();
    // The height is a divisor below, so a screen without height keeps the last match.
    if (!scaler || eng::Screen::height() <= 0) return;
    const eng::Vector2 ref = scaler->referenceResolution;
    scaler->matchWidthOrHeight = MatchFor(static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height()),
                                          ref.x / ref.y);
}

float CanvasFit::ScaleOnScreen() {
    const eng::Vector2 screen{static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
    const eng::Vector2 ref = eng::kReferenceScreen;
    if (screen.y <= 0) return 1.0f;
    return eng::CanvasScaler::ScaleFactor(screen, ref, MatchFor(screen.x / screen.y, ref.x / ref.y));
}

// A scale of 0.3 gives 0.5 and a scale of 2 gives 1, so larger screens never raise the texel
// count.
float CanvasFit::PaintDensity() { return std::clamp(ScaleOnScreen(), 0.5f, 1.0f); }

}  // namespace Zolvar
