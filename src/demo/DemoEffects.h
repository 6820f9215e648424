#pragma once
// One-shot particle bursts that remove their own object when done.
#include "engine/core/Math.h"

namespace demo {

void PlayDust(eng::Vector3 at);
void PlayConfetti(eng::Vector3 at);

}  // namespace demo
