#pragma once
// The thrown bag: one push when thrown, dead stop on every contact, and once at rest a score of 0 to 3
// for its owner from where it lies. Player and opponent bags derive from it and differ only in how the
// throw is produced.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class Rigidbody;
class Tween;
}  // namespace eng

namespace Zolvar {

class BagCamera;
struct GameSettings;
class UnlockableContentScriptable;

class Cornbag : public eng::Component {
public:
    ENG_COMPONENT(Cornbag)

    // A bag is thrown.
    static inline eng::Event<> OnCornbagThrowed;
    // A thrown bag comes to rest for the first time: (bag, isPlayer, seconds before the next bag).
    static inline eng::Event<Cornbag*, bool, float> OnCornbagLanded;
    // A bag at rest has been judged: (player index, bag index, score, world position).
    static inline eng::Event<int, int, int, eng::Vector3> OnCornBagScoreAction;
    // How a bag resting on the board scores, from its position; empty: by the board's zones.
    std::function<int(eng::Vector3)> boardScore;

    // The reference screen that swipes are measured on, in pixels.
    static constexpr float kReferenceWidth = 1242.0f;
    static constexpr float kReferenceHeight = 2688.0f;
    // The throw's force pushes for this long, whatever the physics step, so that a throw flies the
    // same at any frame rate.
    static constexpr float kPushSeconds = 1.0f / 60.0f;
    // Seconds after its throw at which a bag that nothing has judged is given 0 and the turn passes on.
    static constexpr float kJudgeTimeout = 6.0f;
    // Below this height under the spawn point a bag has left the playing field for good.
    static constexpr float kFieldFloor = -5.0f;

    // --- the bag template
    eng::Animator* m_animator = nullptr;
    eng::Rigidbody* m_rb = nullptr;
    float m_throwForceX = 1, m_throwForceY = 1, m_throwForceZ = 1;

    bool isTriggered = false;  // paid out a money hole already
    int idCornbag = 0;         // index within its side
    const UnlockableContentScriptable* landingFx = nullptr;
    bool onlyOnce = false;     // reported a non-zero score

    // The score of a bag resting on a board at this position relative to the spawn point: 3 in the
    // hole, 2 in the hole's row or the band around it, 1 elsewhere on the board.
    static int ZoneScore(eng::Vector3 localPosition);

    // Throws the bag; swipeDirection in reference-screen units (x across, y forward), timeInterval the
    // swipe's seconds (0 for the opponent). Always true.
    bool ThrowWithInput(eng::Vector2 swipeDirection, float timeInterval, bool isPlayer);

    // The match values the remote configuration may switch; their defaults when no application runs.
    static const GameSettings& matchSettings();

    virtual bool isPlayer() const { return false; }
    bool throwed() const { return m_throwed; }
    bool landed() const { return m_landed; }
    bool scored() const { return m_scored; }
    bool hasHitGround() const { return m_hasHitGround; }

    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerStay(eng::Collider& other) override;
    // Once per physics step from the bag's watch: the guard for a bag that nothing judges.
    void WatchStep();

protected:
    void Awake() override;
    void OnEnable() override;

    bool m_hasHitGround = false;
    bool m_scored = false;
    bool m_throwed = false;
    bool m_landed = false;

private:
    static BagCamera* LevelBagCamera();
    static bool OnBonusField();
    void CastShadows(bool cast);
    // A bag at rest on the hole's catch is sent on into the hole; false when it lies anywhere else.
    bool TipIntoHole();
    void Land();
    void Judge();
    // On a board surface, or on a bag below it that lies on the board; visited holds the bags asked.
    bool LiesOnBoard(std::vector<const Cornbag*>& visited) const;
    void Report(int score);

    double m_throwTime = 0;
    int m_tips = 0;
    std::shared_ptr<eng::Tween> m_rotateTween;
};

// Keeps watching a thrown bag after its own component has been switched off: a bag that comes to rest
// outside every trigger volume, or falls off the field, must still hand the turn on.
class CornbagWatch : public eng::Component {
public:
    ENG_COMPONENT(CornbagWatch)
    eng::ObjectPtr<Cornbag> bag;

protected:
    void FixedUpdate() override {
        if (Cornbag* b = bag.get()) b->WatchStep();
    }
};

// On a bag model that brings colliders of its own: when flagged, switches off the capsule of the bag
// it is mounted on (two levels up: bag root / mesh parent / model).
class CornbagModelColliders : public eng::Component {
public:
    ENG_COMPONENT(CornbagModelColliders)
    explicit CornbagModelColliders(bool useModelColliders = false) : useModelColliders(useModelColliders) {}
    bool useModelColliders;

protected:
    void Awake() override;
};

// Development aid: drops a fresh bag under itself whenever space is pressed.
class CornbagSpawner : public eng::Component {
public:
    ENG_COMPONENT(CornbagSpawner)
    eng::Prefab cornbag;

protected:
    void Update() override;
};

}  // namespace Zolvar
