#pragma once
// The simulated rewarded video of the local ad service, drawn over everything: a countdown and a
// close button. Closing before the countdown ends earns nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace Zolvar::UI {

class PushButton;

class RewardedVideoView : public eng::Component {
public:
    ENG_COMPONENT(RewardedVideoView)

    // Scene values.
    eng::ObjectPtr<eng::GameObject> m_screen;  // shown while a video plays
    eng::ObjectPtr<eng::Text> m_countdown;     // whole seconds left
    eng::ObjectPtr<eng::Image> m_progress;     // a ring that empties as the video plays
    eng::ObjectPtr<PushButton> m_closeButton;

    // Builds the view on its own canvas, above every other.
    static RewardedVideoView* Create();

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Subscription m_closeClick;
    float m_length = 0;  // seconds of the video on screen, as first seen
};

}  // namespace Zolvar::UI
