/*
 * Decides whether a rating alert may appear and stores what the player answered. Show asks
 * CanShow, which weighs the launch time, the counted events, the installed display and two stored
 * preferences. The positive and negative answers end in Finish, which closes the prompt for good,
 * while the neutral one only moves the next allowed time forward. Init has to run first, since
 * CanShow refuses until then.
 */
#include "app/RatingPrompt.h"

#include <algorithm>
#include <cstdio>

#include "app/ApplicationManager.h"
#include "app/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace Zolvar {

namespace {
// Negative hours count as 0 and fractions of a second are dropped: 1.5 hours give 5400.
int64_t Seconds(float hours) { return static_cast<int64_t>(std::max(0.0f, hours) * 3600.0f); }
}  // namespace

void RatingPrompt::Init() {
    m_initialized = true;
    // A stored time past now plus one cooldown comes from a clock set back: wait one cooldown only.
    const int64_t now = ApplicationManager::utcTime();
    // The cooldown must be set before Init: with it still 0, a pending later time would be pulled
    // back to now.
    const int64_t nextAsk = eng::PlayerPrefs::GetInt(kNextAskKey, 0);
    if (nextAsk < 0 || nextAsk > now + Seconds(postponeCooldownHours))
        eng::PlayerPrefs::SetInt(kNextAskKey, Helpers::MathHelper::SaturatingCast<int32_t>(now + Seconds(postponeCooldownHours)));
    char line[160];
    std::snprintf(line, sizeof line, "RatingPrompt - Init: %d custom events, %.4f h after launch, %.1f h postpone",
                  minimumCustomEvents, delayAfterLaunchHours, postponeCooldownHours);
    eng::Log::Info(line);
}

bool RatingPrompt::CanShow() const {
    const int64_t now = ApplicationManager::utcTime();
    return m_initialized && display() && eng::PlayerPrefs::GetInt(kDoneKey, 0) != 1 &&
           m_customEvents >= minimumCustomEvents &&
           now - ApplicationManager::utcLaunchTime() >= Seconds(delayAfterLaunchHours) &&
           now >= eng::PlayerPrefs::GetInt(kNextAskKey, 0);
}

bool RatingPrompt::Show() {
    if (!CanShow()) {
        eng::Log::Info("RatingPrompt - not asking now");
        return false;
    }
    eng::Log::Info("RatingPrompt - asking for a rating");
    // CanShow has just checked that display() is not null.
    display()->ShowRatingAlert();
    return true;
}

void RatingPrompt::AnswerPositive() {
    eng::Log::Info(kStoreLogLine);
    Finish();
}

void RatingPrompt::AnswerNegative() {
    eng::Log::Info("RatingPrompt - the player does not want to rate: never asking again");
    Finish();
}

void RatingPrompt::AnswerNeutral() {
    const int64_t next = ApplicationManager::utcTime() + Seconds(postponeCooldownHours);
    eng::PlayerPrefs::SetInt(kNextAskKey, Helpers::MathHelper::SaturatingCast<int32_t>(next));
    eng::Log::Info("RatingPrompt - asked again later");
}

// Null when the installed component is not a RatingAlertDisplay, which makes CanShow answer false.
RatingAlertDisplay* RatingPrompt::display() const { return dynamic_cast<RatingAlertDisplay*>(m_display.get()); }

void RatingPrompt::Finish() { eng::PlayerPrefs::SetInt(kDoneKey, 1); }

}  // namespace Zolvar
