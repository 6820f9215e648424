#pragma once
// The outside services the game reaches: ad mediation, analytics, remote configuration, attribution,
// audio adverts, notifications and cross-promotion, behind one narrow interface.
//
// This base class is the build without services: it answers "not ready" and drops every event. A real
// implementation (services/local on this machine) derives from it and is added to the engine as a
// system, so it is ticked once per frame and its callbacks arrive on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace Zolvar {

// What the mediation reports with an impression.
struct AdInfo {
    std::string adUnit;
    double revenue = 0;  // in the currency of the publisher's reports
};

enum class ProgressionStatus { Start, Complete, Fail };
enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };

struct LocalNotification {
    std::string title;
    std::string body;
    std::string channel = "channel_id";
    int id = 0;
    int hours = 0, minutes = 0, seconds = 0;  // delay from now
};

class PublisherServices : public eng::EngineSystem {
public:
    // The services added to the running engine, or the null ones when there are none.
    static PublisherServices& Get();

    // --- ad mediation
    virtual bool adsInitialized() const { return false; }
    virtual bool rewardedVideoReady() const { return false; }
    // Exactly one call of done per request: true when the reward was earned.
    virtual void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> done);
    // The rewarded video on screen, for the view that draws it.
    virtual bool rewardedVideoShowing() const { return false; }
    virtual float rewardedVideoRemainingSeconds() const { return 0; }
    // Closing before the countdown ends earns nothing.
    virtual void CloseRewardedVideo() {}
    eng::Event<const std::string& /*adUnit*/, const AdInfo&> onBannerImpression;
    eng::Event<const std::string& /*adUnit*/, const AdInfo&> onInterstitialImpression;
    eng::Event<const std::string& /*adUnit*/, const AdInfo&> onRewardedImpression;
    eng::Event<const AdInfo&> onRewardedVideoClosed;

    // --- in-app review: a review ticket requested, then the review launched with it. Each step
    // answers exactly once; no ticket, or false, is a failure.
    struct ReviewTicket {
        uint32_t id = 0;
    };
    virtual void RequestReviewFlow(std::function<void(std::optional<ReviewTicket>)> done) { done(std::nullopt); }
    virtual void LaunchReviewFlow(ReviewTicket /*ticket*/, std::function<void(bool)> done) { done(false); }

    // --- analytics (fire and forget)
    virtual void DesignEvent(const std::string& /*name*/, float /*value*/ = 0) {}
    virtual void ProgressionEvent(ProgressionStatus /*status*/, const std::string& /*level*/, int /*score*/) {}
    virtual void ErrorEvent(ErrorSeverity /*severity*/, const std::string& /*message*/) {}

    // --- remote configuration
    // The remote value of key, or the default configured for it, or defaultValue for a key nobody knows.
    virtual std::string RemoteString(const std::string& /*key*/, const std::string& defaultValue) const {
        return defaultValue;
    }
    // The remote value of key read as a decimal integer; defaultValue when it is not one.
    int RemoteInt(const std::string& key, int defaultValue) const;
    // Called once, on a later frame, when the values can be read (the argument carries no meaning).
    [[nodiscard]] virtual eng::Subscription OnRemoteConfigInitialized(std::function<void(bool)> /*listener*/) {
        return {};
    }
    // The platform's own notice that remote settings were (re)loaded.
    eng::Event<> onRemoteSettingsUpdated;

    // --- publisher: days counted from the first launch, the first day being 1
    virtual int daysSinceFirstConnection() const { return 0; }
    bool isFirstConnectionDay() const { return daysSinceFirstConnection() == 1; }

    // --- attribution, audio adverts, notifications, cross-promotion (fire and forget)
    virtual void TrackEvent(const std::string& /*eventId*/) {}
    virtual void PlaySkippableAudioAd(const std::string& /*image*/, float /*skipCountdownSeconds*/) {}
    virtual void StopAudioAd() {}
    virtual void ScheduleNotification(const LocalNotification& /*notification*/) {}
    virtual void PlayCrossPromo() {}
};

// "-12" or " 7 " read as a decimal T (int32_t or int64_t); nothing for anything else, out-of-range
// values included.
template <class T>
std::optional<T> ParseDecimal(std::string_view text);
inline std::optional<int32_t> ParseDecimalInt32(std::string_view text) { return ParseDecimal<int32_t>(text); }

}  // namespace Zolvar
