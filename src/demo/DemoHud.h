#pragma once
// The demo's 2D layer, built from the UI toolkit: a score bar with a card per side and a slot per
// throw, a big button and a power gauge that swings. Esc leaves the demo.
#include <array>

#include "engine/core/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace demo {

class BagThrows;

class DemoHud : public eng::Component {
public:
    ENG_COMPONENT(DemoHud)

    const BagThrows* throws = nullptr;

protected:
    void Awake() override;
    void Update() override;

private:
    std::array<eng::Image*, 2> m_slots{};
    std::array<eng::Text*, 2> m_slotTexts{};
    eng::Image* m_gauge = nullptr;
};

}  // namespace demo
