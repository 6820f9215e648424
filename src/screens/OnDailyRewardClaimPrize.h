#pragma once
// Pays the daily reward calendar's claims: the day's item is unlocked (not worn) or its coins added.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Zolvar::Scene::MainScene::UI {

class DailyRewardCalendar;

class OnDailyRewardClaimPrize : public eng::Component {
public:
    ENG_COMPONENT(OnDailyRewardClaimPrize)

    // Scene value: the calendar beside it.
    DailyRewardCalendar* m_calendar = nullptr;

    void OnClaimPrize(int day);

protected:
    void OnEnable() override;
    void OnDisable() override { m_claimSub.Reset(); }

private:
    eng::Subscription m_claimSub;
};

}  // namespace Zolvar::Scene::MainScene::UI
