/*
 * Checks the offline publisher services through their public calls: remote settings, the analytics
 * log, the simulated rewarded video and the count of days since the first connection. The fixture
 * adds the service to a real engine, and two clocks drive it. Frames move the video's loading and
 * countdown along, while the time of day is m_now and stays put unless a test changes it. The last
 * two tests need no engine: they cover the services found when none are installed, and the strict
 * integer parser.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "DataFolderTest.h"
#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "services/local/LocalServices.h"

namespace Zolvar {
namespace {

class LocalServicesTest : public Test::DataFolderTest {
protected:

    // Replaces any utcNow in the settings with one that reads m_now at each call, so a test can
    // move the date after installing. The engine owns the service, and the reference is only good
    // while m_engine lives.
    LocalServices& Install(LocalServicesSettings settings = {}) {
        settings.utcNow = [this] { return m_now; };
        return m_engine.AddSystem<LocalServices>(std::move(settings));
    }
    // Frames until the clock has moved by seconds (60 a second).
    void RunSeconds(float seconds) { m_engine.RunFrames(static_cast<uint64_t>(seconds * 60.0f + 0.5f)); }

    eng::Engine m_engine;
    int64_t m_now = 1700000000;
};

TEST_F(LocalServicesTest, RemoteConfigurationAnswersEachListenerOnceOnALaterFrame) {
    LocalServices& services = Install({{{"ThreeBags", "1"}, {"Name", "x"}}});
    int early = 0, late = 0, updates = 0;
    // The subscriptions are held in locals because a listener stays registered only as long as its
    // subscription object.
    auto updated = services.onRemoteSettingsUpdated.Add([&] { ++updates; });
    auto a = services.OnRemoteConfigInitialized([&](bool) { ++early; });
    EXPECT_EQ(early, 0);
    m_engine.RunFrame();
    EXPECT_EQ(early, 1);
    // Added after the configuration has already answered, yet it still gets one call of its own,
    // on a later frame, without the first listener being called again.
    auto b = services.OnRemoteConfigInitialized([&](bool) { ++late; });
    {
        // This subscription ends with the block, before another frame runs, so its pending answer
        // has to be dropped.
        auto gone = services.OnRemoteConfigInitialized([&](bool) { ADD_FAILURE() << "a removed listener was called"; });
    }
    m_engine.RunFrames(3);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(services.RemoteInt("ThreeBags", 0), 1);
    // "x" is no integer, so the caller's default comes back just as it does for an unknown key.
    EXPECT_EQ(services.RemoteInt("Name", 4), 4);
    EXPECT_EQ(services.RemoteInt("Unknown", -2), -2);
    EXPECT_EQ(services.RemoteString("Name", ""), "x");
}

TEST_F(LocalServicesTest, AnalyticsAreAppendedAsJsonLines) {
    LocalServices& services = Install({{}, false, m_dir + "/analytics.jsonl"});
    services.DesignEvent("Main menu reach");
    services.ProgressionEvent(ProgressionStatus::Complete, "12", -1);
    services.ErrorEvent(ErrorSeverity::Warning, "EarlyEnd");
    // Compared as text, so key order and number format count too: the value left out of
    // DesignEvent is written as 0.0.
    const std::vector<std::string> expected = {
        R"({"kind":"design","name":"Main menu reach","value":0.0,"time":1700000000})",
        R"({"kind":"progression","status":"complete","level":"12","score":-1,"time":1700000000})",
        R"({"kind":"error","severity":"warning","name":"EarlyEnd","time":1700000000})",
    };
    // The service is still alive here, so the lines must reach the file without waiting for its
    // destructor.
    std::ifstream in(m_dir + "/analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(services.analyticsEvents().size(), 3u);
    EXPECT_EQ(services.analyticsEvents()[1]["status"], "complete");
}

// However long the run, memory holds only the last events; the file has them all.
TEST_F(LocalServicesTest, OnlyTheLastEventsStayInMemory) {
    LocalServices& services = Install({{}, false, m_dir + "/analytics.jsonl"});
    // Ten more than memory holds, so events 0 to 9 fall out and "Event 10" becomes the oldest.
    const size_t sent = LocalServices::kRecentEvents + 10;
    for (size_t i = 0; i < sent; ++i) services.DesignEvent("Event " + std::to_string(i));
    ASSERT_EQ(services.analyticsEvents().size(), LocalServices::kRecentEvents);
    EXPECT_EQ(services.analyticsEvents().front()["name"], "Event 10");
    EXPECT_EQ(services.analyticsEvents().back()["name"], "Event " + std::to_string(sent - 1));
    std::ifstream in(m_dir + "/analytics.jsonl");
    size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, sent);
}

TEST_F(LocalServicesTest, RewardedVideoRewardsOnlyAWholeCountdown) {
    LocalServices& services = Install({{}, true});
    std::vector<double> impressions;
    int closed = 0;
    auto imp = services.onRewardedImpression.Add([&](const std::string&, const AdInfo& i) { impressions.push_back(i.revenue); });
    auto cl = services.onRewardedVideoClosed.Add([&](const AdInfo&) { ++closed; });
    std::vector<bool> results;
    auto record = [&](bool rewarded) { results.push_back(rewarded); };

    // The refusal comes inside the call, before a frame has run.
    services.ShowRewardedVideo("RewardedAd", record);  // nothing loaded yet
    EXPECT_EQ(results, std::vector<bool>{false});
    m_engine.RunFrame();
    EXPECT_TRUE(services.adsInitialized());
    EXPECT_FALSE(services.rewardedVideoReady());
    // 126 frames, enough for a video to load after the mediation has started.
    RunSeconds(2.1f);
    ASSERT_TRUE(services.rewardedVideoReady());

    services.ShowRewardedVideo("RewardedAd", record);
    EXPECT_TRUE(services.rewardedVideoShowing());
    EXPECT_FALSE(services.rewardedVideoReady());
    RunSeconds(2.0f);
    // 120 frames into a five second countdown leave 3 seconds; the tolerance is three frames.
    EXPECT_NEAR(services.rewardedVideoRemainingSeconds(), 3.0f, 0.05f);
    services.CloseRewardedVideo();
    // Closing early answers false at once. The extra parentheses keep the macro from splitting the
    // list at its comma.
    EXPECT_EQ(results, (std::vector<bool>{false, false}));

    RunSeconds(2.1f);
    services.ShowRewardedVideo("RewardedAd", record);
    // 306 frames, just past the whole countdown, so the video ends and rewards by itself.
    RunSeconds(5.1f);
    EXPECT_FALSE(services.rewardedVideoShowing());
    services.CloseRewardedVideo();  // too late to change anything
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
    // Each video shown counts as one impression and one close, even when cut short; the refused
    // request counts as neither.
    EXPECT_EQ(impressions, (std::vector<double>{0.012, 0.012}));
    EXPECT_EQ(closed, 2);
}

TEST_F(LocalServicesTest, WithoutAdvertsTheMediationNeverStarts) {
    LocalServices& services = Install();
    RunSeconds(5);
    EXPECT_FALSE(services.adsInitialized());
    EXPECT_FALSE(services.rewardedVideoReady());
}

// Also with the clock past the 32-bit edges: the first connection is kept as the time it was.
TEST_F(LocalServicesTest, DaysCountFromTheFirstConnectionKeptAcrossRuns) {
    // The second start is past 2^31 - 1 (2147483647) and the third past 2^32 - 1 (4294967295).
    for (const int64_t start : {int64_t{1700000000}, int64_t{2200000000}, int64_t{4300000000}}) {
        SCOPED_TRACE(start);
        // A file for each start, so that every pass begins with no first connection stored.
        const std::string prefs = m_dir + "/prefs" + std::to_string(start) + ".json";
        eng::PlayerPrefs::Open(prefs);
        m_now = start;
        EXPECT_EQ(LocalServices({{}, false, "", [this] { return m_now; }}).daysSinceFirstConnection(), 1);
        eng::PlayerPrefs::Open(prefs);  // the next run
        // One second short of a full day, so still day 1. Had the first run's time not been kept,
        // this run would store its own and the next second would not bring day 2.
        m_now += 86399;
        LocalServices again({{}, false, "", [this] { return m_now; }});
        EXPECT_TRUE(again.isFirstConnectionDay());
        m_now += 1;
        // The same object now gives a new answer, so the days are worked out from the clock at
        // each call.
        EXPECT_EQ(again.daysSinceFirstConnection(), 2);
        EXPECT_FALSE(again.isFirstConnectionDay());
    }
}

TEST(NullServicesTest, AnswerNotReadyAndDropEverything) {
    PublisherServices& none = PublisherServices::Get();
    EXPECT_FALSE(none.adsInitialized());
    EXPECT_FALSE(none.rewardedVideoReady());
    // Starts true, so that false below proves the callback was really called.
    bool result = true;
    none.ShowRewardedVideo("RewardedAd", [&](bool r) { result = r; });
    EXPECT_FALSE(result);
    EXPECT_EQ(none.RemoteInt("ThreeBags", 5), 5);
    EXPECT_FALSE(none.OnRemoteConfigInitialized([](bool) {}).active());
    none.DesignEvent("dropped");
}

// Spaces around the number and a single sign are accepted; a value one past the 32-bit maximum
// gives nullopt instead of wrapping.
TEST(ParseDecimalInt32Test, AcceptsOnlyWholeDecimalInt32) {
    const std::vector<std::pair<std::string, std::optional<int32_t>>> cases = {
        {"0", 0}, {"-12", -12}, {"+7", 7}, {" 3 ", 3}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt}, {"", std::nullopt}, {"1.0", std::nullopt}, {"0x10", std::nullopt},
        {"12abc", std::nullopt}, {"+-1", std::nullopt}, {"true", std::nullopt}};
    for (const auto& [text, value] : cases) EXPECT_EQ(ParseDecimalInt32(text), value) << '"' << text << '"';
}

}  // namespace
}  // namespace Zolvar
