#pragma once
// The settings overlay: slides between two preset screen positions, the first when hidden and the
// second when shown, closing in on the one its flag names a little more every frame.
#include <array>

#include "engine/core/Math.h"
#include "ui_framework/AUITopCanvas.h"

namespace Zolvar::UI {

class OptionsTopCanvas : public AUITopCanvas {
public:
    ENG_COMPONENT(OptionsTopCanvas)

    // Scene values: anchored positions of the overlay (hidden, shown), canvas units; how fast it
    // closes in on the target, per second.
    std::array<eng::Vector2, 2> m_positions{};
    float m_damping = 10.0f;

protected:
    void Update() override;
};

}  // namespace Zolvar::UI
