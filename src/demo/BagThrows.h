#pragma once
// Throws the demo's two bags in turn, over and over, as physics bodies: the first lands on the board,
// the second drops through the hole. A chase camera follows each flight; dust and confetti mark the
// landings.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Meshes.h"

namespace eng {
class Rigidbody;
class VirtualCamera;
}  // namespace eng

namespace demo {

// Notes a bag's first contact after each throw.
class BagContact : public eng::Component {
public:
    ENG_COMPONENT(BagContact)
    bool touched = false;
    void OnCollisionEnter(const eng::Collision& /*collision*/) override { touched = true; }
};

class BagThrows : public eng::Component {
public:
    ENG_COMPONENT(BagThrows)

    // The board's top: its plate, and the plate's frame (top at y = 0, centred on the origin).
    eng::HoledPlateShape plate;
    eng::Transform* board = nullptr;
    std::array<eng::Rigidbody*, 2> bags{};
    eng::VirtualCamera* chase = nullptr;
    eng::Vector3 hand{0.2f, 1.0f, -2.3f};
    // What each throw has scored in the current round: 0 until it lands.
    std::array<int, 2> scores{};

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine RoundsCR();
    // Puts the bag in the hand and sends it on a flight that reaches `to` after `seconds`.
    void Throw(eng::Rigidbody& bag, eng::Vector3 to, float seconds, float yawDegrees);
    // A point on the board's top at x across and `along` up the slope from the front edge.
    eng::Vector3 OnBoard(float x, float along) const;

    eng::Transform* m_followed = nullptr;
};

}  // namespace demo
