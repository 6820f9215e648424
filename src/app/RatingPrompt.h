#pragma once
// The store's rating prompt: decides when to ask the player for a rating and what the answers do.
// Its look is an alert display that the menu installs. This build has no store: "rate" opens nothing
// and says so in the log. Its state lives in the preferences, so a "never" or a rating holds across
// launches and a "later" waits out its cooldown even over a restart.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Zolvar {

class RatingAlertDisplay {
public:
    virtual ~RatingAlertDisplay() = default;
    virtual void ShowRatingAlert() = 0;
};

class RatingPrompt : public eng::Component {
public:
    ENG_COMPONENT(RatingPrompt)

    static constexpr const char* kDoneKey = "RatingPrompt-Done";
    static constexpr const char* kNextAskKey = "RatingPrompt-NextAsk";
    static constexpr const char* kStoreLogLine = "RatingPrompt - open the store page: no store on this machine";

    int minimumCustomEvents = 0;
    float delayAfterLaunchHours = 0;
    float postponeCooldownHours = 0;

    void Init();
    bool initialized() const { return m_initialized; }

    // The look that asks: a component that is a RatingAlertDisplay, forgotten when it is destroyed.
    void SetAlertDisplay(eng::Component* display) { m_display = display; }
    // Counted towards minimumCustomEvents.
    void LogCustomEvent() { ++m_customEvents; }

    // Shows the alert when every rule allows it; false, with the reason logged, otherwise.
    bool Show();
    bool CanShow() const;

    // The player's answers: rate now (the store), never, later.
    void AnswerPositive();
    void AnswerNegative();
    void AnswerNeutral();

private:
    void Finish();

    bool m_initialized = false;
    RatingAlertDisplay* display() const;

    eng::ObjectPtr<eng::Component> m_display;
    int m_customEvents = 0;
};

}  // namespace Zolvar
