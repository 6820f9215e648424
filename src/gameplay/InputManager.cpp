/*
 * Sums drag events per frame and stamps the sum with the frame number, so a reader gets zero in a
 * frame without drags; layer names resolve through a small fixed table.
 */
#include "gameplay/InputManager.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Zolvar {

eng::Vector2 SlideArea::dragDelta() const {
    return m_deltaFrame == eng::Time::frameCount() ? m_delta : eng::Vector2::zero();
}

void SlideArea::OnPointerDown(eng::PointerEventData& e) {
    if (std::find(m_pointers.begin(), m_pointers.end(), e.pointerId) == m_pointers.end()) m_pointers.push_back(e.pointerId);
}

void SlideArea::OnPointerUp(eng::PointerEventData& e) { std::erase(m_pointers, e.pointerId); }

void SlideArea::OnDrag(eng::PointerEventData& e) {
    const uint64_t frame = eng::Time::frameCount();
    // The first drag event of a frame starts a new sum, and later ones, other fingers' included,
    // add to it.
    if (m_deltaFrame != frame) m_delta = eng::Vector2::zero();
    m_delta += e.delta;
    m_deltaFrame = frame;
}

int TouchManager::NameToLayer(std::string_view name) {
    struct Named {
        std::string_view name;
        int layer;
    };
    static constexpr Named kLayers[] = {{"Default", 0}, {"UI", 5}, {"Background", 8}};
    for (const Named& n : kLayers)
        if (n.name == name) return n.layer;
    return -1;
}

void TouchManager::Start() {
    const int layer = NameToLayer("Background");
    // An unknown name gives -1, which is no valid shift count, so the mask stays 0; layer 8 gives
    // 256.
    m_backgroundLayerMask = layer >= 0 ? 1 << layer : 0;
}

}  // namespace Zolvar
