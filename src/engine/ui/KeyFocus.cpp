/*
 * Turns keys into focus moves and injected touches over a list of buttons rebuilt from the drawn
 * graphics. Update first lets a real touch hide the focus and ends a held press, then reads the
 * keys, finds the focused object again in the fresh list and acts on it. Between frames it keeps
 * the object, its box, the visible flag and the point of a held press; Draw uses the box as Update
 * last left it.
 */
#include "engine/ui/KeyFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {

// The walk starts at the child itself, so an object counts as below itself.
bool Below(const GameObject& child, const GameObject& ancestor) {
    for (const Transform* t = &child.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

std::vector<KeyFocus::Target> ReadingOrder(std::vector<KeyFocus::Target> targets) {
    std::stable_sort(targets.begin(), targets.end(),
                     [](const auto& a, const auto& b) { return a.box.center().y > b.box.center().y; });
    // A row holds the buttons whose centres lie within half the height of its first one.
    for (size_t row = 0; row < targets.size();) {
        size_t end = row + 1;
        // Measured from the row's first box, not the previous one, so a staircase of buttons
        // cannot chain into one row. With a first box 40 high centred at y 300, a centre at 285
        // joins (15 < 20) and one at 280 starts the next row.
        const Rect& first = targets[row].box;
        while (end < targets.size() && first.center().y - targets[end].box.center().y < first.height * 0.5f) ++end;
        std::stable_sort(targets.begin() + static_cast<std::ptrdiff_t>(row), targets.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const auto& a, const auto& b) { return a.box.center().x < b.box.center().x; });
        row = end;
    }
    return targets;
}

// The nearest target that lies that way from `from`, favouring those straight ahead.
const KeyFocus::Target* Nearest(const std::vector<KeyFocus::Target>& targets, const KeyFocus::Target& from, Vector2 way) {
    const KeyFocus::Target* best = nullptr;
    float bestScore = 0;
    for (const KeyFocus::Target& t : targets) {
        const Vector2 d = t.box.center() - from.box.center();
        const float along = d.x * way.x + d.y * way.y;
        // At least a pixel of progress is asked for, so buttons level with this one are not taken
        // for neighbours.
        if (t.object == from.object || along <= 1.0f) continue;
        // Sideways distance costs double: going right, a button 100 straight ahead scores 100 and
        // beats one 60 ahead and 30 aside, which scores 60 + 60 = 120. On a tie the earlier in
        // reading order stays.
        const float score = along + 2.0f * std::fabs(d.x * way.y - d.y * way.x);
        if (!best || score < bestScore) best = &t, bestScore = score;
    }
    return best;
}

}  // namespace

std::vector<KeyFocus::Target> KeyFocus::Targets(const UISystem& ui) {
    std::vector<Target> out;
    for (const DrawnGraphic& g : ui.DrawnGraphics()) {
        if (g.text || g.alpha <= 0.01f || !g.object) continue;
        GameObject* button = EventSystem::FindHandler<IPointerClickHandler>(g.object);
        // A button made of several graphics is listed once, with the box of the first one that
        // passes the tests below.
        if (!button || std::any_of(out.begin(), out.end(), [&](const Target& t) { return t.object == button; })) continue;
        const Selectable* selectable = button->GetComponent<Selectable>();
        if (selectable && !selectable->IsInteractable()) continue;
        GameObject* hit = ui.Raycast(g.box.center());
        // The hit may be another graphic of the same button, such as its label, so the handlers
        // are compared, not the objects.
        if (!hit || EventSystem::FindHandler<IPointerClickHandler>(hit) != button) continue;
        if (!Below(*g.object, *button)) continue;
        out.push_back({button, g.box});
    }
    return ReadingOrder(std::move(out));
}

void KeyFocus::Update(const UISystem& ui) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId != kFinger && touch.phase == TouchPhase::Began) m_visible = false;
    }
    // Comes before the early returns below, so the touch is let go even if the focus was hidden or
    // its button vanished while Return was down.
    if (m_pressAt && Input::GetKeyUp(Key::Return)) {
        Input::InjectTouchUp(kFinger, *m_pressAt);
        m_pressAt.reset();
    }
    const bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    const bool tab = Input::GetKeyDown(Key::Tab), press = Input::GetKeyDown(Key::Return) && !m_pressAt;
    Vector2 way;
    // Space held is a gesture of the game's own (an aim), which the arrows steer.
    if (!Input::GetKey(Key::Space)) {
        if (Input::GetKeyDown(Key::UpArrow)) way = {0, 1};
        if (Input::GetKeyDown(Key::DownArrow)) way = {0, -1};
        if (Input::GetKeyDown(Key::LeftArrow)) way = {-1, 0};
        if (Input::GetKeyDown(Key::RightArrow)) way = {1, 0};
    }
    const bool arrow = way.x != 0 || way.y != 0;
    // While the ring is hidden and no key asks for it, the target search with its raycasts is
    // skipped.
    if (!m_visible && !tab && !press && !arrow) return;

    // The screen under the focus changes without a key (a popup opens, a panel slides away): it
    // follows what a tap could reach in every frame it shows.
    const std::vector<Target> targets = Targets(ui);
    auto current = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.object == m_focused.get(); });
    // The focused button is gone or out of reach: fall back to the first target, and let this
    // frame's key do nothing more.
    if (current == targets.end()) {
        m_focused = targets.empty() ? nullptr : targets.front().object;
        m_box = targets.empty() ? Rect{} : targets.front().box;
        m_visible = m_visible || tab || press || arrow;
        return;  // the first key only shows where the focus is
    }
    m_box = current->box;
    // The ring comes back where it was last, and the key that brought it back neither moves nor
    // presses.
    if (!m_visible) {
        m_visible = true;
        return;
    }
    const Target* next = &*current;
    if (tab) {
        const auto index = static_cast<size_t>(current - targets.begin());
        // Steps back by adding size - 1, as the index is unsigned: from 0 among 5 buttons, (0 + 4)
        // % 5 = 4, the last.
        next = &targets[(index + (shift ? targets.size() - 1 : 1)) % targets.size()];
    } else if (arrow) {
        if (const Target* t = Nearest(targets, *current, way)) next = t;
    } else if (press) {
        Input::InjectTouchDown(kFinger, current->box.center());
        // Kept so that the touch lifts where it went down, even if the button or the focus moves
        // meanwhile.
        m_pressAt = current->box.center();
    }
    m_focused = next->object;
    m_box = next->box;
}

void KeyFocus::Draw(DrawList2D& list) const {
    if (!focused()) return;
    constexpr float kGap = 6, kWidth = 5;
    constexpr Color kRing{1.0f, 0.85f, 0.1f, 1.0f};
    const float x0 = m_box.xMin() - kGap, y0 = m_box.yMin() - kGap, x1 = m_box.xMax() + kGap, y1 = m_box.yMax() + kGap;
    auto bar = [&](float ax, float ay, float bx, float by) {
        const Vector2 corners[4] = {{ax, ay}, {ax, by}, {bx, by}, {bx, ay}};
        AddQuad(list, corners, kRing);
    };
    // The horizontal bars span the corners and the upright ones fit between them, so the four meet
    // without overlapping.
    bar(x0 - kWidth, y0 - kWidth, x1 + kWidth, y0);
    bar(x0 - kWidth, y1, x1 + kWidth, y1 + kWidth);
    bar(x0 - kWidth, y0, x0, y1);
    bar(x1, y0, x1 + kWidth, y1);
}

}  // namespace eng
