/*
 * Builds the main scene's screens in one pass and hands them to the scene's managers. The match
 * stage goes first, because its level manager is looked up by name and given its equip source and
 * review callback. The calendar follows, filled from the asset tables, since the main panel takes
 * it as an argument. The finished screens are then filed into the UI manager's lists, with direct
 * pointers kept for the leave popup and the main panel.
 */
#include "screens/CoreScreens.h"

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "engine/core/GameObject.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayLevel.h"
#include "screens/AppReview.h"
#include "screens/DailyItemUnlockPopup.h"
#include "screens/DailyRewardCalendar.h"
#include "screens/GamePanel.h"
#include "screens/ItemUnlockPopup.h"
#include "screens/LeaveGamePopup.h"
#include "screens/LosePopup.h"
#include "screens/MainPanel.h"
#include "screens/MoneyBonusPanel.h"
#include "screens/MoneyTopCanvas.h"
#include "screens/OnDailyRewardClaimPrize.h"
#include "screens/WinPopup.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/MainSceneUIManager.h"

namespace Zolvar::Scene::MainScene::UI {

namespace {
// The last item of a table that the shop sells: the calendar's reward of that type.
const UnlockableContentScriptable* CalendarItem(const UnlockableContentArray& table) {
    // Searched from the back, so the newest shop entry at the end wins. A table without a shop
    // item gives its last entry, and an empty one gives null, which makes the calendar pay that
    // day's coins.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if ((*it)->claimType == ClaimType::Shop) return *it;
    return table.empty() ? nullptr : table.back();
}

DailyRewardCalendar* BuildCalendar(eng::Transform* parent) {
    DailyRewardCalendar* calendar = DailyRewardCalendar::Create(parent);
    const GameAssets& assets = ApplicationManager::assets();
    calendar->unlockableCharacter = CalendarItem(assets.unlockableCharacterScriptableArray);
    calendar->unlockableBoard = CalendarItem(assets.unlockableBoardScriptableArray);
    calendar->unlockableBag = CalendarItem(assets.unlockableBagScriptableArray);
    calendar->unlockableVip = assets.vipUnlockableContentScriptableArray.empty()
                                  ? nullptr
                                  : assets.vipUnlockableContentScriptableArray.front();
    // Indexed by day minus one: day 2 pays 150 and day 5 pays 400. The amounts of days 1, 3, 4 and
    // 6 are paid when that day's item is absent or already owned.
    calendar->rewardAmounts = {100, 150, 100, 100, 400, 200, 0};
    calendar->gameObject().AddComponent<OnDailyRewardClaimPrize>()->m_calendar = calendar;
    return calendar;
}
}  // namespace

void BuildCoreScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas) {
    // Must come before the lookup below, which dereferences the found object without a null test.
    BuildMatchStage();
    // The stage is built but not awake yet: the level manager is reached through its object.
    auto* gameManager = eng::GameObject::Find("GameManager")->GetComponent<GameManager>();
    gameManager->AddEquipSource(ItemUnlockPopup::EquipUnlockableContentAction);
    auto* review = canvas.gameObject().AddComponent<AppReview>();
    // Held through an object pointer and tested at the call, so a review component destroyed
    // earlier is skipped instead of being called.
    gameManager->appReview = [review = eng::ObjectPtr<AppReview>(review)] {
        if (review) review->RequestReview();
    };

    DailyRewardCalendar* calendar = BuildCalendar(nullptr);
    GamePanel* game = GamePanel::Create(canvas);
    MainPanel* main = MainPanel::Create(canvas, calendar);
    MoneyBonusPanel* bonus = MoneyBonusPanel::Create(canvas);
    WinPopup* win = WinPopup::Create(canvas);
    LosePopup* lose = LosePopup::Create(canvas);
    auto* gift = ItemUnlockPopup::Create<DailyItemUnlockPopup>(canvas, "DailyItemUnlockPopup", "DAILY GIFT", true);
    auto* prize = ItemUnlockPopup::Create<ItemUnlockPopup>(canvas, "ItemUnlockPopup", "NEW ITEM!", false);
    LeaveGamePopup* leave = LeaveGamePopup::Create(canvas);
    MoneyTopCanvas* money = MoneyTopCanvas::Create(canvas);

    ui.m_panels.insert(ui.m_panels.end(), {main, game, bonus});
    ui.m_popups.insert(ui.m_popups.end(), {win, lose, gift, prize, leave});
    ui.m_topCanvases.push_back(money);
    ui.m_leaveGamePopup = leave;
    scene.m_mainPanel = main;
}

}  // namespace Zolvar::Scene::MainScene::UI
