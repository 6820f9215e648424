// The in-app review after won levels: switched by "AppReview", a ticket asked for, then the review
// launched, each step able to fail with the same error line.
#include <gtest/gtest.h>

#include "FeaturesTestSupport.h"
#include "screens/AppReview.h"
#include "services/local/LocalServices.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

// Drives the review request against the local publisher services and reads the outcome from log
// lines. Open sets the remote switch before the game starts, then hands back the component found
// on the main canvas. The tests call RequestReview on it, let game time run and count what was
// logged.
class AppReviewTest : public Test::FeaturesTest {
protected:
    AppReview& Open(const char* remote) {
        remoteValues = {{"AppReview", remote}};
        FeaturesTest::Open();
        return *eng::GameObject::Find("MainCanvas")->GetComponent<AppReview>();
    }
};

TEST_F(AppReviewTest, SwitchedOffItAsksNothing) {
    Open("0").RequestReview();
    RunSeconds(2);
    EXPECT_EQ(LogCount(AppReview::kRequestLog), 0u);
    EXPECT_EQ(LogCount("Review - review ticket 1"), 0u);
}

TEST_F(AppReviewTest, EachStepCanFailAndOnlyAFullRunValidates) {
    const struct {
        bool requestFails, launchFails;
        size_t errors, validated;
    } cases[] = {{false, false, 0, 1}, {true, false, 1, 0}, {false, true, 1, 0}};
    AppReview& review = Open("1");
    // A reference cast throws std::bad_cast if another implementation is installed, so the
    // failures cannot be set on the wrong service.
    auto& services = dynamic_cast<LocalServices&>(PublisherServices::Get());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.requestFails << c.launchFails);
        services.SetReviewFailures(c.requestFails, c.launchFails);
        // The log keeps growing over the three cases, so each case measures against counts taken
        // just before its own request.
        const size_t requests = LogCount(AppReview::kRequestLog), errors = LogCount(AppReview::kErrorLog),
                     validated = LogCount(AppReview::kValidateLog);
        review.RequestReview();
        RunSeconds(0.5f);
        EXPECT_EQ(LogCount(AppReview::kRequestLog), requests + 1);
        EXPECT_EQ(LogCount(AppReview::kErrorLog) + LogCount(AppReview::kValidateLog), errors + validated)
            << "answered before its one second";
        RunSeconds(1);
        EXPECT_EQ(LogCount(AppReview::kErrorLog) - errors, c.errors);
        EXPECT_EQ(LogCount(AppReview::kValidateLog) - validated, c.validated);
        // Success and failure alike leave no review info behind for the next request.
        EXPECT_FALSE(review.playReviewInfo.has_value());
    }
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
