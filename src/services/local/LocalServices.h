#pragma once
// The publisher services on this machine: analytics go to a JSON-lines file, remote configuration
// serves the values it was given, the ad mediation simulates rewarded videos, and the rest log what
// they are asked.
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/LineFile.h"
#include "services/PublisherServices.h"

namespace Zolvar {

struct LocalServicesSettings {
    // Remote values by key: the content's defaults with the command line's overrides applied.
    std::map<std::string, std::string> remoteValues;
    // Simulate rewarded videos; without it the mediation never becomes ready.
    bool adsEnabled = false;
    // Where analytics events are appended, one JSON object per line; empty writes them nowhere. The
    // file moves to NAME.1 when it would pass analyticsMaxBytes.
    std::string analyticsFile;
    // The game's UTC clock in seconds since 1970.
    std::function<int64_t()> utcNow;
    float rewardedVideoSeconds = 5.0f;      // length of the countdown
    float rewardedVideoLoadSeconds = 2.0f;  // until the next video is ready
    double rewardedImpressionRevenue = 0.012;
    // The review service's answers, a frame after each step is asked.
    bool reviewRequestFails = false;
    bool reviewLaunchFails = false;
    uint64_t analyticsMaxBytes = 8 << 20;
};

class LocalServices : public PublisherServices {
public:
    // Preference key of the first connection time, seconds since 1970 as decimal text.
    static constexpr const char* kFirstConnectionKey = "LocalServices.firstConnection";

    explicit LocalServices(LocalServicesSettings settings);

    void BeginFrame() override;

    bool adsInitialized() const override { return m_adsInitialized; }
    bool rewardedVideoReady() const override { return m_adsInitialized && !m_showing && m_loadRemaining <= 0; }
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> done) override;
    bool rewardedVideoShowing() const override { return m_showing; }
    float rewardedVideoRemainingSeconds() const override { return m_showing ? m_showRemaining : 0.0f; }
    void CloseRewardedVideo() override;

    // How the review service answers from now on.
    void SetReviewFailures(bool request, bool launch) {
        m_settings.reviewRequestFails = request;
        m_settings.reviewLaunchFails = launch;
    }
    void RequestReviewFlow(std::function<void(std::optional<ReviewTicket>)> done) override;
    void LaunchReviewFlow(ReviewTicket ticket, std::function<void(bool)> done) override;

    void DesignEvent(const std::string& name, float value = 0) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& level, int score) override;
    void ErrorEvent(ErrorSeverity severity, const std::string& message) override;
    // The last analytics events sent (kRecentEvents at most, oldest first), as written to the file;
    // the file keeps the rest, so that a run of any length holds the same memory.
    static constexpr size_t kRecentEvents = 256;
    const std::deque<nlohmann::ordered_json>& analyticsEvents() const { return m_analytics; }

    std::string RemoteString(const std::string& key, const std::string& defaultValue) const override;
    // Serves these values from now on, as when the outside service's values change during a run, and
    // tells onRemoteSettingsUpdated.
    void UpdateRemoteValues(std::map<std::string, std::string> values);
    eng::Subscription OnRemoteConfigInitialized(std::function<void(bool)> listener) override;

    int daysSinceFirstConnection() const override;

    void TrackEvent(const std::string& eventId) override;
    void PlaySkippableAudioAd(const std::string& image, float skipCountdownSeconds) override;
    void StopAudioAd() override;
    void ScheduleNotification(const LocalNotification& notification) override;
    void PlayCrossPromo() override;

private:
    void Record(nlohmann::ordered_json event);
    void FinishRewardedVideo(bool rewarded);

    LocalServicesSettings m_settings;
    eng::LineFile m_analyticsOut;
    std::deque<nlohmann::ordered_json> m_analytics;
    int64_t m_firstConnection = 0;

    bool m_remoteReady = false;
    // One event per listener still waiting, so each is called exactly once.
    std::vector<std::unique_ptr<eng::Event<bool>>> m_remoteWaiting;

    bool m_adsInitialized = false;
    bool m_showing = false;
    float m_showRemaining = 0;
    float m_loadRemaining = 0;
    std::string m_placement;
    std::function<void(bool)> m_done;
    std::vector<std::function<void()>> m_reviewAnswers;  // given on the next frame
    uint32_t m_lastReviewTicket = 0;
};

}  // namespace Zolvar
