#pragma once
// An overlay drawn over every panel (the currency bar, the settings overlay), shown and hidden by the
// UI manager. The base only stores the flag; overlays that animate override the write.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui_framework/UIType.h"

namespace Zolvar::UI {

class AUIManager;

class AUITopCanvas : public eng::Component {
public:
    ENG_COMPONENT(AUITopCanvas)

    // Given by the manager that registers the overlay.
    eng::ObjectPtr<AUIManager> UIManager;
    // Scene value.
    bool m_visible = false;

    virtual bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible) { m_visible = visible; }
    virtual UIType GetType() const { return typeid(*this); }
};

}  // namespace Zolvar::UI
