/*
 * Turns each frame's touches and wheel into handler calls. Process keeps one PointerEventData per
 * finger in m_pointers from its first touch to its release: a new touch goes through Move and
 * Press, a held one through Move and Drag, an ended one through Release. Handlers get that same
 * record by reference, so what they change in it, such as useDragThreshold, steers the later
 * steps.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {
// Lists the object first, then its ancestors up to the root; empty for null. The entries are weak
// pointers because handlers may destroy objects while a list is being walked.
std::vector<ObjectPtr<GameObject>> Chain(GameObject* from) {
    std::vector<ObjectPtr<GameObject>> out;
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) out.emplace_back(&t->gameObject());
    return out;
}
bool Contains(const std::vector<ObjectPtr<GameObject>>& v, const ObjectPtr<GameObject>& g) {
    return std::find(v.begin(), v.end(), g) != v.end();
}
}  // namespace

GameObject* EventSystem::RaycastTarget(Vector2 screen) const {
    UISystem* ui = UISystem::Current();
    return ui ? ui->Raycast(screen) : nullptr;
}

// Answers from the last Move of each finger, not from a fresh raycast.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, e] : m_pointers)
        if ((pointerId < 0 || id == pointerId) && e.pointerEnter) return true;
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (m_selected.get() == object) return;
    GameObject* old = m_selected.get();
    // Stored before the handlers run, so that they already see the new selection when they ask for
    // it.
    m_selected = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
    std::set<int> seen;
    for (int i = 0, n = Input::touchCount(); i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        seen.insert(t.fingerId);
        // Creates a default record when the finger is new; later frames find the same one, with
        // its press and drag state.
        PointerEventData& e = m_pointers[t.fingerId];
        e.pointerId = t.fingerId;
        e.position = t.position;
        e.delta = t.deltaPosition;
        GameObject* hit = RaycastTarget(t.position);
        switch (t.phase) {
            case TouchPhase::Began:
                // Move comes first, so an object gets its enter event before its pointer-down.
                Move(e, hit);
                Press(e, hit);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(e, hit);
                Drag(e);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Release(e, hit, t.phase == TouchPhase::Canceled);
                m_pointers.erase(t.fingerId);
                break;
        }
    }
    // A finger that vanished without ending (its object of input went away) is cancelled.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        Release(it->second, nullptr, true);
        it = m_pointers.erase(it);
    }

    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        PointerEventData e;
        e.position = Input::mousePosition();
        e.scrollDelta = wheel;
        ExecuteHierarchy<IScrollHandler>(RaycastTarget(e.position), [&](IScrollHandler& h) { h.OnScroll(e); });
    }
}

void EventSystem::Press(PointerEventData& e, GameObject* hit) {
    e.eligibleForClick = true;
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    // Pressing anything but the selected object (or what lies inside it) ends its selection.
    if (FindHandler<ISelectHandler>(hit) != m_selected.get()) SetSelectedGameObject(nullptr);
    // The nearest down handler takes the press. Without one, the nearest click handler does, so
    // that Release can still match a click against it.
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    e.pointerPress = press;
    e.rawPointerPress = hit;
    e.pointerDrag = FindHandler<IDragHandler>(hit);
    Execute<IInitializePotentialDragHandler>(e.pointerDrag.get(),
                                             [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

// Compares the old and new ancestor chains so that only the difference gets events: going from
// child B to child C of the same parent sends exit to B and enter to C, and nothing to the parent.
// The hovered list is replaced before any handler runs.
void EventSystem::Move(PointerEventData& e, GameObject* hit) {
    e.pointerEnter = hit;
    std::vector<ObjectPtr<GameObject>> now = Chain(hit);
    std::vector<ObjectPtr<GameObject>> before = std::move(e.hovered);
    e.hovered = now;
    for (auto& g : before)
        if (g && !Contains(now, g)) Execute<IPointerExitHandler>(g.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    for (auto& g : now)
        if (g && !Contains(before, g))
            Execute<IPointerEnterHandler>(g.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::Drag(PointerEventData& e) {
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    // Measured from where the press began, not per frame: at the default threshold of 10, a press
    // that has moved by (6, 8) is exactly far enough. OnBeginDrag still sees dragging as false.
    if (!e.dragging && (!e.useDragThreshold || Vector2::Distance(e.position, e.pressPosition) >= dragThreshold)) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        // Dragging something other than what was pressed (a list under a button) cancels the press.
        if (e.pointerPress != e.pointerDrag) {
            // The pressed object gets its pointer-up now; clearing pointerPress afterwards keeps
            // Release from sending a second one.
            Execute<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            e.pointerPress.reset();
            e.rawPointerPress.reset();
        }
    }
    // The frame that begins a drag can also send its first OnDrag. A finger that has not moved
    // sends none.
    if (e.dragging && e.delta.sqrMagnitude() > 0)
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

// The order is up, click, end of drag, then exits. A click needs the click handler found from the
// release point to be the very object that took the press, so sliding from one button to another
// clicks neither. A cancelled touch still gets its up and end-drag events, but no click.
void EventSystem::Release(PointerEventData& e, GameObject* hit, bool cancelled) {
    GameObject* press = e.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (!cancelled && press && e.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (e.dragging) Execute<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.pointerPress.reset();
    e.pointerDrag.reset();
    e.dragging = false;
    Move(e, nullptr);  // the finger has left the screen
}

}  // namespace eng
