#pragma once
// Throws the demo's two bags in turn, over and over: the first lands on the board and slides, the
// second drops through the hole. A chase camera follows each flight; dust and confetti mark the
// landings. The flights are animated: the demo shows the renderer, not the physics.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Meshes.h"

namespace eng {
class VirtualCamera;
}

namespace demo {

class BagThrows : public eng::Component {
public:
    ENG_COMPONENT(BagThrows)

    eng::BoardShape board;
    std::array<eng::Transform*, 2> bags{};
    eng::VirtualCamera* chase = nullptr;
    eng::Vector3 hand{0.2f, 1.0f, -2.3f};
    // What each throw has scored in the current round: 0 until it lands.
    std::array<int, 2> scores{};

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine RoundsCR();
    eng::Routine FlyCR(eng::Transform& bag, eng::Vector3 to, float seconds);
    eng::Routine MoveCR(eng::Transform& bag, eng::Vector3 to, float seconds, bool accelerate);
    // A point on the board's top at x across and `along` up the slope from the front edge, lifted
    // by a bag's half thickness.
    eng::Vector3 OnBoard(float x, float along) const;
    eng::Quaternion Lying(float yawDegrees) const;

    eng::Transform* m_followed = nullptr;
};

}  // namespace demo
