#include "demo/BagThrows.h"

#include "demo/DemoEffects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"

using namespace eng;

namespace demo {

namespace {
constexpr float kBagHalfThickness = 0.02f;
constexpr int kChasing = 20, kIdle = 0;
}  // namespace

void BagThrows::Start() { StartCoroutine(RoundsCR()); }

void BagThrows::Update() {
    if (!chase || !m_followed) return;
    Vector3 b = m_followed->position();
    chase->transform().setPosition(b + Vector3{0.35f, 0.45f, -1.1f});
    chase->transform().LookAt(b + Vector3{0, -0.05f, 0.5f});
}

Vector3 BagThrows::OnBoard(float x, float along) const {
    float slope = board.slopeDegrees() * Mathf::Deg2Rad;
    return Vector3{x, board.frontHeight + along * std::sin(slope), along * std::cos(slope)} +
           board.SurfaceNormal() * kBagHalfThickness;
}

Quaternion BagThrows::Lying(float yawDegrees) const {
    return Quaternion::Euler(-board.slopeDegrees(), 0, 0) * Quaternion::Euler(0, yawDegrees, 0);
}

Routine BagThrows::FlyCR(Transform& bag, Vector3 to, float seconds) {
    Vector3 from = bag.position();
    Quaternion end = bag.rotation();
    float apex = 0.9f;
    for (float t = 0; t < seconds; t += Time::deltaTime()) {
        float k = t / seconds;
        bag.setPosition(Vector3::Lerp(from, to, k) + Vector3::up() * (4.0f * apex * k * (1.0f - k)));
        // Spinning flat and tumbling a little, settling into its resting pose as it lands.
        bag.setRotation(end * Quaternion::AngleAxis(-300.0f * (1.0f - k), Vector3::up()) *
                        Quaternion::AngleAxis(40.0f * (1.0f - k), Vector3::right()));
        co_await NextFrame();
    }
    bag.setPosition(to);
    bag.setRotation(end);
}

Routine BagThrows::MoveCR(Transform& bag, Vector3 to, float seconds, bool accelerate) {
    Vector3 from = bag.position();
    for (float t = 0; t < seconds; t += Time::deltaTime()) {
        float k = t / seconds;
        bag.setPosition(Vector3::Lerp(from, to, accelerate ? k * k : 1.0f - (1.0f - k) * (1.0f - k)));
        co_await NextFrame();
    }
    bag.setPosition(to);
}

Routine BagThrows::RoundsCR() {
    const float holeAlong = board.length - board.holeFromBack;
    for (;;) {
        scores = {};
        for (Transform* bag : bags) bag->gameObject().SetActive(false);
        co_await WaitForSeconds(0.8f);

        // First bag: onto the lower half of the board, a short slide down the slope.
        Transform& first = *bags[0];
        first.gameObject().SetActive(true);
        first.setPosition(hand);
        first.setRotation(Lying(25.0f));
        m_followed = &first;
        chase->priority = kChasing;
        co_await FlyCR(first, OnBoard(-0.08f, 0.45f), 1.0f);
        PlayDust(OnBoard(-0.08f, 0.45f));
        scores[0] = 1;
        co_await MoveCR(first, OnBoard(-0.09f, 0.36f), 0.35f, false);
        co_await WaitForSeconds(0.5f);
        chase->priority = kIdle;
        m_followed = nullptr;
        co_await WaitForSeconds(1.0f);

        // Second bag: just short of the hole, then over its edge and through.
        Transform& second = *bags[1];
        second.gameObject().SetActive(true);
        second.setPosition(hand);
        second.setRotation(Lying(-15.0f));
        m_followed = &second;
        chase->priority = kChasing;
        co_await FlyCR(second, OnBoard(0.04f, holeAlong - 0.17f), 1.0f);
        PlayDust(OnBoard(0.04f, holeAlong - 0.17f));
        co_await MoveCR(second, OnBoard(0.0f, holeAlong), 0.3f, false);
        m_followed = nullptr;
        co_await MoveCR(second, board.HoleCenter() - board.SurfaceNormal() * 0.4f, 0.25f, true);
        second.gameObject().SetActive(false);
        scores[1] = 3;
        PlayConfetti(board.HoleCenter());
        chase->priority = kIdle;  // back to the wide view while the confetti flies
        co_await WaitForSeconds(2.7f);
    }
}

}  // namespace demo
