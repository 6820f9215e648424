#pragma once
// A fade group: its alpha multiplies the alpha of every graphic below it, and it can make everything
// below it non-interactable or let touches pass through. Groups multiply down the hierarchy unless
// one ignores its parents. Its tint (for animations) is white with the group's alpha.
#include "engine/core/Component.h"
#include "engine/core/Tintable.h"

namespace eng {

class GameObject;

class CanvasGroup : public Component, public Tintable {
public:
    ENG_COMPONENT(CanvasGroup)

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    Color GetTint() const override { return Color::white().WithAlpha(alpha); }
    void SetTint(Color c) override { alpha = c.a; }

    // What the enabled groups at and above an object make of it.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        // Takes in the next group down the hierarchy.
        void Enter(const CanvasGroup& g);
    };
    static State StateAt(const GameObject& object);
};

// Clips everything drawn below it to its rectangle (axis-aligned, in screen pixels); touches outside
// the rectangle do not reach what it hides.
class RectMask : public Component {
public:
    ENG_COMPONENT(RectMask)
};

}  // namespace eng
