/*
 * Close() runs OnClose() before deactivating the object; that deactivation is what raises
 * onPopupClosed, through OnDisable().
 */
#include "ui_framework/AUIPopup.h"

#include "engine/core/GameObject.h"

namespace Zolvar::UI {

void AUIPopup::Close() {
    OnClose();
    gameObject().SetActive(false);
}

void AUIPopup::OnEnable() { onPopupOpened.Raise(this); }

void AUIPopup::OnDisable() { onPopupClosed.Raise(this); }

}  // namespace Zolvar::UI
