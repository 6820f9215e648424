#pragma once
// The store's rating prompt. This build has no store to rate in: the prompt keeps its settings and
// logs what it is asked.
#include "engine/core/Component.h"

namespace Zolvar {

class RatingPrompt : public eng::Component {
public:
    ENG_COMPONENT(RatingPrompt)

    int minimumCustomEvents = 0;
    float delayAfterLaunchHours = 0;
    float postponeCooldownHours = 0;

    void Init();
    bool initialized() const { return m_initialized; }

private:
    bool m_initialized = false;
};

}  // namespace Zolvar
