/*
 * Raises scene callbacks, by the index in an animation's message or after an object is enabled.
 */
#include "gameplay/EventRelays.h"

#include <charconv>

namespace Zolvar {

void AnimationEvent::Invoke(size_t index) {
    if (index < events.size()) events[index].Raise();
}

bool AnimationEvent::ReceiveMessage(const std::string& method) {
    constexpr std::string_view prefix = "Invoke";
    if (method.rfind(prefix, 0) != 0) return false;
    size_t index = 0;
    const char* first = method.data() + prefix.size();
    const char* last = method.data() + method.size();
    auto [end, error] = std::from_chars(first, last, index);
    // The number must reach the end of the name: "Invoke12" gives 12, while "Invoke" and
    // "Invoke1a" are refused. An index past the list raises nothing but counts as received.
    if (error != std::errc() || end != last) return false;
    Invoke(index);
    return true;
}

void EnableDisableRelay::OnEnable() { StartCoroutine(DelayedEnableCR()); }

eng::Routine EnableDisableRelay::DelayedEnableCR() {
    co_await eng::WaitForSeconds(kEnableDelay);
    onEnableEvent.Raise();
}

}  // namespace Zolvar
