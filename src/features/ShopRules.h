#pragma once
// What both shops share: the price of a random unlock, the random unlock itself, the state of the
// random unlock and free coins buttons, and the free coins video.
#include <cstdint>
#include <functional>
#include <string>

#include "app/UnlockableContentScriptable.h"

namespace Zolvar::UI {
class AUIManager;
class PushButton;
}  // namespace Zolvar::UI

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

// Both hidden when no Shop item of the type is left; otherwise names the random unlock button after
// the type, labels it with the price (kept in price) and shows it when affordable, the free coins
// button when not.
void UpdateRandomButtons(UnlockableContentType type, Zolvar::UI::PushButton& randomBuyBtn,
                         Zolvar::UI::PushButton& freeMoneyBtn, int32_t& price);

// A rewarded video for free coins; on its reward kFreeMoneyGain coins, then gained().
void ShowFreeMoneyVideo(Zolvar::UI::AUIManager* ui, std::function<void()> gained);

}  // namespace Zolvar::Scene::MainScene::UI
