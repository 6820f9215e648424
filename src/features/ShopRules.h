#pragma once
// The rules both shops follow: the price of a random unlock, the random unlock itself, the names of
// the item buttons and the free coins video's placement and gain.
#include <cstdint>
#include <string>

#include "app/UnlockableContentScriptable.h"

namespace Zolvar::Scene::MainScene::UI {

inline constexpr const char* kFreeMoneyPlacement = "RV_ItemUnlockPopup_ClaimItem";
inline constexpr uint64_t kFreeMoneyGain = 200;

// The first items of a type are cheap: firstBuyPrice below 2 owned, else classicBuyPrice.
int32_t RandomUnlockPrice(UnlockableContentType type);

// Unlocks a random locked Shop item of the type and takes its price, both saved at once; nothing
// changes (and nullptr comes back) when the player cannot pay or nothing is left.
const UnlockableContentScriptable* BuyRandomItem(UnlockableContentType type, int32_t price);

// "Shop_BagSkin", "Shop_BoardSkin", "Shop_CharacterSkin", "Shop_FxSkin".
std::string SkinBtnPrefix(UnlockableContentType type);

}  // namespace Zolvar::Scene::MainScene::UI
