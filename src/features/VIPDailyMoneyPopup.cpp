#include "features/VIPDailyMoneyPopup.h"

#include <string>

#include "app/ApplicationManager.h"
#include "engine/ui/Text.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
// A gold coin with its rim and a star, centred at position.
void AddCoin(eng::Transform& parent, const char* name, eng::Vector2 position, float size) {
    eng::Image& coin = Box(parent, name, W::Palette::kOrangeLip, position, {size, size}, static_cast<int>(size / 2));
    Box(coin.transform(), "Face", W::Palette::kGold, {0, size * 0.05f}, {size * 0.92f, size * 0.92f},
        static_cast<int>(size * 0.46f));
    Outline(coin.transform(), "Rim", Palette::kYellow, {0, size * 0.05f}, {size * 0.7f, size * 0.7f},
            static_cast<int>(size * 0.35f), static_cast<int>(size * 0.05f));
    Label(coin.transform(), "Star", "\u2605", static_cast<int>(size * 0.42f), W::Palette::kOrangeLip, {0, size * 0.05f},
          {size * 0.6f, size * 0.6f})
        .effect = eng::Text::Effect::None;
}
}  // namespace

VIPDailyMoneyPopup* VIPDailyMoneyPopup::Create(eng::Transform& canvas) {
    auto* popup = ItemUnlockPopup::Create<VIPDailyMoneyPopup>(canvas, "VIPDailyMoneyPopup", "VIP DAILY BONUS", false);
    // A pile of coins where an item would be.
    popup->m_icon->setColor(eng::Color::clear());
    AddCoin(popup->m_icon->transform(), "CoinBack", {-95, 60}, 190);
    AddCoin(popup->m_icon->transform(), "CoinRight", {105, 20}, 210);
    AddCoin(popup->m_icon->transform(), "CoinFront", {-10, -70}, 250);
    popup->m_moneyText = popup->m_itemName;
    popup->m_itemName = nullptr;
    popup->m_moneyText->fontSize = 150;
    popup->m_moneyText->setColor(W::Palette::kOrange);
    popup->m_moneyText->rectTransform().setSizeDelta({960, 180});
    // Coins take no wearing, and collecting is how the popup closes.
    popup->m_autoEquipBtn->gameObject().SetActive(false);
    popup->m_autoEquipBtn = nullptr;
    popup->m_claimVIPBtn->setText("COLLECT");
    popup->m_claimVIPBtn->gameObject().setName("VIPDailyMoney_CollectBtn");  // told apart from claims in analytics
    popup->m_closeButton = popup->m_claimVIPBtn;
    popup->m_claimVIPBtn = nullptr;
    return popup;
}

void VIPDailyMoneyPopup::Awake() {
    ItemUnlockPopup::Awake();
    std::string money = "+";  // appended, not concatenated: GCC 12 warns falsely on "+" + to_string
    money += std::to_string(ApplicationManager::config().game.vipDailyMoneyBonus);
    m_moneyText->setText(money);
}

void VIPDailyMoneyPopup::OnEnable() {
    ItemUnlockPopup::OnEnable();
    // Opened by the menu without an item to introduce: it closes through the manager that opened it.
    m_uiManager = dynamic_cast<MainSceneUIManager*>(UIManager.get());
}

void VIPDailyMoneyPopup::OnCloseButtonPressed() {
    if (!CanClick()) return;
    SetCanClick(false);
    GameDatas& datas = ApplicationManager::datas();
    ApplicationManager::singleton()->AddSoftCurrency(ApplicationManager::config().game.vipDailyMoneyBonus);
    datas.UpdateLastDailyVipGiftDate();
    // The coins and the day they were given reach the disk together.
    ApplicationManager::singleton()->SaveGameDatasAtOnce();
    CelebrateAndClose();
}

}  // namespace Zolvar::Scene::MainScene::UI
