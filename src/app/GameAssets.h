#pragma once
// The asset tables the level manager works from: level lists, the four item tables and the lists
// that hand items out (VIP gifts, mission rewards), the federation and nation tables. Read once from
// content/items/, content/federations.json and content/levels/ by the match layer, which builds the
// models they describe (LoadGameAssets).
#include <memory>
#include <string>
#include <vector>

#include "app/FederationInfo.h"
#include "app/SavedDatas.h"
#include "app/UnlockableContentScriptable.h"
#include "engine/core/Engine.h"

namespace eng {
class AudioMixer;
}

namespace Zolvar {

class GameConfig;

class GameAssets {
public:
    GameAssets();
    ~GameAssets();
    GameAssets(GameAssets&&) noexcept;
    GameAssets& operator=(GameAssets&&) noexcept;
    // A copy shares the items with their models and icons, the pictures and the level templates: all
    // are made from the content when it is read and never changed after.
    GameAssets(const GameAssets&);
    GameAssets& operator=(const GameAssets&);

    eng::AudioMixer* audioMixer = nullptr;

    // Level templates: each builds a whole level object under the given parent.
    std::vector<eng::Prefab> classicLevels;
    std::vector<eng::Prefab> alternativeLevels;
    eng::Prefab tournamentLevel;
    // Every environment of content/levels/ by name, in name order: each builds a level's Environment
    // object (sky, fog, light, ground and props) under a level.
    struct Environment {
        std::string name;
        eng::Prefab build;
    };
    std::vector<Environment> environments;

    // The bag the opponent character holds.
    eng::Prefab enemyCornBagMesh;

    // unlockableBagScriptableArray... a table per item type, in table order.
#define ZOLVAR_ITEM_TABLE(type, Name, ...) UnlockableContentArray unlockable##Name##ScriptableArray;
    ZOLVAR_ITEM_TYPES(ZOLVAR_ITEM_TABLE)
#undef ZOLVAR_ITEM_TABLE
    UnlockableContentArray vipUnlockableContentScriptableArray;
    UnlockableContentArray onWeeklyVIPUnlockableContentScriptableArray;
    UnlockableContentArray gameWonMissionUnlockableContentArray;
    UnlockableContentArray throwCountMissionUnlockableContentArray;
    UnlockableContentArray cornholeCountMissionUnlockableContentArray;
    UnlockableContentArray totalScoreMissionUnlockableContentArray;
    UnlockableContentArray tournamentDoneCountMissionUnlockableContentArray;
    UnlockableContentArray contentUnlockedCountMissionUnlockableContentArray;

    std::vector<FederationInfo> federationInfos;
    std::vector<FederationInfo> nationInfos;
    TerritoryMap nationalMap;  // the land under federationInfos' territories
    TerritoryMap worldMap;     // the land under nationInfos' territories

    // The table of a type (the bags' for a value outside the types).
    UnlockableContentArray& Table(UnlockableContentType type);
    const UnlockableContentArray& Table(UnlockableContentType type) const;
    // The table lengths saved values are kept within.
    ContentLimits Limits() const;
    // The territory of a table, or nullptr for an index the table does not have.
    const FederationInfo* Territory(bool international, int32_t index) const;

    // The classic list, or the alternative one when the gameplay cohort is non-zero.
    const std::vector<eng::Prefab>& levels(const GameConfig& config) const;
    // The next weekly VIP gift: the weekly list's entry at the saved progression (none past its end).
    const UnlockableContentScriptable* nextVIPUnlockableContentScriptableArray(int weeklyVipGiftProgression) const;

    // Adds an item to the owned storage (tests and tables build items through it).
    UnlockableContentScriptable* AddItem(UnlockableContentScriptable item);

private:
    std::vector<std::shared_ptr<const UnlockableContentScriptable>> m_items;
};

}  // namespace Zolvar
