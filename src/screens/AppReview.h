#pragma once
// Asks the store's in-app review for a review after certain won levels, when "AppReview" allows it.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/PublisherServices.h"

namespace Zolvar::Scene::MainScene::UI {

class AppReview : public eng::Component {
public:
    ENG_COMPONENT(AppReview)

    static constexpr const char* kRequestLog = "app review request !!!!";
    static constexpr const char* kErrorLog = "ERROR with app review request !!!!";
    static constexpr const char* kValidateLog = "app review request VALIDATE !!!!";

    // The ticket of the review under way.
    std::optional<PublisherServices::ReviewTicket> playReviewInfo;

    void RequestReview();

private:
    eng::Routine RequestReviewCR();
};

}  // namespace Zolvar::Scene::MainScene::UI
