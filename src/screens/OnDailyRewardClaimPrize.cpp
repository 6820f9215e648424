/*
 * Listens to the calendar while enabled and turns a claimed day into unlocked content or coins,
 * then saves at once.
 */
#include "screens/OnDailyRewardClaimPrize.h"

#include "app/ApplicationManager.h"
#include "gameplay/GameManager.h"
#include "screens/DailyRewardCalendar.h"

namespace Zolvar::Scene::MainScene::UI {

void OnDailyRewardClaimPrize::OnEnable() {
    m_claimSub = m_calendar->onClaimPrize.Add([this](int day) { OnClaimPrize(day); });
}

void OnDailyRewardClaimPrize::OnClaimPrize(int day) {
    const DailyRewardCalendar::DayReward reward = m_calendar->RewardOfDay(day);
    // The item comes first: a day with both an item and coins pays just the item.
    if (reward.item)
        GameManager::Instance()->UnlockContent(reward.item);
    else if (reward.coins > 0)
        ApplicationManager::singleton()->AddSoftCurrency(reward.coins);
    ApplicationManager::singleton()->SaveGameDatasAtOnce();
}

}  // namespace Zolvar::Scene::MainScene::UI
