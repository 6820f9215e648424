#pragma once
// Input services beside the throw: a slide area on the UI that reports how a finger drags across it,
// the input manager that hands that drag out scaled by a sensitivity, and the touch manager that knows
// which object layer touches go to.
#include <string_view>
#include <vector>

#include "app/MySingleton.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

namespace Zolvar {

// A UI drag surface (it needs a raycast target on its object).
class SlideArea : public eng::Component,
                  public eng::IPointerDownHandler,
                  public eng::IPointerUpHandler,
                  public eng::IDragHandler {
public:
    ENG_COMPONENT(SlideArea)

    // Pixels dragged across the area in this frame.
    eng::Vector2 dragDelta() const;
    // Fingers pressed on the area.
    int touchCount() const { return static_cast<int>(m_pointers.size()); }

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;

protected:
    void OnDisable() override { m_pointers.clear(); }

private:
    std::vector<int> m_pointers;
    eng::Vector2 m_delta;
    uint64_t m_deltaFrame = 0;
};

class InputManager : public MySingleton::Singleton<InputManager> {
public:
    ENG_COMPONENT(InputManager)

    SlideArea* m_slideArea = nullptr;
    float sensitivity = 1.0f;

    eng::Vector2 moveDelta() const { return m_slideArea ? m_slideArea->dragDelta() * sensitivity : eng::Vector2::zero(); }
    bool isMoving() const { return m_slideArea && m_slideArea->touchCount() > 0; }
};

class TouchManager : public eng::Component {
public:
    ENG_COMPONENT(TouchManager)

    // The game's object layers by name; -1 for a name it does not have.
    static int NameToLayer(std::string_view name);

    // One bit for the "Background" layer, once started.
    int backgroundLayerMask() const { return m_backgroundLayerMask; }

protected:
    void Start() override;

private:
    int m_backgroundLayerMask = 0;
};

}  // namespace Zolvar
