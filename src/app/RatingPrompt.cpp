#include "app/RatingPrompt.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace Zolvar {

void RatingPrompt::Init() {
    m_initialized = true;
    char line[160];
    std::snprintf(line, sizeof line, "RatingPrompt - Init: %d custom events, %.4f h after launch, %.1f h postpone",
                  minimumCustomEvents, delayAfterLaunchHours, postponeCooldownHours);
    eng::Log::Info(line);
}

}  // namespace Zolvar
