#include "app/GameAssets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameConfig.h"

namespace Zolvar {

const std::vector<std::string>& UnlockableContentTypeNames() {
    static const std::vector<std::string> names = {"BAG", "BOARD", "CHARACTER", "FX"};
    return names;
}
const std::vector<std::string>& ClaimTypeNames() {
    static const std::vector<std::string> names = {"Shop", "RV", "Tournament", "Mission", "VIP"};
    return names;
}
namespace {
const char* NameOf(const std::vector<std::string>& names, size_t index) {
    return index < names.size() ? names[index].c_str() : "?";
}
}  // namespace

const char* ToString(UnlockableContentType type) { return NameOf(UnlockableContentTypeNames(), static_cast<size_t>(type)); }
const char* ToString(ClaimType type) { return NameOf(ClaimTypeNames(), static_cast<size_t>(type)); }

GameAssets::GameAssets() = default;
GameAssets::~GameAssets() = default;
GameAssets::GameAssets(GameAssets&&) noexcept = default;
GameAssets& GameAssets::operator=(GameAssets&&) noexcept = default;
GameAssets::GameAssets(const GameAssets&) = default;
GameAssets& GameAssets::operator=(const GameAssets&) = default;

UnlockableContentScriptable* GameAssets::AddItem(UnlockableContentScriptable item) {
    auto owned = std::make_shared<UnlockableContentScriptable>(std::move(item));
    m_items.push_back(owned);
    return owned.get();
}

ContentLimits GameAssets::Limits() const {
    auto length = [](const auto& table) { return static_cast<int>(table.size()); };
    return {length(unlockableBagScriptableArray),
            length(unlockableBoardScriptableArray),
            length(unlockableCharacterScriptableArray),
            length(unlockableFxScriptableArray),
            length(federationInfos),
            length(nationInfos),
            std::max(length(classicLevels), length(alternativeLevels)),
            length(onWeeklyVIPUnlockableContentScriptableArray)};
}

const FederationInfo* GameAssets::Territory(bool international, int32_t index) const {
    const std::vector<FederationInfo>& table = international ? nationInfos : federationInfos;
    return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

const std::vector<eng::Prefab>& GameAssets::levels(const GameConfig& config) const {
    return config.game.cohortGameplayType != 0 ? alternativeLevels : classicLevels;
}

const UnlockableContentScriptable* GameAssets::nextVIPUnlockableContentScriptableArray(int weeklyVipGiftProgression) const {
    if (weeklyVipGiftProgression < 0 ||
        static_cast<size_t>(weeklyVipGiftProgression) >= onWeeklyVIPUnlockableContentScriptableArray.size())
        return nullptr;
    return onWeeklyVIPUnlockableContentScriptableArray[static_cast<size_t>(weeklyVipGiftProgression)];
}

}  // namespace Zolvar
