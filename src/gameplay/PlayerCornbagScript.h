#pragma once
// The player's bag: one swipe (touch, slide, lift) becomes a throw. Swipes that are too short or too
// slow are refused, said through OnSwipeRefusedAction, and the bag stays in play. On a keyboard, Space
// held and released throws: the hold's length sets the power, the arrows aim, and the throw is the
// swipe of that strength, so it flies and scores as that swipe does. A game controller's right stick
// pulled down and flicked up is a swipe too, its travel read as the finger's.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "gameplay/Cornbag.h"

namespace eng {
class CapsuleCollider;
}

namespace Zolvar {

class PlayerCornbagScript : public Cornbag {
public:
    ENG_COMPONENT(PlayerCornbagScript)

    // The limits of a swipe in reference pixels: the shortest forward swipe, the weakest and strongest
    // forward throw, the widest sideways throw.
    static constexpr float kShortestSwipe = 250.0f;
    static constexpr float kWeakestThrow = 350.0f;
    static constexpr float kStrongestThrow = 800.0f;
    static constexpr float kWidestThrow = 400.0f;
    // The longest swipe in seconds.
    static constexpr float kSlowestSwipe = 1.5f;
    // Seconds of Space held from the weakest throw to the strongest; seconds of an arrow held from
    // straight ahead to the widest aim.
    static constexpr float kKeyPowerRise = 1.0f;
    static constexpr float kKeyAimRise = 1.0f;
    // The stick begins a throw once pulled this far down and ends it this far up; each unit of its
    // travel counts as this many reference pixels of a swipe, so a flick from full down to full up
    // (2 units) is the strongest throw and one from line to line (1 unit) just above the weakest.
    static constexpr float kStickPull = 0.5f;
    static constexpr float kStickReference = 400.0f;

    // A swipe that threw nothing: true when it was too slow, false when too short.
    static inline eng::Event<bool> OnSwipeRefusedAction;

    // --- the bag template
    eng::Transform* m_meshParent = nullptr;
    eng::CapsuleCollider* capsuleCollider = nullptr;

    bool isPlayer() const override { return true; }

    void SetupFirstTouch(eng::Vector2 inputPos);
    void SetupLastTouch(eng::Vector2 inputPos);

    // The throw direction of a swipe from start to end (screen pixels) lasting timeInterval seconds, in
    // reference-screen units; none for a swipe too short or too slow. controlType 0 measures in screen
    // pixels, any other value relative to the screen's size.
    static std::optional<eng::Vector2> SwipeToThrow(eng::Vector2 start, eng::Vector2 end, float timeInterval,
                                                    int controlType, eng::Vector2 screenSize);
    // The swipe in screen pixels that SwipeToThrow reads as this one in reference pixels (x across,
    // y forward).
    static eng::Vector2 ScreenSwipe(eng::Vector2 reference, int controlType, eng::Vector2 screenSize);

    // The reference-pixel throw of Space held `held` seconds with the aim at `aim` (-1 widest left,
    // 1 widest right).
    static eng::Vector2 KeyThrow(float held, float aim);

    eng::Vector2 swipeDirection() const { return m_swipeDirection; }
    // While Space is held: the throw it would make now, in reference pixels.
    std::optional<eng::Vector2> keyThrowNow() const;
    float timeInterval() const { return m_timeInterval; }

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateKeys();
    void UpdateStick();
    // Throws the swipe from start to end lasting m_timeInterval, or says why it cannot.
    void Release(eng::Vector2 start, eng::Vector2 end);
    void DrawAim(eng::DrawList2D& list) const;

    eng::Vector2 m_startTouchPos{-1, -1};
    eng::Vector2 m_endTouchPos;
    eng::Vector2 m_swipeDirection;
    float m_touchTimeStart = 0;
    float m_touchTimeFinish = 0;
    float m_timeInterval = 0;
    std::optional<float> m_keyTimeStart;  // while Space is held
    float m_keyAim = 0;
    std::optional<float> m_stickTimeStart;  // while the stick is pulled down
    eng::Vector2 m_stickLow;                 // the lowest it went
    eng::Subscription m_aimMarker;
};

}  // namespace Zolvar
