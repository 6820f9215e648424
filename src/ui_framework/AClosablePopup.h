#pragma once
// A popup the player may close: with its close button or with Back.
#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui_framework/AUIPopup.h"

namespace Zolvar::UI {

class PushButton;

class AClosablePopup : public AUIPopup {
public:
    ENG_COMPONENT(AClosablePopup)

    // Scene values.
    eng::ObjectPtr<PushButton> m_closeButton;

    // Run once, the next time the popup closes.
    std::function<void()> onClosed;

    bool IsClosable() const override { return true; }
    void OnClose() override;
    virtual void OnCloseButtonPressed() { Close(); }

protected:
    // Derived popups that need their own Awake call this one first.
    void Awake() override;

private:
    eng::Subscription m_closeClick;
};

}  // namespace Zolvar::UI
