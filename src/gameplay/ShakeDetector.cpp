/*
 * Plays the snow and hides the popup in every frame whose acceleration exceeds the threshold;
 * either may be null.
 */
#include "gameplay/ShakeDetector.h"

#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"

namespace Zolvar {

void ShakeDetector::Update() {
    if (eng::Input::acceleration().magnitude() <= kShakeThreshold) return;
    if (snowParticle) snowParticle->Play();
    if (christmasPopup) christmasPopup->SetActive(false);
}

}  // namespace Zolvar
