#pragma once
// The UI played with keys alone: Tab and Shift+Tab step through the buttons a tap could reach now, in
// reading order; the arrows go to the nearest one that way; Return presses the focused one. The press
// is a touch at the button's centre held as long as the key, so it looks, sounds and acts as a tap.
// The focus shows as a ring from the first key that moves it until the next touch of a finger.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList2D.h"

namespace eng {

class UISystem;

class KeyFocus {
public:
    // The finger the presses use, beside the mouse's 0 and the fingers of a touch screen.
    static constexpr int kFinger = 1000;

    struct Target {
        GameObject* object = nullptr;  // what takes the click
        Rect box;                      // screen pixels
    };
    // Every interactable button whose centre a tap would reach now (not covered, not clipped away),
    // in reading order: rows from the top, each from the left.
    static std::vector<Target> Targets(const UISystem& ui);

    // Once a frame, after the pointer events.
    void Update(const UISystem& ui);
    // The ring round the focused button, over everything else.
    void Draw(DrawList2D& list) const;

    GameObject* focused() const { return m_visible ? m_focused.get() : nullptr; }

private:
    ObjectPtr<GameObject> m_focused;
    Rect m_box;
    bool m_visible = false;
    std::optional<Vector2> m_pressAt;
};

}  // namespace eng
