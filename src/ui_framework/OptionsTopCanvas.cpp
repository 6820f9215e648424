/*
 * Eases the overlay towards the position its visibility flag picks, on unscaled time.
 */
#include "ui_framework/OptionsTopCanvas.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Zolvar::UI {

void OptionsTopCanvas::Update() {
    eng::RectTransform* rect = eng::AsRect(transform());
    if (!rect) return;
    const eng::Vector2 target = m_positions[m_visible ? 1 : 0];
    const eng::Vector2 now = rect->anchoredPosition();
    if (now == target) return;
    // With damping 10 and a 0.02 s frame, the step covers 0.2 of the remaining distance. The cap
    // at 1 keeps a long frame from overshooting.
    const float step = std::min(1.0f, m_damping * eng::Time::unscaledDeltaTime());
    rect->setAnchoredPosition(now + (target - now) * step);
}

}  // namespace Zolvar::UI
