/*
 * Looks up game content in tables that are filled elsewhere: items by type, territories by index,
 * levels by cohort and weekly gifts by progression. Items enter through AddItem, whose shared
 * storage keeps them alive while the tables and prizes refer to them by plain pointer. An index
 * outside its table gives nullptr or a placeholder, so callers must check the pointers they get.
 */
#include "app/GameAssets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameConfig.h"

namespace Zolvar {

const std::vector<std::string>& UnlockableContentTypeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const ItemTypeInfo& info : kItemTypes) out.emplace_back(info.name);
        return out;
    }();
    return names;
}
const std::vector<std::string>& ClaimTypeNames() {
    static const std::vector<std::string> names = {"Shop", "RV", "Tournament", "Mission", "VIP"};
    return names;
}
namespace {
// The enum's number is the index. A negative one turns into a huge size_t and so also gives "?".
// The text belongs to a static list, so the pointer outlives the call.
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
// Prize pointers are copied as they are. They still point at live items because m_items shares
// ownership with the copy.
GameAssets::GameAssets(const GameAssets&) = default;
GameAssets& GameAssets::operator=(const GameAssets&) = default;

UnlockableContentScriptable* GameAssets::AddItem(UnlockableContentScriptable item) {
    // Each item has its own allocation, so the returned pointer holds when m_items grows.
    auto owned = std::make_shared<UnlockableContentScriptable>(std::move(item));
    m_items.push_back(owned);
    return owned.get();
}

ContentLimits GameAssets::Limits() const {
    auto length = [](const auto& table) { return static_cast<int>(table.size()); };
    ContentLimits limits;
    for (UnlockableContentType type : kAllContentTypes) limits.items(type) = length(Table(type));
    limits.federations = length(federationInfos);
    limits.nations = length(nationInfos);
    // The longer list sets the limit: 10 classic and 12 alternative levels give 12, whichever the
    // cohort plays.
    limits.levels = std::max(length(classicLevels), length(alternativeLevels));
    limits.weeklyVipGifts = length(onWeeklyVIPUnlockableContentScriptableArray);
    return limits;
}

#define ZOLVAR_ITEM_TABLE(type, Name, ...) \
    case UnlockableContentType::type: return unlockable##Name##ScriptableArray;
UnlockableContentArray& GameAssets::Table(UnlockableContentType type) {
    switch (type) {
        ZOLVAR_ITEM_TYPES(ZOLVAR_ITEM_TABLE)
        default: return unlockableBagScriptableArray;
    }
}
#undef ZOLVAR_ITEM_TABLE
const UnlockableContentArray& GameAssets::Table(UnlockableContentType type) const {
    // The other overload only picks a member and changes nothing; the result is const again on
    // return.
    return const_cast<GameAssets*>(this)->Table(type);
}

const FederationInfo* GameAssets::Territory(bool international, int32_t index) const {
    const std::vector<FederationInfo>& table = international ? nationInfos : federationInfos;
    // With 8 entries, 7 gives the last one, while 8 and -1 give nullptr. The pointer leads into
    // the vector, so resizing the table invalidates it.
    return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

const std::vector<eng::Prefab>& GameAssets::levels(const GameConfig& config) const {
    // The cohort is read at each call, so a remote value applied later switches the list.
    return config.game.cohortGameplayType != 0 ? alternativeLevels : classicLevels;
}

const UnlockableContentScriptable* GameAssets::nextVIPUnlockableContentScriptableArray(int weeklyVipGiftProgression) const {
    if (weeklyVipGiftProgression < 0 ||
        static_cast<size_t>(weeklyVipGiftProgression) >= onWeeklyVIPUnlockableContentScriptableArray.size())
        return nullptr;
    return onWeeklyVIPUnlockableContentScriptableArray[static_cast<size_t>(weeklyVipGiftProgression)];
}

}  // namespace Zolvar
