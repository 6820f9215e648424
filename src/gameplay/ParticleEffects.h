#pragma once
// One-shot particle effects built from a shape name and colours: the landing effects of the FX items
// and the match effects of FXManager. An effect's +z points away from the surface it leaves.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Zolvar::ParticleEffects {

// The shapes of the effect table: burst, ring, confetti, smoke, sparks, stars; and the match's own
// rain (falling from above) and coins.
const std::vector<std::string>& Shapes();
bool IsKnown(std::string_view shape);

// One particle system per colour, count particles in all; the effect removes itself when its last
// particle is gone.
eng::GameObject* Build(std::string_view shape, const std::vector<eng::Color>& colors, int count,
                       eng::Transform* parent);

}  // namespace Zolvar::ParticleEffects
