#include "features/ShopRules.h"

#include "app/ApplicationManager.h"
#include "gameplay/GameManager.h"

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

std::string SkinBtnPrefix(UnlockableContentType type) { return "Shop_" + std::string(ItemType(type).shopName) + "Skin"; }

}  // namespace Zolvar::Scene::MainScene::UI
