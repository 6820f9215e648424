#pragma once
// A full-screen blocker shown while a rewarded video plays; it hides itself when the video closes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Zolvar::UI {

class BlockingBtn : public eng::Component {
public:
    ENG_COMPONENT(BlockingBtn)

protected:
    // One listener for the blocker's whole life: adding it on every showing would stack a listener
    // per showing and hide the blocker as many times per closed video.
    void Awake() override;

private:
    eng::Subscription m_videoClosed;
};

}  // namespace Zolvar::UI
