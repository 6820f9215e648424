#include "screens/AppReview.h"

#include <memory>

#include "app/ApplicationManager.h"
#include "engine/core/Log.h"

namespace Zolvar::Scene::MainScene::UI {

void AppReview::RequestReview() {
    // Checked here so that the routine always waits before it ends: the scheduler reads a routine's
    // frame after starting it.
    if (ApplicationManager::config().game.appReview == 0) return;
    StartCoroutine(RequestReviewCR());
}

eng::Routine AppReview::RequestReviewCR() {
    eng::Log::Info(kRequestLog);
    PublisherServices& service = PublisherServices::Get();
    co_await eng::WaitForSeconds(1);

    // The answers land in shared slots: a routine stopped meanwhile leaves nothing dangling. The waits
    // hold plain pointers: g++ 12 destroys a temporary in a co_await operand twice.
    auto ticket = std::make_shared<std::optional<std::optional<PublisherServices::ReviewTicket>>>();
    service.RequestReviewFlow([ticket](std::optional<PublisherServices::ReviewTicket> t) { ticket->emplace(t); });
    co_await eng::WaitUntil([slot = ticket.get()] { return slot->has_value(); });
    bool reviewed = false;
    if (**ticket) {
        playReviewInfo = **ticket;
        auto launched = std::make_shared<std::optional<bool>>();
        service.LaunchReviewFlow(*playReviewInfo, [launched](bool ok) { *launched = ok; });
        co_await eng::WaitUntil([slot = launched.get()] { return slot->has_value(); });
        playReviewInfo.reset();
        reviewed = **launched;
    }
    eng::Log::Info(reviewed ? kValidateLog : kErrorLog);
}

}  // namespace Zolvar::Scene::MainScene::UI
