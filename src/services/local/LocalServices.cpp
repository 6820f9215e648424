/*
 * Simulates the outside services in one process, driven by BeginFrame, which must run each frame
 * for anything delayed to happen. Review answers and remote-configuration listeners are queued by
 * their calls and answered from the next BeginFrame. Rewarded videos move through loading, ready
 * and showing on two countdowns, and both ways of ending one meet in FinishRewardedVideo.
 * Analytics calls build a JSON object that Record stamps, writes and keeps in memory, while the
 * first connection time is held in the preferences and gives the day count.
 */
#include "services/local/LocalServices.h"

#include <ctime>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"

namespace Zolvar {

namespace {
constexpr uint32_t kSecondsPerDay = 86400;
// Indexed by the enum's value, so the order must match ProgressionStatus; the next table follows
// ErrorSeverity in the same way.
constexpr const char* kStatusNames[] = {"start", "complete", "fail"};
constexpr const char* kSeverityNames[] = {"debug", "info", "warning", "error", "critical"};
}  // namespace

LocalServices::LocalServices(LocalServicesSettings settings) : m_settings(std::move(settings)) {
    // Must come before the first connection is worked out below, which calls this clock.
    if (!m_settings.utcNow) m_settings.utcNow = [] { return static_cast<int64_t>(std::time(nullptr)); };
    std::string error;
    if (!m_settings.analyticsFile.empty() &&
        !m_analyticsOut.Open(m_settings.analyticsFile, m_settings.analyticsMaxBytes, error))
        eng::Log::Error("Analytics - cannot open " + error);
    // The publisher counts days from its own first connection, kept across runs.
    auto stored = ParseDecimal<int64_t>(eng::PlayerPrefs::GetString(kFirstConnectionKey));
    m_firstConnection = m_settings.utcNow();
    // Missing, unreadable, non-positive or future times are replaced by the current time, which
    // restarts the count at day 1.
    if (stored && *stored > 0 && *stored <= m_firstConnection) {
        m_firstConnection = *stored;
    } else {
        eng::PlayerPrefs::SetString(kFirstConnectionKey, std::to_string(m_firstConnection));
        eng::PlayerPrefs::Save();
    }
}

void LocalServices::BeginFrame() {
    const float dt = eng::Time::unscaledDeltaTime();
    // The queue is emptied before the answers run, so a review launched from inside a request's
    // answer joins the new queue and is answered a frame later.
    for (auto& answer : std::exchange(m_reviewAnswers, {})) answer();
    if (!m_remoteReady) {
        m_remoteReady = true;
        onRemoteSettingsUpdated.Raise();
    }
    // Listeners that arrived since the last frame hear that the values are ready.
    auto waiting = std::move(m_remoteWaiting);
    // Emptied before raising, so a listener registered by another listener waits for the next
    // frame instead of changing the list being walked.
    m_remoteWaiting.clear();
    for (auto& event : waiting) event->Raise(true);

    if (m_settings.adsEnabled && !m_adsInitialized) {
        m_adsInitialized = true;
        // The countdown below already runs in this frame: with 2 seconds to load and frames of
        // 0.5, the video is ready at the end of the fourth, this one included.
        m_loadRemaining = m_settings.rewardedVideoLoadSeconds;
        eng::Log::Info("Ads - mediation initialised");
    }
    if (m_showing) {
        m_showRemaining -= dt;
        if (m_showRemaining <= 0) FinishRewardedVideo(true);
    } else if (m_loadRemaining > 0) {
        m_loadRemaining -= dt;
    }
}

void LocalServices::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> done) {
    // Also refuses a second request while a video is showing, which keeps the first request's
    // callback from being overwritten.
    if (!rewardedVideoReady()) {
        eng::Log::Info("Ads - no rewarded video ready for " + placement);
        if (done) done(false);
        return;
    }
    m_showing = true;
    m_showRemaining = m_settings.rewardedVideoSeconds;
    m_placement = placement;
    m_done = std::move(done);
    eng::Log::Info("Ads - rewarded video shown for " + placement);
    // Raised last, so handlers already see the video as showing.
    onRewardedImpression.Raise("RewardedAd", AdInfo{"RewardedAd", m_settings.rewardedImpressionRevenue});
}

void LocalServices::RequestReviewFlow(std::function<void(std::optional<ReviewTicket>)> done) {
    const bool fails = m_settings.reviewRequestFails;
    // Numbers start at 1 and are used up even by a failing request. The outcome is fixed here too,
    // so a later SetReviewFailures does not change an answer already queued.
    const ReviewTicket ticket{++m_lastReviewTicket};
    m_reviewAnswers.push_back([done = std::move(done), fails, ticket] {
        eng::Log::Info(fails ? "Review - no review ticket" : "Review - review ticket " + std::to_string(ticket.id));
        done(fails ? std::nullopt : std::optional(ticket));
    });
}

