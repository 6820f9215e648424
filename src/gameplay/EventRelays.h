#pragma once
// Relays from an object's life and its animations to the scene's callbacks.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Zolvar {

// An animation event "Invoke<index>" (Invoke0, Invoke1...) runs the callbacks of that index.
class AnimationEvent : public eng::Component {
public:
    ENG_COMPONENT(AnimationEvent)
    std::deque<eng::Event<>> events;

    void Invoke(size_t index);
    bool ReceiveMessage(const std::string& method) override;
};

// Half a second after its object is enabled it runs onEnableEvent; when disabled, onDisableEvent at once.
class EnableDisableRelay : public eng::Component {
public:
    ENG_COMPONENT(EnableDisableRelay)
    static constexpr float kEnableDelay = 0.5f;  // seconds
    eng::Event<> onEnableEvent;
    eng::Event<> onDisableEvent;

protected:
    void OnEnable() override;
    void OnDisable() override { onDisableEvent.Raise(); }

private:
    eng::Routine DelayedEnableCR();
};

}  // namespace Zolvar
