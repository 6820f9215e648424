/*
 * Hides the blocker by deactivating its object on each closed event, whatever the ad info holds.
 */
#include "ui_framework/BlockingBtn.h"

#include "engine/core/GameObject.h"
#include "services/PublisherServices.h"

namespace Zolvar::UI {

void BlockingBtn::Awake() {
    m_videoClosed = PublisherServices::Get().onRewardedVideoClosed.Add(
        [this](const AdInfo&) { gameObject().SetActive(false); });
}

}  // namespace Zolvar::UI
