/*
 * Carries the application object from Awake to destruction. Awake resets the class-wide state and
 * starts the advert poll, Start loads the saved data, and the load's completion starts a coroutine
 * that applies settings and checks the launch times. Changes to the data do not write at once:
 * they arm the s_timeBeforeSave countdown, which Update runs down to a real save. Pausing,
 * quitting and destruction skip the countdown, stamp the quit time and write immediately.
 * s_utcInitialized separates the time before the launch check from the time after it and decides
 * whether a quit is stamped.
 */
#include "app/ApplicationManager.h"

#include <cmath>
#include <ctime>

#include "app/MathHelper.h"
#include "app/NicknameGenerator.h"
#include "app/RatingPrompt.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameWork.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Network.h"
#include "services/PublisherServices.h"

namespace Zolvar {

namespace {
// Each request sets the countdown back to this value, so a burst of changes ends in one write.
constexpr float kSaveDelaySeconds = 1.5f;
constexpr float kSaveRetrySeconds = 5.0f;  // after a failed write (a full disk), without flooding the log
constexpr float kRewardedVideoPollSeconds = 1.5f;

// Day of the year (1 to 366) of a time stamp, on the UTC calendar.
int DayOfYear(int64_t timeStamp) {
    using namespace std::chrono;
    // Rounding is down to midnight, and 1 January is day 1. A stamp of 2678400 is 31 whole days
    // after 1 January 1970, that is 1 February, and gives 31 + 1 = 32.
    const sys_days day = floor<days>(sys_seconds(seconds(timeStamp)));
    const year_month_day date(day);
    return static_cast<int>((day - sys_days(date.year() / January / 1)).count()) + 1;
}
}  // namespace

const char* SceneName(SceneId scene) { return scene == SceneId::InitScene ? "InitScene" : "MainScene"; }

// The saved data are built from the members, not from the parameters, which have been moved from
// by then. m_gameConfig and m_gameAssets must therefore stay declared before m_gameDatas in the
// class.
ApplicationManager::ApplicationManager(GameConfig config, GameAssets assets)
    : m_gameConfig(std::move(config)),
      m_gameAssets(std::move(assets)),
      m_gameDatas(m_gameConfig, m_gameAssets.Limits()) {}

// ---------------------------------------------------------------- class-wide accessors

const std::string& ApplicationManager::currentScene() { return eng::Engine::Current().activeSceneName(); }

bool ApplicationManager::networkReachable() { return eng::Network::reachable(); }

int64_t ApplicationManager::utcTime() { return s_clock ? s_clock() : static_cast<int64_t>(std::time(nullptr)); }

void ApplicationManager::SetUtcClock(std::function<int64_t()> clock) { s_clock = std::move(clock); }

uint32_t ApplicationManager::TimeStampOf(int64_t time) { return Helpers::MathHelper::SaturatingCast<uint32_t>(time); }

std::chrono::sys_seconds ApplicationManager::ConvertTimeStampToDateTime(uint32_t timeStamp) {
    return std::chrono::sys_seconds(std::chrono::seconds(timeStamp));
}

// ---------------------------------------------------------------- start-up

void ApplicationManager::Awake() {
    // An object that fails to claim the instance leaves before the resets, so it cannot wipe the
    // pending save or the time stamps of the one that is running.
    if (!ClaimInstance()) return;
    // A new root object is a new run: the class-wide state starts over.
    s_timeBeforeSave = 0;
    s_utcInitialized = false;
    s_vipContentDue = false;
    s_utcLaunchTime = 0;
    s_newDay = false;
    // s_clock is left out of these resets: InstallApplication sets it before it creates this
    // object, and clearing it here would lose a start time given on the command line.
    s_timeSinceFirstLaunch = s_timeSinceLastAppQuit = TimeSpan{};
    eng::DontDestroyOnLoad(&gameObject());
    s_currentCulture = ChooseCulture();
    NicknameGenerator::Init();
    StartCoroutine(RewardedVideoPollCR());
}

void ApplicationManager::OnEnable() {
    PublisherServices& services = PublisherServices::Get();
    // The handler keeps a bare pointer to this object, so the three subscriptions must not outlive
    // it; OnDisable resets them.
    auto revenue = [this](const std::string&, const AdInfo& info) { OnAdRevenue(info.revenue); };
    m_revenue[0] = services.onBannerImpression.Add(revenue);
    m_revenue[1] = services.onInterstitialImpression.Add(revenue);
    m_revenue[2] = services.onRewardedImpression.Add(revenue);
}

void ApplicationManager::OnDisable() {
    for (auto& s : m_revenue) s.Reset();
}

void ApplicationManager::Start() {
    m_gameConfig.Inititialize();
    // Subscribed before the load begins, so that a completion raised during LoadDatas itself is
    // not missed.
    m_loadComplete = GameDatas::onLoadComplete.Add([this] { OnDatasLoaded(); });
    m_gameDatas.LoadDatas();
}

void ApplicationManager::OnDatasLoaded() { StartCoroutine(LoadRoutineCR()); }

eng::Routine ApplicationManager::LoadRoutineCR() {
    eng::Haptics::SetEnabled(m_gameDatas.isVibrationActive());
    // The flag goes up before the event, so a handler that reads vipContentDue already sees true.
    s_vipContentDue = true;
    onVIPContentDue.Raise();
    co_await eng::NextFrame();

    if (!m_ratingPrompt) m_ratingPrompt = GetComponent<RatingPrompt>();
    if (m_ratingPrompt) {
        m_ratingPrompt->minimumCustomEvents = 0;
        m_ratingPrompt->delayAfterLaunchHours = 0.033333335f;  // 2 minutes
        m_ratingPrompt->postponeCooldownHours = 8;
        m_ratingPrompt->Init();
    }
    m_gameDatas.setSessionCount(Helpers::MathHelper::SaturatingAdd(m_gameDatas.sessionCount(), 1u));
    m_gameDatas.LoadSettings();
    const int fps = m_gameConfig.application.targetFrameRate;
    eng::Engine::Current().setTargetFrameRate(fps);
    // One fixed step lasts one target frame: 50 frames a second give 0.02 s. A rate of 0 or less
    // has no such length, so the engine's step is then left as it is.
    if (fps > 0) eng::Time::setFixedDeltaTime(1.0f / static_cast<float>(fps));
    // Needs the loaded record, because it compares the present with the launch and quit stamps of
    // the previous session.
    CheckAppLaunchTimes();
    // The start's counts and stamps reach the disk even when nothing else changes.
    SaveGameDatas();
}

// ---------------------------------------------------------------- time stamps

void ApplicationManager::CheckAppLaunchTimes() {
    const int64_t now = utcTime();
    GameDatas& d = m_gameDatas;
    // A stored 0 means that no launch has been recorded. It is replaced before the subtraction
    // below, otherwise a first start would count its age from 1970.
    if (d.firstApplicationLaunchTime() == 0) d.setFirstApplicationLaunchTime(TimeStampOf(now));
    s_timeSinceFirstLaunch = TimeSpan(now - d.firstApplicationLaunchTime());
    s_utcLaunchTime = now;
    if (DayOfYear(d.lastApplicationQuitTime()) != DayOfYear(now)) s_newDay = true;
    // Taken before the launch stamp is overwritten below. A last launch on day 69 and a start on
    // day 70 give 1, and the streak grows; day 72 gives 3, and the streak restarts at 1; a second
    // start on day 69 gives 0 and leaves the count alone.
    const int days = DayOfYear(now) - DayOfYear(d.lastApplicationLaunchTime());
    if (days == 1)
        d.setConsecutiveDaysLaunches(Helpers::MathHelper::SaturatingAdd(d.consecutiveDaysLaunches(), 1u));
    else if (days > 1)
        d.setConsecutiveDaysLaunches(1);
    // Every launch counts as one, so that the next launch can tell a new day from the same one.
    d.setLastApplicationLaunchTime(TimeStampOf(now));
    // Without a recorded quit the span stays at the zero set in Awake, instead of covering all the
    // time since 1970.
    if (d.lastApplicationQuitTime() != 0) s_timeSinceLastAppQuit = TimeSpan(now - d.lastApplicationQuitTime());
    // Set before the event, so its handlers find utcInitialized true. From here on a pause or quit
    // is stamped, and a resume goes to CheckAppFocusTimes.
    s_utcInitialized = true;
    onUTCTimeUpdated.Raise();
}

// Handles a resume, measuring the absence from the quit stamp that the pause wrote. The first
// launch time and the streak of days are not touched.
void ApplicationManager::CheckAppFocusTimes() {
    const int64_t now = utcTime();
    GameDatas& d = m_gameDatas;
    d.setLastApplicationLaunchTime(TimeStampOf(now));
    // Only ever raised here, never lowered: a game paused on one day and resumed on the next
    // reports a new day until another root object starts.
    if (DayOfYear(d.lastApplicationQuitTime()) != DayOfYear(now)) s_newDay = true;
    s_timeSinceLastAppQuit = TimeSpan(now - d.lastApplicationQuitTime());
    onUTCTimeUpdated.Raise();
}

// ---------------------------------------------------------------- saving

void ApplicationManager::SaveGameDatas() { s_timeBeforeSave = kSaveDelaySeconds; }

// Also settles a pending delayed request: success sets the countdown to 0, failure rearms it with
// the retry delay so that Update comes back here.
void ApplicationManager::SaveGameDatasAtOnce() {
    const eng::FrameWork::Scope work("save");
    s_timeBeforeSave = m_gameDatas.SaveDatas() ? 0 : kSaveRetrySeconds;
}

// A request of 1.5 s with frames of 0.5 s goes 1.0, 0.5, 0 and saves on the third frame. Lost
// writes are asked about only while nothing is pending, since a pending save will write the data
// anyway.
void ApplicationManager::Update() {
    if (s_timeBeforeSave <= 0) {
        // A write that failed on the writer thread is tried again as one that failed here.
        if (m_gameDatas.SaveLost()) s_timeBeforeSave = kSaveRetrySeconds;
        return;
    }
    // Unscaled time keeps the countdown running when the game slows or stops its time scale.
    s_timeBeforeSave -= eng::Time::unscaledDeltaTime();
    if (s_timeBeforeSave <= 0) SaveGameDatasAtOnce();
}

void ApplicationManager::StampQuitAndSave() {
    // Only a loaded record is stamped: before the load the stamp would be overwritten anyway.
    if (s_utcInitialized) m_gameDatas.setLastApplicationQuitTime(TimeStampOf(utcTime()));
    // The save follows the stamp so that the file contains it, and precedes the flush so that the
    // flush covers this write.
    SaveGameDatasAtOnce();
    // A paused or quitting game may be ended at any moment: its files reach the disk first.
    eng::DataFolder::FlushKeptFiles();
}

void ApplicationManager::OnApplicationPause(bool paused) {
    // An object that is not the instance has its own m_gameDatas, which must not be stamped or
    // saved in place of the real record.
    if (!isInstance()) return;
    eng::Log::Info(std::string("OnApplicationPause : ") + (paused ? "True" : "False"));
    if (paused)
        StampQuitAndSave();
    else if (s_utcInitialized)
        CheckAppFocusTimes();
    else
        CheckAppLaunchTimes();
}

void ApplicationManager::OnApplicationQuit() {
    if (isInstance()) StampQuitAndSave();
}

void ApplicationManager::OnDestroy() {
    // Done before the base class's OnDestroy, while the instance check still holds. After a quit
    // this stamps a second time, and the later stamp replaces the earlier.
    if (isInstance()) StampQuitAndSave();
    Singleton::OnDestroy();
}

// ---------------------------------------------------------------- currencies

void ApplicationManager::ChangeCurrency(bool soft, bool add, uint64_t value) {
    // The old balance is read first because the event reports both values. The event comes last,
    // so a handler that reads the saved data finds the new balance, with its save already
    // requested.
    const uint64_t old = soft ? m_gameDatas.softCurrency() : m_gameDatas.hardCurrency();
    const uint64_t now = add ? Helpers::MathHelper::SaturatingAdd(old, value)
                             : Helpers::MathHelper::SaturatingSubtract(old, value);
    if (soft)
        m_gameDatas.setSoftCurrency(now);
    else
        m_gameDatas.setHardCurrency(now);
    SaveGameDatas();
    PublisherServices::Get().DesignEvent(std::string(soft ? "SoftCurrency" : "HardCurrency") + (add ? "_in" : "_out"), 0);
    (soft ? onCoinsChange : onHardChange).Raise(old, now);
}

void ApplicationManager::AddSoftCurrency(uint64_t value) { ChangeCurrency(true, true, value); }
void ApplicationManager::RemoveSoftCurrency(uint64_t value) { ChangeCurrency(true, false, value); }
void ApplicationManager::AddHardCurrency(uint64_t value) { ChangeCurrency(false, true, value); }
void ApplicationManager::RemoveHardCurrency(uint64_t value) { ChangeCurrency(false, false, value); }

// ---------------------------------------------------------------- scenes, sound, quit

RatingPrompt* ApplicationManager::ratingPrompt() {
    // Looked up on each call because m_ratingPrompt stays null until the load routine has run.
    return Instance() ? Instance()->GetComponent<RatingPrompt>() : nullptr;
}

void ApplicationManager::LoadScene(SceneId scene) { LoadScene(std::string(SceneName(scene))); }

void ApplicationManager::LoadScene(const std::string& name) {
    // The countdown survives the change of scene, as this object does, so the write may happen in
    // the new scene.
    SaveGameDatas();
    eng::Engine::Current().LoadScene(name);
}

void ApplicationManager::MuteSound() { eng::AudioMixer::Instance().SetFloat("Master", -80.0f); }

void ApplicationManager::UnMuteSound() {
    // Lifting a mute respects the player's setting: with sound switched off the level stays at
    // -80.
    eng::AudioMixer::Instance().SetFloat("Master", m_gameDatas.isSoundActive() ? 0.0f : -80.0f);
}

void ApplicationManager::Quit() { eng::Engine::Current().Quit(); }

// ---------------------------------------------------------------- adverts

bool ApplicationManager::canWatchRewardedVideo() {
    // Readiness is asked for only after all three conditions hold. The number ending each log line
    // tells which one refused.
    PublisherServices& services = PublisherServices::Get();
    if (!isAdsEnabled()) {
        eng::Log::Info("Hello here is the lady that stops the ads 404");
        return false;
    }
    if (!networkReachable()) {
        eng::Log::Info("Hello here is the lady that stops the ads 410");
        return false;
    }
    if (!services.adsInitialized()) {
        eng::Log::Info("Hello here is the lady that stops the ads 415");
        return false;
    }
    return services.rewardedVideoReady();
}

eng::Routine ApplicationManager::RewardedVideoPollCR() {
    for (;;) {
        const bool available = canWatchRewardedVideo();
        // Listeners hear changes only. The stored value starts as false, so the first event comes
        // when a video becomes available, and one created later must read
        // lastRewardedVideoAvailable.
        if (available != lastRewardedVideoAvailable) {
            lastRewardedVideoAvailable = available;
            onRewardedVideoAvailabilityChange.Raise(available);
        }
        co_await eng::WaitForSecondsRealtime(kRewardedVideoPollSeconds);
    }
}

void ApplicationManager::OnAdRevenue(double revenue) {
    const double total = m_gameDatas.lifetimeCollect() + revenue;
    // A revenue that is not a number, or a sum past the largest double, cannot be saved as JSON.
    if (!std::isfinite(total)) {
        eng::Log::Warning("ApplicationManager - advert revenue " + std::to_string(revenue) + " ignored: not a finite amount");
        return;
    }
    m_gameDatas.setLifetimeCollect(total);
    PublisherServices& services = PublisherServices::Get();
    // The lifetime total picks the event, not the single payment: 0.95 plus 0.2 makes 1.15 and
    // sends ad_revenue_1_1. Each further impression that day sends an event again.
    if (services.daysSinceFirstConnection() != 1 || total < 1.0) return;
    // The bracket bounds are single-precision values widened to double.
    const char* event = total < static_cast<double>(1.1f)   ? "ad_revenue_1_0"
                        : total < static_cast<double>(1.2f) ? "ad_revenue_1_1"
                        : total < 1.5                       ? "ad_revenue_1_2"
                                                            : "ad_revenue_1_5";
    services.TrackEvent(event);
}

// ---------------------------------------------------------------- locale

eng::CultureInfo ApplicationManager::ChooseCulture() {
    const auto cultures = eng::Locale::SpecificCultures();
    auto firstContaining = [&](const std::string& part) -> const eng::CultureInfo* {
        // An empty string is found in every name and would select the first culture in the list.
        if (part.empty()) return nullptr;
        for (const auto& c : cultures)
            if (c.englishName.find(part) != std::string::npos) return &c;
        return nullptr;
    };
    const eng::CultureInfo* chosen = firstContaining(eng::Locale::SystemLanguageEnglishName());
    if (!chosen) chosen = firstContaining("English");
    // Returned as a copy, because chosen points into the local list.
    return chosen ? *chosen : eng::CultureInfo{};
}

}  // namespace Zolvar