void LocalServices::LaunchReviewFlow(ReviewTicket ticket, std::function<void(bool)> done) {
    const bool fails = m_settings.reviewLaunchFails;
    m_reviewAnswers.push_back([done = std::move(done), fails, ticket] {
        eng::Log::Info(fails ? "Review - the review did not start"
                             : "Review - review " + std::to_string(ticket.id) + ": no store window on this machine");
        done(!fails);
    });
}

void LocalServices::CloseRewardedVideo() {
    if (m_showing) FinishRewardedVideo(false);
}

// Ends the video for both outcomes. The state is reset and the callback taken out of m_done before
// it runs, so a callback that starts another video, possible when the load time is 0, does not
// lose its own callback. The closed event follows the callback, whether or not the reward was
// earned.
void LocalServices::FinishRewardedVideo(bool rewarded) {
    m_showing = false;
    m_loadRemaining = m_settings.rewardedVideoLoadSeconds;
    eng::Log::Info(std::string("Ads - rewarded video ") + (rewarded ? "watched to the end for " : "closed early for ") +
                   m_placement);
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done) done(rewarded);
    onRewardedVideoClosed.Raise(AdInfo{"RewardedAd", m_settings.rewardedImpressionRevenue});
}

void LocalServices::Record(nlohmann::ordered_json event) {
    event["time"] = m_settings.utcNow();
    // Compact output keeps each event on one line, and invalid UTF-8 in a name or message is
    // replaced instead of throwing.
    m_analyticsOut.Append(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (m_analytics.size() == kRecentEvents) m_analytics.pop_front();
    m_analytics.push_back(std::move(event));
}

void LocalServices::DesignEvent(const std::string& name, float value) {
    Record({{"kind", "design"}, {"name", name}, {"value", value}});
}

void LocalServices::ProgressionEvent(ProgressionStatus status, const std::string& level, int score) {
    Record({{"kind", "progression"}, {"status", kStatusNames[static_cast<int>(status)]}, {"level", level}, {"score", score}});
}

void LocalServices::ErrorEvent(ErrorSeverity severity, const std::string& message) {
    Record({{"kind", "error"}, {"severity", kSeverityNames[static_cast<int>(severity)]}, {"name", message}});
}

std::string LocalServices::RemoteString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_settings.remoteValues.find(key);
    return it == m_settings.remoteValues.end() ? defaultValue : it->second;
}

void LocalServices::UpdateRemoteValues(std::map<std::string, std::string> values) {
    // Replaces the whole map: a key left out of the new values falls back to the caller's default.
    m_settings.remoteValues = std::move(values);
    onRemoteSettingsUpdated.Raise();
}

eng::Subscription LocalServices::OnRemoteConfigInitialized(std::function<void(bool)> listener) {
    // Each listener gets its own heap-allocated event, whose address stays the same when the
    // vector grows or is moved in BeginFrame. Registering after the values are ready still waits
    // for the next frame.
    return m_remoteWaiting.emplace_back(std::make_unique<eng::Event<bool>>())->Add(std::move(listener));
}

int LocalServices::daysSinceFirstConnection() const {
    const int64_t now = m_settings.utcNow();
    // Counts full 24-hour spans, not calendar days: 86399 seconds after the first connection is
    // day 1, 86400 is day 2. A clock set back before it also gives day 1.
    return now < m_firstConnection ? 1 : static_cast<int>((now - m_firstConnection) / kSecondsPerDay) + 1;
}

void LocalServices::TrackEvent(const std::string& eventId) {
    eng::Log::Info("Attribution - TrackEvent " + eventId + " (day " + std::to_string(daysSinceFirstConnection()) + ")");
}

// The countdown is cut to whole seconds for the log, so 4.9 shows as 4.
void LocalServices::PlaySkippableAudioAd(const std::string& image, float skipCountdownSeconds) {
    eng::Log::Info("AudioAds - PlaySkippable image " + image + ", skip after " +
                   std::to_string(static_cast<int>(skipCountdownSeconds)) + " s");
}

void LocalServices::StopAudioAd() { eng::Log::Info("AudioAds - Stop"); }

void LocalServices::ScheduleNotification(const LocalNotification& n) {
    eng::Log::Info("Notifications - Schedule #" + std::to_string(n.id) + " \"" + n.title + "\" \"" + n.body +
                   "\" on " + n.channel + " in " + std::to_string(n.hours) + "h " + std::to_string(n.minutes) +
                   "m " + std::to_string(n.seconds) + "s");
}

void LocalServices::PlayCrossPromo() { eng::Log::Info("CrossPromo - Play"); }

}  // namespace Zolvar
