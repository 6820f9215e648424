#pragma once
// A window over the current panel, or over the popup shown when it opened, which waits under it. Its
// activation and deactivation are what the UI manager listens to, so turning a popup's object on or off directly has the same
// effect as opening or closing it through the manager.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui_framework/UIType.h"

namespace Zolvar::UI {

class AUIManager;

class AUIPopup : public eng::Component {
public:
    ENG_COMPONENT(AUIPopup)

    // Raised whenever any popup's object becomes active or inactive.
    static inline eng::Event<AUIPopup*> onPopupOpened;
    static inline eng::Event<AUIPopup*> onPopupClosed;

    // Given by the manager that registers the popup.
    eng::ObjectPtr<AUIManager> UIManager;

    // Whether Back and CloseActivePopup(false) may close it.
    virtual bool IsClosable() const { return false; }
    // Runs OnClose, then deactivates the popup's object.
    virtual void Close();
    virtual void OnClose() {}

    UIType GetType() const { return typeid(*this); }

protected:
    // Derived popups that override these call them.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Zolvar::UI
