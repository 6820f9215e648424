#include "ui_framework/CanvasFit.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace Zolvar {

void CanvasFit::Apply() {
    auto* scaler = gameObject().GetComponent<eng::CanvasScaler>();
    if (!scaler || eng::Screen::height() <= 0) return;
    const eng::Vector2 ref = scaler->referenceResolution;
    scaler->matchWidthOrHeight = MatchFor(static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height()),
                                          ref.x / ref.y);
}

}  // namespace Zolvar
