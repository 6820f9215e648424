/*
 * Runs an endless round of two throws in a coroutine begun at start, while the per-frame update
 * holds the chase camera on the bag in flight. Throw launches a bag and switches the view to it by
 * setting m_followed and raising the chase priority; the coroutine later undoes both. It also
 * writes the scores once a landing is detected, by contact for the first bag and by height for the
 * second. The board, both bags and the chase camera must be set before the first round.
 */
#include "demo/BagThrows.h"

#include "demo/DemoEffects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/VirtualCamera.h"

using namespace eng;

namespace demo {

namespace {
constexpr int kChasing = 20, kIdle = 0;
constexpr Vector3 kGravity{0, -9.81f, 0};
}  // namespace

void BagThrows::Start() { StartCoroutine(RoundsCR()); }

void BagThrows::Update() {
    if (!chase || !m_followed) return;
    Vector3 b = m_followed->position();
    chase->transform().setPosition(b + Vector3{0.35f, 0.45f, -1.1f});
    chase->transform().LookAt(b + Vector3{0, -0.05f, 0.5f});
}

Vector3 BagThrows::OnBoard(float x, float along) const {
    // The plate's frame is centred, so half the length comes off: 0.45 along a plate 1.22 long is
    // z = -0.16.
    return board->TransformPoint({x, 0, along - plate.length * 0.5f});
}

void BagThrows::Throw(Rigidbody& bag, Vector3 to, float seconds, float yawDegrees) {
    bag.gameObject().SetActive(true);
    // The flag is still set from the bag's last landing and would end the wait for contact at
    // once.
    bag.GetComponent<BagContact>()->touched = false;
    bag.setPosition(hand);
    bag.setRotation(Quaternion::Euler(10, yawDegrees, 0));
    // The launch velocity of a drag-free flight that is at `to` after `seconds`.
    bag.setVelocity((to - hand) / seconds - kGravity * (0.5f * seconds));
    bag.setAngularVelocity({0, -5, 0});
    m_followed = &bag.transform();
    chase->priority = kChasing;
}

Routine BagThrows::RoundsCR() {
    for (;;) {
        scores = {};
        for (Rigidbody* bag : bags) bag->gameObject().SetActive(false);
        co_await WaitForSeconds(0.8f);

        // First bag: onto the lower half of the board.
        Rigidbody& first = *bags[0];
        Throw(first, OnBoard(-0.08f, 0.45f) + Vector3{0, 0.05f, 0}, 0.9f, 25.0f);
        co_await WaitUntil([&first] { return first.GetComponent<BagContact>()->touched; });
        PlayDust(first.position());
        scores[0] = 1;
        co_await WaitForSeconds(1.0f);
        chase->priority = kIdle;
        m_followed = nullptr;
        co_await WaitForSeconds(1.2f);

        // Second bag: straight through the hole.
        Rigidbody& second = *bags[1];
        const Vector3 hole = board->TransformPoint({plate.holeCenter.x, 0, plate.holeCenter.y});
        Throw(second, hole + board->up() * 0.05f, 0.9f, -15.0f);
        // Two thicknesses below the top, so the bag's centre has passed the plate: 0.04 lower for
        // a plate of 0.02.
        const float holeLine = hole.y - plate.thickness * 2.0f;
        co_await WaitUntil([&second, holeLine] { return second.position().y < holeLine; });
        // Dropped first, so the camera stays above the board instead of following the bag
        // underneath.
        m_followed = nullptr;
        scores[1] = 3;
        PlayConfetti(hole);
        chase->priority = kIdle;  // back to the wide view while the confetti flies
        co_await WaitForSeconds(2.7f);
    }
}

}  // namespace demo
