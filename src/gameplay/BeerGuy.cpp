/*
 * Awake destroys the whole game object, not just this component.
 */
#include "gameplay/BeerGuy.h"

#include "engine/core/Engine.h"

namespace Zolvar {

void BeerGuy::Awake() { eng::Destroy(&gameObject()); }

}  // namespace Zolvar
