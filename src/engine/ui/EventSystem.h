#pragma once
// The pointer event system. Every frame each touch (the mouse is finger 0) is sent to the top-most
// raycast target under it, across the canvases in their drawing order: a graphic with raycastTarget,
// not under a fade group that lets touches through, not clipped away by a mask. The events go to
// components that implement the handler interfaces below, on the touched object or the nearest of
// its ancestors that has one. A press that is released outside what it pressed, or that turns into
// a drag of something else (a scroll view), is no click.
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, y up
    Vector2 delta;          // pixels moved since the last frame
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;    // wheel steps, for scroll handlers
    ObjectPtr<GameObject> pointerEnter;     // the raycast target under the pointer now
    ObjectPtr<GameObject> pointerPress;     // the object that took the press (down or click handler)
    ObjectPtr<GameObject> rawPointerPress;  // the raycast target at the press
    ObjectPtr<GameObject> pointerDrag;      // the object drag events go to
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may clear it to drag from the first pixel
    std::vector<ObjectPtr<GameObject>> hovered;  // the target under the pointer and its ancestors
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Sent at the press to the object that would be dragged, before any drag starts.
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class EventSystem {
public:
    // The running engine's event system, or nullptr before any canvas exists.
    static EventSystem* current();

    float dragThreshold = 10;  // pixels a press must move before it becomes a drag

    // Reads this frame's touches and wheel and sends the events.
    void Process();

    // The top-most raycast target at a screen point, or nullptr.
    GameObject* RaycastTarget(Vector2 screen) const;
    // Whether the finger (any finger for -1) is over a raycast target.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    // Deselects the old object and selects the new (their select handlers run).
    void SetSelectedGameObject(GameObject* object);

    // The first object from `from` upwards with an enabled component implementing I.
    template <class I>
    static GameObject* FindHandler(GameObject* from);
    // Calls fn on every enabled component of `target` implementing I; false when there is none.
    template <class I, class F>
    static bool Execute(GameObject* target, F&& fn);
    // Execute on FindHandler(from); returns the object that handled it.
    template <class I, class F>
    static GameObject* ExecuteHierarchy(GameObject* from, F&& fn);

private:
    void Press(PointerEventData& e, GameObject* hit);
    void Move(PointerEventData& e, GameObject* hit);
    void Drag(PointerEventData& e);
    void Release(PointerEventData& e, GameObject* hit, bool cancelled);

    std::map<int, PointerEventData> m_pointers;  // by finger
    ObjectPtr<GameObject> m_selected;
};

template <class I>
GameObject* EventSystem::FindHandler(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return &t->gameObject();
    return nullptr;
}

template <class I, class F>
bool EventSystem::Execute(GameObject* target, F&& fn) {
    if (!target) return false;
    // Handlers may add or remove components: collect first, call through weak pointers.
    std::vector<ObjectPtr<Component>> handlers;
    for (auto& c : target->components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    for (auto& h : handlers)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
    return !handlers.empty();
}

template <class I, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* from, F&& fn) {
    GameObject* target = FindHandler<I>(from);
    Execute<I>(target, fn);
    return target;
}

}  // namespace eng
