/*
 * Starts the application object in a headless engine with the local services and checks what it
 * keeps: currencies, launch stamps, saves, advert polling, revenue events and the content it
 * starts from. A test first sets the config, the service settings and, if need be, a save file,
 * then calls Launch(), which ends the previous engine and runs the start-up frames. The
 * application and the services read the same m_now, so moving it moves time for both, while the
 * save's waits and the advert polls pass by running frames. The save file in the test's folder
 * carries the state from one launch to the next. The last test goes through InstallApplication
 * instead and so sets up its own engine.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "DataFolderTest.h"
#include "app/ApplicationManager.h"
#include "app/ApplicationSetup.h"
#include "app/ContentFile.h"
#include "app/RatingPrompt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Network.h"
#include "services/local/LocalServices.h"

namespace Zolvar {
namespace {

// The application needs no built assets to start.
const AssetsLoader kNoAssets = [](const GameConfig&) { return GameAssets{}; };

// In seconds, like the clock and the saved stamps.
constexpr uint32_t kDay = 86400;
// Noon leaves twelve hours to the next UTC midnight: 11 hours more is still March 10, 13 hours
// more is March 11.
constexpr uint32_t kMarch10Noon2024 = 1710072000;  // 2024-03-10 12:00:00 UTC

// The application object in a headless engine with the local services, on a clock the test moves.
class ApplicationTest : public Test::DataFolderTest {
protected:
    // The clock is in place before any engine exists, so that the first frame of a start already
    // reads m_now. It captures the fixture, so TearDown has to take it away again.
    void SetUp() override {
        DataFolderTest::SetUp();
        ApplicationManager::SetUtcClock([this] { return m_now; });
    }
    void TearDown() override {
        // Ending the engine saves, which needs the clock and the data folder; it goes before
        // either is taken away.
        m_engine.reset();
        ApplicationManager::SetUtcClock(nullptr);
        // Reachability and the language override belong to the process, not to the engine, so a
        // test that changed them would pass them on to the next one.
        eng::Network::SetReachable(true);
        eng::Locale::OverrideSystemLanguage("");
        DataFolderTest::TearDown();
    }

    // A cold start: a new engine, the application object, and the frames of the start-up sequence.
    ApplicationManager& Launch() {
        // Not left to the assignment below, which would build the new engine while the old one
        // still lives. The old one's closing save is also on its way before the new application
        // loads.
        m_engine.reset();
        m_engine = std::make_unique<eng::Engine>();
        // A copy, so that m_services stays as the test set it for further launches.
        LocalServicesSettings services = m_services;
        services.utcNow = [this] { return m_now; };
        m_localServices = &m_engine->AddSystem<LocalServices>(std::move(services));
        eng::GameObject* root = eng::GameObject::Create("ApplicationManager");
        m_rating = root->AddComponent<RatingPrompt>();
        m_app = root->AddComponent<ApplicationManager>(m_config);
        // Tests that count time from the start have to reckon with these three frames, as the
        // advert test does with 600 - 3.
        m_engine->RunFrames(3);
        return *m_app;
    }
    // A file that cannot be read arrives here as an empty string, since Read() falls back to that.
    SavedDatas OnDisk() { return SavedDatas::FromFileBytes(Read(SavedDatas::FILENAME), "product.sav"); }
    // What the disk holds this moment, without waiting for the writer thread: what a process ended now
    // would leave.
    SavedDatas OnDiskNow() {
        // A plain stream goes round eng::DataFolder, so nothing flushes the waiting writes first,
        // as Exists() would.
        std::ifstream file(PathOf(SavedDatas::FILENAME), std::ios::binary);
        // The extra parentheses round the first iterator keep this from being read as the
        // declaration of a function.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return SavedDatas::FromFileBytes(bytes, "product.sav");
    }
    void WriteSave(const SavedDatas& data) { Write(SavedDatas::FILENAME, data.ToFileBytes()); }
    // Frames run until the save file appears, at most limit.
    int FramesUntilSaved(int limit) {
        // Exists() flushes the waiting writes in each round, so a save counts for the frame that
        // asked for it, whatever the writer thread's pace. The file must be absent at the call, or
        // the answer is 1 at once; -1 means that no save came within the limit.
        for (int frame = 1; frame <= limit; ++frame) {
            m_engine->RunFrame();
            if (Exists(SavedDatas::FILENAME)) return frame;
        }
        return -1;
    }

    // UTC seconds since 1970. The clocks capture the fixture and not the value, so an assignment
    // takes effect in a running engine too.
    uint32_t m_now = kMarch10Noon2024;
    // This and m_services are handed over by Launch(), so set them before it.
    GameConfig m_config;
    LocalServicesSettings m_services;
    // The three pointers below belong to this engine's world: use them only between a Launch() and
    // the next reset.
    std::unique_ptr<eng::Engine> m_engine;
    LocalServices* m_localServices = nullptr;
    ApplicationManager* m_app = nullptr;
    RatingPrompt* m_rating = nullptr;
};

TEST_F(ApplicationTest, StartUpLoadsCountsTheSessionAndStampsTheLaunch) {
    // The launch stamps are left at their defaults, so this start counts as the first launch and
    // stamps it with m_now.
    SavedDatas before;
    before.sessionCount = 4;
    before.softCurrency = 120;
    WriteSave(before);
    m_config.application.targetFrameRate = 30;
    int utcUpdates = 0, vipGiven = 0;
    // Both events are raised during the start-up frames, so the handlers have to be there before
    // Launch().
    auto utc = ApplicationManager::onUTCTimeUpdated.Add([&] { ++utcUpdates; });
    auto vip = ApplicationManager::onVIPContentDue.Add([&] { ++vipGiven; });

    ApplicationManager& app = Launch();
    EXPECT_EQ(ApplicationManager::singleton(), &app);
    EXPECT_TRUE(ApplicationManager::config().isInitialized());
    GameDatas& datas = ApplicationManager::datas();
    EXPECT_EQ(datas.softCurrency(), 120u);
    EXPECT_EQ(datas.sessionCount(), 5u);
    EXPECT_EQ(datas.firstApplicationLaunchTime(), m_now);
    EXPECT_TRUE(ApplicationManager::utcInitialized());
    EXPECT_EQ(ApplicationManager::utcLaunchTime(), m_now);
    EXPECT_TRUE(ApplicationManager::newDay());  // the quit time was never written: 1970-01-01
    EXPECT_EQ(utcUpdates, 1);
    EXPECT_EQ(vipGiven, 1);
    EXPECT_EQ(m_engine->targetFrameRate(), 30);
    EXPECT_FLOAT_EQ(m_engine->time().fixedDeltaTime, 1.0f / 30.0f);
    EXPECT_TRUE(m_rating->initialized());
    // The field is in hours; times 60 it reads as two minutes, compared with a float's tolerance
    // since 2/60 has no exact value.
    EXPECT_FLOAT_EQ(m_rating->delayAfterLaunchHours * 60, 2.0f);
    EXPECT_EQ(m_rating->postponeCooldownHours, 8.0f);
}

TEST_F(ApplicationTest, TwoCurrencyChangesASecondApartWriteOnce) {
    Launch();
    // The start has changed the data too (session count and stamps), but three frames are far
    // short of the 1.5 s a save waits.
    ASSERT_FALSE(Exists(SavedDatas::FILENAME));
    std::vector<std::pair<uint64_t, uint64_t>> changes;
    auto coins = ApplicationManager::onCoinsChange.Add([&](uint64_t o, uint64_t n) { changes.emplace_back(o, n); });

    m_app->AddSoftCurrency(50);
    m_engine->RunFrames(60);
    EXPECT_FALSE(Exists(SavedDatas::FILENAME));
    m_app->RemoveSoftCurrency(20);
    // The second change starts the wait anew. Had the first one's wait run on, the file would
    // appear after about 30 more frames, since 60 of its 90 had passed.
    const int frame = FramesUntilSaved(120);
    EXPECT_GE(frame, 89);  // 1.5 s at 60 frames a second after the second change
    EXPECT_LE(frame, 91);
    EXPECT_EQ(OnDisk().softCurrency, 30u);
    EXPECT_EQ(changes, (std::vector<std::pair<uint64_t, uint64_t>>{{0, 50}, {50, 30}}));

    // With the file gone, a second write would bring it back; 200 frames are more than two full
    // waits.
    std::filesystem::remove(PathOf(SavedDatas::FILENAME));
    EXPECT_EQ(FramesUntilSaved(200), -1);

    std::vector<std::string> names;
    for (const auto& e : m_localServices->analyticsEvents()) names.push_back(e["name"].get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"SoftCurrency_in", "SoftCurrency_out"}));
    EXPECT_EQ(m_localServices->analyticsEvents()[0]["value"], 0.0);
}

TEST_F(ApplicationTest, PausingWritesAtOnceAndResumingStampsTheReturn) {
    Launch();
    int hard = 0;
    auto sub = ApplicationManager::onHardChange.Add([&](uint64_t, uint64_t n) { hard = static_cast<int>(n); });
    m_app->AddHardCurrency(3);
    // No frame runs between the change and the check, so the pause itself has to write, without
    // the 1.5 s wait.
    m_engine->SetPaused(true);
    EXPECT_EQ(OnDisk().hardCurrency, 3u);
    EXPECT_EQ(hard, 3);
    EXPECT_EQ(LogCount("OnApplicationPause : True"), 1u);

    m_now += 600;
    m_engine->SetPaused(false);
    EXPECT_EQ(LogCount("OnApplicationPause : False"), 1u);
    EXPECT_EQ(ApplicationManager::datas().lastApplicationLaunchTime(), m_now);
}

TEST_F(ApplicationTest, QuittingAndTearingDownSave) {
    Launch();
    m_app->AddSoftCurrency(9);
    m_engine->Quit();
    EXPECT_EQ(OnDisk().softCurrency, 9u);
    // The engine still lives after Quit(), so a later change can be made; only the teardown is
    // left to save it, which takes the 9 on disk to 10.
    m_app->AddSoftCurrency(1);
    m_engine.reset();
    EXPECT_EQ(OnDisk().softCurrency, 10u);
}

// The start counts the session and stamps the launch; both reach the disk with no other change, and
// quitting stamps the quit, so that launches on a desktop (no return from the background) count days.
// A quit or a pause returns with the file on disk.
TEST_F(ApplicationTest, TheStartsCountsAndStampsReachTheDiskAndQuittingIsStamped) {
    SavedDatas before;
    before.sessionCount = 4;
    WriteSave(before);
    Launch();
    // Two seconds, past the 1.5 s wait, with no change but the start's own.
    m_engine->RunFrames(120);
    EXPECT_EQ(OnDisk().sessionCount, 5u);
    EXPECT_EQ(OnDisk().lastApplicationLaunchTime, m_now);
    m_now += 3600;
    m_engine->Quit();
    EXPECT_EQ(OnDiskNow().lastApplicationQuitTime, m_now);
    m_engine.reset();

    // The quit was at 13:00 on March 10 and this start is at noon on March 11: 23 hours apart, yet
    // the next calendar day.
    m_now = kMarch10Noon2024 + kDay;
    Launch();
    EXPECT_EQ(ApplicationManager::datas().consecutiveDaysLaunches(), 2u);
    m_now += 60;
    m_engine->SetPaused(true);
    EXPECT_EQ(OnDiskNow().lastApplicationQuitTime, m_now);
    // The 4 saved at first and two launches since.
    EXPECT_EQ(OnDiskNow().sessionCount, 6u);
}

// A write that fails (a read-only file, a folder in the save's place) is said once in the log, keeps
// the change in memory marked as unsaved, and is tried again without waiting for another change, also
// when the write failed on the writer thread.
TEST_F(ApplicationTest, AFailedWriteIsSaidKeptAndTriedAgain) {
    // Each entry pairs words the log must hold exactly once with a function that puts the obstacle
    // up (true) or takes it away (false).
    const std::pair<const char*, std::function<void(bool)>> blockers[] = {
        {"read-only",
         [&](bool on) {
             std::filesystem::permissions(PathOf(SavedDatas::FILENAME),
                                          on ? std::filesystem::perms::owner_read : std::filesystem::perms::owner_all);
         }},
        {"Is a directory",
         [&](bool on) {
             if (on) {
                 std::filesystem::remove(PathOf(SavedDatas::FILENAME));
                 // The folder inside keeps this one from being empty, so a plain remove cannot
                 // clear it; hence remove_all below.
                 std::filesystem::create_directories(PathOf(SavedDatas::FILENAME) + "/inside");
             } else {
                 std::filesystem::remove_all(PathOf(SavedDatas::FILENAME));
             }
         }},
    };
    for (const auto& blocker : blockers) {
        const char* what = blocker.first;  // not a structured binding: clang 14 cannot capture one
        const auto& block = blocker.second;
        m_now = kMarch10Noon2024;
        // Each round starts without a save. Were the first round's file kept, the second would
        // load its 157 coins and end with 314.
        std::filesystem::remove(PathOf(SavedDatas::FILENAME));
        Launch();
        // Lets the start's own save reach the disk first: the obstacle needs a file there, as
        // changing the permissions of a missing one throws.
        m_engine->RunFrames(120);
        ASSERT_TRUE(Exists(SavedDatas::FILENAME));
        block(true);
        // Cleared once the obstacle is up, so that the count below covers just the failed tries.
        m_log.clear();
        m_app->AddSoftCurrency(157);
        m_engine->RunFrames(20 * 60);  // several tries
        // The last try's outcome reaches the log and the game at the frame after its write.
        eng::DataFolder::FlushKeptFiles();
        m_engine->RunFrames(1);
        EXPECT_EQ(Read(SavedDatas::FILENAME).find(R"("softCurrency":157)"), std::string::npos) << what;
        EXPECT_TRUE(ApplicationManager::datas().dirty) << what;
        EXPECT_EQ(std::count_if(m_log.begin(), m_log.end(),
                                [&what = what](const std::string& l) { return l.find(what) != std::string::npos; }),
                  1)
            << what;
        block(false);
        // Nothing is changed after the obstacle goes, so only a new try of the application's own
        // can bring the 157 to disk within these six seconds.
        m_engine->RunFrames(6 * 60);
        EXPECT_EQ(OnDisk().softCurrency, 157u) << what;
        EXPECT_FALSE(ApplicationManager::datas().dirty) << what;
        // Ending the engine can save as well, so it goes before the next round removes the file.
        m_engine.reset();
    }
}

TEST_F(ApplicationTest, CoinsStopAtTheEndsOfTheirRange) {
    Launch();
    GameDatas& datas = ApplicationManager::datas();
    // Unsigned sums wrap: without a stop, UINT64_MAX - 5 plus 150 would give 144, and 3 less 10
    // would give UINT64_MAX - 6.
    datas.setSoftCurrency(UINT64_MAX - 5);
    m_app->AddSoftCurrency(150);
    EXPECT_EQ(datas.softCurrency(), UINT64_MAX);
    datas.setHardCurrency(3);
    m_app->RemoveHardCurrency(10);
    EXPECT_EQ(datas.hardCurrency(), 0u);
}

// A revenue that is no number would be saved as null; the sum keeps its last good value.
TEST_F(ApplicationTest, AnAdvertRevenueThatIsNotAFiniteAmountIsRefused) {
    Launch();
    GameDatas& datas = ApplicationManager::datas();
    datas.setLifetimeCollect(0.5);
    // Once added, a NaN or an infinity would stay in the sum whatever finite amount followed.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        m_localServices->onRewardedImpression.Raise("rewarded", AdInfo{"rewarded", bad});
        EXPECT_EQ(datas.lifetimeCollect(), 0.5) << bad;
    }
    // The amount raised next is finite but the sum is not, so checking the amount alone would not
    // do.
    datas.setLifetimeCollect(DBL_MAX);
    m_localServices->onBannerImpression.Raise("banner", AdInfo{"banner", DBL_MAX});  // past the largest double
    EXPECT_EQ(datas.lifetimeCollect(), DBL_MAX);
    m_engine->Quit();
    EXPECT_EQ(OnDisk().lifetimeCollect, DBL_MAX);
}

TEST_F(ApplicationTest, ConsecutiveDaysFollowTheUtcCalendar) {
    // First launch: the first launch time is set; a return to the game the same day records it.
    Launch();
    EXPECT_EQ(ApplicationManager::datas().firstApplicationLaunchTime(), kMarch10Noon2024);
    m_engine->SetPaused(true);
    m_now += 3600;
    m_engine->SetPaused(false);
    // Read rather than assumed, so that the check below is on the step of one day.
    const uint32_t consecutive = ApplicationManager::datas().consecutiveDaysLaunches();
    m_engine.reset();

    // Next UTC day, even though only thirteen hours passed.
    m_now = kMarch10Noon2024 + 13 * 3600;
    Launch();
    EXPECT_EQ(ApplicationManager::datas().consecutiveDaysLaunches(), consecutive + 1);
    EXPECT_EQ(ApplicationManager::datas().firstApplicationLaunchTime(), kMarch10Noon2024);
    EXPECT_EQ(ApplicationManager::timeSinceFirstLaunch(), std::chrono::seconds(13 * 3600));
    m_engine.reset();

    // Two days after the last launch.
    m_now = kMarch10Noon2024 + 13 * 3600 + 2 * kDay;
    // Now March 13, 01:00, after a launch on March 11, 01:00: March 12 was missed, so the count
    // starts again at 1.
    Launch();
    EXPECT_EQ(ApplicationManager::datas().consecutiveDaysLaunches(), 1u);
}

TEST_F(ApplicationTest, ConsecutiveDaysCases) {
    const uint32_t dec31 = 1735646400;  // 2024-12-31 12:00:00 UTC
    struct Case {
        const char* what;
        uint32_t lastLaunch, now, before, after;
    };
    // Calendar days count, not hours: the third case goes from 23:00 on March 10 to 01:00 on March
    // 11, two hours apart, and still adds a day. A gap of several days sets the count to 1.
    const std::vector<Case> cases = {
        {"same day", kMarch10Noon2024, kMarch10Noon2024 + 3600, 4, 4},
        {"next day", kMarch10Noon2024, kMarch10Noon2024 + kDay, 4, 5},
        {"a day later by under 24 hours", kMarch10Noon2024 + 11 * 3600, kMarch10Noon2024 + 13 * 3600, 4, 5},
        {"three days later", kMarch10Noon2024, kMarch10Noon2024 + 3 * kDay, 4, 1},
        {"new year's day", dec31, dec31 + kDay, 4, 4},
    };
    for (const Case& c : cases) {
        SavedDatas saved;
        // Ten days back, so that the launch is not taken for the first one.
        saved.firstApplicationLaunchTime = c.lastLaunch - 10 * kDay;
        saved.lastApplicationLaunchTime = c.lastLaunch;
        saved.consecutiveDaysLaunches = c.before;
        WriteSave(saved);
        m_now = c.now;
        Launch();
        EXPECT_EQ(ApplicationManager::datas().consecutiveDaysLaunches(), c.after) << c.what;
        // Must come before the next round's WriteSave(): left to Launch(), the old engine's
        // closing save would overwrite the case just written.
        m_engine.reset();
    }
}

TEST_F(ApplicationTest, ASecondApplicationObjectDestroysItself) {
    ApplicationManager& first = Launch();
    first.AddSoftCurrency(7);
    eng::GameObject* second = eng::GameObject::Create("ApplicationManager");
    second->AddComponent<ApplicationManager>(GameConfig{});
    m_engine->RunFrames(3);
    EXPECT_EQ(eng::GameObject::Find("ApplicationManager"), &first.gameObject());
    EXPECT_EQ(ApplicationManager::singleton(), &first);
    // The seven coins are not on disk yet, so a second object that loaded the save would lose
    // them; one that ran its start would make the session count 2.
    EXPECT_EQ(ApplicationManager::datas().softCurrency(), 7u);
    EXPECT_EQ(ApplicationManager::datas().sessionCount(), 1u);
}

TEST_F(ApplicationTest, LoadingASceneKeepsTheApplicationAndRequestsASave) {
    Launch();
    bool built = false;
    m_engine->RegisterScene("InitScene", [] {});
    m_engine->RegisterScene("MainScene", [&] { built = true; });
    m_app->LoadScene(SceneId::MainScene);
    // Checked before any frame runs, while the wait still has its full length.
    EXPECT_FLOAT_EQ(ApplicationManager::timeBeforeSave(), 1.5f);
    m_engine->RunFrame();
    EXPECT_TRUE(built);
    EXPECT_EQ(ApplicationManager::currentScene(), "MainScene");
    EXPECT_EQ(ApplicationManager::singleton(), m_app);
    EXPECT_GT(FramesUntilSaved(100), 0);  // the first launch stamp changed the data
}

TEST_F(ApplicationTest, WithAdvertsDisabledNoVideoIsEverOffered) {
    int changes = 0;
    auto sub = ApplicationManager::onRewardedVideoAvailabilityChange.Add([&](bool) { ++changes; });
    Launch();
    // 600 frames in all with those of Launch(). The polls fall at 0, 1.5, 3, 4.5, 6, 7.5 and 9 s,
    // which makes the seven lines counted below; the next would come at 10.5 s.
    m_engine->RunFrames(600 - 3);  // ten seconds
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(m_app->lastRewardedVideoAvailable);
    EXPECT_EQ(LogCount("Hello here is the lady that stops the ads 404"), 7u);  // at once, then every 1.5 s
}

TEST_F(ApplicationTest, ThePollReportsEachChangeOfVideoAvailability) {
    // Adverts have a switch on either side, one in the application's config and one in the local
    // services.
    m_config.application.enableAds = true;
    m_services.adsEnabled = true;
    std::vector<bool> changes;
    auto sub = ApplicationManager::onRewardedVideoAvailabilityChange.Add([&](bool a) { changes.push_back(a); });
    Launch();
    EXPECT_EQ(LogCount("Hello here is the lady that stops the ads 415"), 1u);  // the mediation starts a frame later
    m_engine->RunFrames(200);  // the first video has loaded by the poll at 3 s
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(ApplicationManager::canWatchRewardedVideo());

    bool rewarded = false;
    m_localServices->ShowRewardedVideo("RewardedAd", [&](bool r) { rewarded = r; });
    // A little over the 90 frames between two polls, so that one falls among them wherever the
    // last one was. The same holds for the 95 frames after the network goes.
    m_engine->RunFrames(95);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    m_engine->RunFrames(5 * 60);
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(ApplicationManager::datas().lifetimeCollect(), 0.012);
    // Time for another video to load and for a poll to notice it.
    m_engine->RunFrames(4 * 60);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));

    eng::Network::SetReachable(false);
    m_engine->RunFrames(95);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
    EXPECT_GE(LogCount("Hello here is the lady that stops the ads 410"), 1u);
}

TEST_F(ApplicationTest, TheLocaleIsTheSystemLanguageOrElseEnglish) {
    for (const auto& [language, culture] : std::vector<std::pair<std::string, std::string>>{
             {"French", "fr-FR"}, {"Portuguese", "pt-BR"}, {"Unknown", "en-US"}}) {
        // Set before Launch(), as the culture is chosen during the start. "Unknown" has no culture
        // of its own and so gives English.
        eng::Locale::OverrideSystemLanguage(language);
        Launch();
        EXPECT_EQ(ApplicationManager::currentCulture().name, culture) << language;
    }
}

TEST_F(ApplicationTest, RevenueBracketsAreTrackedOnlyOnTheFirstDay) {
    Launch();
    GameDatas& datas = ApplicationManager::datas();
    // Sets the revenue total, raises one impression and returns the name of the first event
    // tracked for it, or an empty string if there was none.
    auto trackedAfter = [&](double total, const char* impression) {
        m_log.clear();
        datas.setLifetimeCollect(total);
        // No revenue of its own, so the total stays exactly as set while the impression still
        // makes the application check it.
        AdInfo info{impression, 0.0};
        (impression[0] == 'b' ? m_localServices->onBannerImpression : m_localServices->onRewardedImpression)
            .Raise(impression, info);
        // The prefix is 25 characters long, so the name starts there and runs to the next space,
        // or to the end of the line if there is none.
        for (auto& l : m_log)
            if (l.rfind("Attribution - TrackEvent ", 0) == 0) return l.substr(25, l.find(' ', 25) - 25);
        return std::string();
    };
    // The highest step reached names the event. The steps are floats: 1.2f is 1.2000000476837158
    // as a double, so a total of 1.2 still falls under 1_1. 1.0 and 1.5 are exact in both types
    // and need no such pair.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.999, ""},
        {1.0, "ad_revenue_1_0"},
        {1.1, "ad_revenue_1_0"},  // below 1.1f widened to double
        {1.100000023841858, "ad_revenue_1_1"},
        {1.2, "ad_revenue_1_1"},
        {1.2000000476837158, "ad_revenue_1_2"},
        {1.4999, "ad_revenue_1_2"},
        {1.5, "ad_revenue_1_5"},
        {40.0, "ad_revenue_1_5"},
    };
    // Each total is tried twice in a row and tracked both times: an event is sent at each
    // impression, not just when a step is first passed.
    for (const auto& [total, event] : cases) {
        EXPECT_EQ(trackedAfter(total, "banner"), event) << "total " << total;
        EXPECT_EQ(trackedAfter(total, "rewarded"), event) << "total " << total;
    }

    datas.setLifetimeCollect(1.0);
    m_localServices->onInterstitialImpression.Raise("interstitial", AdInfo{"interstitial", 0.25});
    EXPECT_EQ(datas.lifetimeCollect(), 1.25);
    m_now += kDay;
    // The same total gave ad_revenue_1_5 above; a day after the first launch it gives nothing.
    EXPECT_EQ(trackedAfter(1.5, "banner"), "");
}

TEST_F(ApplicationTest, TheGameStartsFromItsContentAndStopsOnAFaultyFile) {
    m_engine = std::make_unique<eng::Engine>();
    RunOptions options;
    options.dataDir = m_dir + "/data";
    options.remoteValues = {{"ThreeBags", "1"}};
    std::string error;
    ASSERT_TRUE(InstallApplication(*m_engine, options, kNoAssets, error)) << error;
    m_engine->RunFrames(3);
    EXPECT_TRUE(ApplicationManager::config().isInitialized());
    // The remote value ThreeBags reaches the game's config and shows in its throw count.
    EXPECT_EQ(ApplicationManager::config().game.throwCount(), 3);
    ApplicationManager::singleton()->AddSoftCurrency(5);
    // No frame has run since the coins were added, so it is the end of the engine that has to
    // write the save looked for below.
    m_engine.reset();
    EXPECT_TRUE(std::filesystem::exists(options.dataDir + "/game.log"));
    EXPECT_TRUE(std::filesystem::exists(options.dataDir + "/product.sav"));
    std::ifstream analytics(options.dataDir + "/analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(analytics, line));
    EXPECT_EQ(nlohmann::json::parse(line)["name"], "SoftCurrency_in");

    m_engine = std::make_unique<eng::Engine>();
    options.contentDir = m_dir + "/content";
    std::filesystem::create_directories(options.contentDir);
    // The stream is a temporary, closed at the end of the statement, so the whole file is there
    // when InstallApplication reads it.
    std::ofstream(options.contentDir + "/game_config.json") << R"({"application":{"targetFrameRate":"fast"}})";
    EXPECT_FALSE(InstallApplication(*m_engine, options, kNoAssets, error));
    // The error names the file, the dotted path of the field and the type expected, so that a
    // faulty value can be found from the message alone.
    EXPECT_EQ(error, options.contentDir +
                         R"(/game_config.json: field "application.targetFrameRate" expected an integer)");
    // The log file and the content folder are set for the whole process and lie in the folder that
    // TearDown removes, so both are let go here.
    eng::Log::CloseFile();
    ContentFile::SetFolder("");
}

}  // namespace
}  // namespace Zolvar
