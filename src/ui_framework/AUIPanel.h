#pragma once
// A full screen of the UI (main menu, game HUD, shop...). Its UI manager shows one at a time and keeps
// the history that Back walks down.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui_framework/UIType.h"

namespace Zolvar::UI {

class AUIManager;
class PushButton;

class AUIPanel : public eng::Component {
public:
    ENG_COMPONENT(AUIPanel)

    // Scene values.
    eng::ObjectPtr<PushButton> m_backButton;  // optional

    // Given by the manager that registers the panel.
    eng::ObjectPtr<AUIManager> UIManager;

    // Asks the manager to go back, not forced.
    virtual void OnBackButtonPressed();
    virtual UIType GetType() const { return typeid(*this); }
    // False keeps the manager from going back (unless forced).
    virtual bool OnBackAction() { return true; }

protected:
    // Derived panels that need their own Awake call this one first.
    void Awake() override;

private:
    eng::Subscription m_backClick;
};

// The panel the main scene opens first and initialises.
class AMainPanel : public AUIPanel {
public:
    ENG_COMPONENT(AMainPanel)

    virtual void Init() = 0;
};

}  // namespace Zolvar::UI
