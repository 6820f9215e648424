#include "features/ShopRules.h"

#include "app/ApplicationManager.h"
#include "gameplay/GameManager.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/PushButton.h"

namespace Zolvar::Scene::MainScene::UI {

int32_t RandomUnlockPrice(UnlockableContentType type) {
    const GameSettings& game = ApplicationManager::config().game;
    return GameManager::Instance()->GetUnlockableContentSaveArray(type).size() < 2 ? game.firstBuyPrice
                                                                                  : game.classicBuyPrice;
}

const UnlockableContentScriptable* BuyRandomItem(UnlockableContentType type, int32_t price) {
    ApplicationManager& app = *ApplicationManager::singleton();
    if (price < 0 || ApplicationManager::datas().softCurrency() < static_cast<uint64_t>(price)) return nullptr;
    GameManager& manager = *GameManager::Instance();
    const int32_t left = manager.RandomUnlockableContentRemainingCount(type);
    if (left <= 0) return nullptr;
    // The item first: whoever hears of the coins (and may save) finds it owned already. Then both
    // reach the disk together, so a game killed at any point owns the item exactly when it paid.
    const UnlockableContentScriptable* item = manager.UnlockRandomUnlockableContent(type, left);
    if (!item) return nullptr;
    app.RemoveSoftCurrency(static_cast<uint64_t>(price));
    app.SaveGameDatasAtOnce();
    return item;
}

std::string SkinBtnPrefix(UnlockableContentType type) {
    switch (type) {
        case UnlockableContentType::BOARD: return "Shop_BoardSkin";
        case UnlockableContentType::CHARACTER: return "Shop_CharacterSkin";
        case UnlockableContentType::FX: return "Shop_FxSkin";
        default: return "Shop_BagSkin";
    }
}

void UpdateRandomButtons(UnlockableContentType type, Zolvar::UI::PushButton& randomBuyBtn,
                         Zolvar::UI::PushButton& freeMoneyBtn, int32_t& price) {
    if (GameManager::Instance()->RandomUnlockableContentRemainingCount(type) <= 0) {
        randomBuyBtn.gameObject().SetActive(false);
        freeMoneyBtn.gameObject().SetActive(false);
        return;
    }
    randomBuyBtn.gameObject().setName(std::string("Shop_UnlockRndBtn - ") + ToString(type));
    price = RandomUnlockPrice(type);
    randomBuyBtn.setText(std::to_string(price));
    const bool affordable = ApplicationManager::datas().softCurrency() >= static_cast<uint64_t>(price);
    randomBuyBtn.gameObject().SetActive(affordable);
    freeMoneyBtn.gameObject().SetActive(!affordable);
}

void ShowFreeMoneyVideo(Zolvar::UI::AUIManager* ui, std::function<void()> gained) {
    auto* scene = ui ? dynamic_cast<MainSceneManager*>(ui->sceneManager()) : nullptr;
    if (!scene) return;
    scene->ShowRewardedVideo(
        [gained = std::move(gained)](RewardedVideoEvent outcome) {
            if (outcome != RewardedVideoEvent::Rewarded) return;
            ApplicationManager::singleton()->AddSoftCurrency(kFreeMoneyGain);
            if (gained) gained();
        },
        kFreeMoneyPlacement);
}

}  // namespace Zolvar::Scene::MainScene::UI
