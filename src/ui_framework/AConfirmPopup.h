#pragma once
// A yes/no question. Accepting leaves the popup open (the callback decides what happens next);
// declining and closing both take the decline path once.
#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui_framework/AClosablePopup.h"

namespace Zolvar::UI {

class AConfirmPopup : public AClosablePopup {
public:
    ENG_COMPONENT(AConfirmPopup)

    // Scene values.
    eng::ObjectPtr<PushButton> m_acceptButton;
    eng::ObjectPtr<PushButton> m_declineButton;

    // Both are cleared whenever the popup is deactivated.
    std::function<void()> onConfirm;
    std::function<void()> onDecline;

    void OnClose() override;
    virtual void OnAcceptButtonPressed();
    virtual void OnDeclineButtonPressed();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // Runs onDecline, then clears it.
    void Decline();

    eng::Subscription m_acceptClick;
    eng::Subscription m_declineClick;
};

}  // namespace Zolvar::UI
