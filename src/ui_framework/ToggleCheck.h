#pragma once
// Buttons that wait for toggles: a ToggleCheck's button works while its one toggle is on, a
// TogglesCheck's while three of its toggles are on (terms to accept, say). Until then an overlay
// covers the button. Wire a toggle's onValueChanged to OnSwitch.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Zolvar::UI {

class PushButton;

class ToggleCheck : public eng::Component {
public:
    ENG_COMPONENT(ToggleCheck)

    eng::ObjectPtr<eng::GameObject> overlay;

    void OnSwitch(bool on);

protected:
    void Start() override;
};

class TogglesCheck : public eng::Component {
public:
    ENG_COMPONENT(TogglesCheck)

    static constexpr int kTogglesNeeded = 3;

    eng::ObjectPtr<eng::GameObject> overlay;  // may be absent

    void OnSwitch(bool on);
    int nbToggleOn() const { return m_nbToggleOn; }

protected:
    void Start() override;

private:
    int m_nbToggleOn = 0;
};

}  // namespace Zolvar::UI
