#pragma once
// The player's progress, written as product.sav in the data folder.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ItemTypes.h"

namespace Zolvar {

struct GameSettings;

// The lengths of the content tables that saved values index; the repair step keeps every saved value
// within them.
struct ContentLimits {
#define ZOLVAR_ITEM_LIMIT(type, Name, Names, names, ...) int names = 0;  // bags, boards...
    ZOLVAR_ITEM_TYPES(ZOLVAR_ITEM_LIMIT)
#undef ZOLVAR_ITEM_LIMIT
    int federations = 0, nations = 0;
    int levels = 0;  // the longer of the two level lists
    int weeklyVipGifts = 0;

    // The length of a type's table (the bags' for a value outside the types).
    int& items(UnlockableContentType type);
    int items(UnlockableContentType type) const { return const_cast<ContentLimits*>(this)->items(type); }
};

struct SavedDatas {
    static constexpr const char* FILENAME = "product.sav";
    // The most a save file may hold: a real one holds a few kilobytes.
    static constexpr uint64_t kMaxFileBytes = 1 << 20;
    // The longest name the name fields take, in code points; a longer saved one is cut to it.
    static constexpr size_t kPlayerNameLength = 12;
    // The rank is shown and compared as a whole number of the screens' size: gains stop there.
    static constexpr uint64_t kMaxPlayRank = 2147483647;

    // Times are whole seconds since 1970-01-01 00:00:00 UTC; 0 means never.
    uint32_t lastApplicationLaunchTime = 0;
    uint32_t consecutiveDaysLaunches = 0;
    uint32_t lastApplicationQuitTime = 0;
    uint32_t firstApplicationLaunchTime = 0;
    uint32_t sessionCount = 0;
    double lifetimeCollect = 0;
    int32_t rateboxShown = 0;
    uint64_t softCurrency = 0;
    uint64_t hardCurrency = 0;
    std::string playerName = "PLAYER";
    uint64_t playRank = 1;
    uint64_t gameWonCount = 0;
    uint64_t gameLostCount = 0;
    uint64_t throwCount = 0;
    uint64_t cornholeCount = 0;
    uint64_t totalScore = 0;
    uint64_t tournamentDoneCount = 0;
    uint32_t lastDailyGiftDate = 0;
    uint32_t lastDailyVIPGiftDate = 0;
    uint32_t lastWeeklyVIPGiftDate = 0;
    int32_t weeklyVIPGiftProgression = 0;
    std::vector<bool> gameWonMissionClearArray;
    std::vector<bool> throwCountMissionClearArray;
    std::vector<bool> cornholeCountMissionClearArray;
    std::vector<bool> totalScoreMissionClearArray;
    std::vector<bool> tournamentDoneCountMissionClearArray;
    std::vector<bool> contentUnlockedCountMissionClearArray;
    int32_t selectedFederation = -1;
    std::vector<int32_t> federationDefeated;
    std::vector<int32_t> nationsDefeated;
    uint32_t tournamentUSACooldownRemainingTime = 0;
    uint32_t tournamentInternationalCooldownRemainingTime = 0;
    bool tournamentModeIsInternational = false;
    bool tournamentIsUnlocked = false;
    bool tournamentInternationalIsUnlocked = false;
    int32_t lastRndOpponentFederationIndex = -1;
    int32_t lastRndOpponentNationIndex = -1;
    // selectedBag, unlockedBags, selectedBoard...: the equipped item and the owned ones of each type.
#define ZOLVAR_ITEM_FIELDS(type, Name, Names, ...) \
    int32_t selected##Name = 0;                    \
    std::vector<int32_t> unlocked##Names;
    ZOLVAR_ITEM_TYPES(ZOLVAR_ITEM_FIELDS)
#undef ZOLVAR_ITEM_FIELDS
    int32_t levelProgression = 0;
    int32_t postGameLevelDoneCount = 0;
    int32_t totalLevelDoneCount = 0;
    int32_t totalRewardWatchedCount = 0;
    bool haveCompleteTutorial = false;
    bool gotTwitterReward = false;
    bool gotInstagramReward = false;

    bool operator==(const SavedDatas&) const = default;

    // Every field with its key, in declaration order (the key order of the file).
    template <class Self, class Visit>
    static void VisitFields(Self& d, Visit&& visit);

    // The equipped item and the owned ones of a type (the bags' for a value outside the types).
    int32_t& selectedItem(UnlockableContentType type);
    std::vector<int32_t>& unlockedItems(UnlockableContentType type);
    int32_t selectedItem(UnlockableContentType type) const { return const_cast<SavedDatas*>(this)->selectedItem(type); }
    const std::vector<int32_t>& unlockedItems(UnlockableContentType type) const {
        return const_cast<SavedDatas*>(this)->unlockedItems(type);
    }

    // Compact JSON, keys in declaration order.
    std::string ToJson() const;
    // Overwrites the fields found in text; missing keys keep their values, unknown keys are ignored.
    // A known field of the wrong type keeps its value (a list keeps its good entries; a bad flag reads
    // false) and is named in the returned lines. Throws ContentError for text that is not a JSON object.
    std::vector<std::string> FromJson(std::string_view text, const std::string& source);
    // The bytes of the file for this record.
    std::string ToFileBytes() const;
    // A record read from the bytes of a file; throws ContentError saying what is wrong with the
    // envelope or the JSON. The fields that kept their defaults are named in defaulted, when given.
    static SavedDatas FromFileBytes(std::string_view bytes, const std::string& source,
                                    std::vector<std::string>* defaulted = nullptr);

    // The data folder followed by "/product.sav".
    static std::string path();
    // The record of the file, or defaults when there is none or it cannot be read; repaired against
    // the mission goals and the content. A file that cannot be read (a folder, a symbolic link, one
    // past kMaxFileBytes among them), or whose fields were not all good, is kept aside as
    // product.sav.corrupt.
    static SavedDatas LoadDatas(const GameSettings& goals, const ContentLimits& limits);
    // Writes data whole or not at all, and only once a load has completed in this process, so the
    // file on disk is never replaced by defaults. False when it was not written.
    // The write itself may happen later, on the writer thread (eng::DataFolder::KeepFile).
    static bool SaveDatas(const SavedDatas& data);
    // Whether the newest write handed over by SaveDatas could not be made.
    static bool SaveFailed();
    // The repair step run on every loaded record: every index brought into its table (or to "none"),
    // counters that cannot be negative at least 0, mission lists padded with false or cut to their
    // goal arrays, owned-item lists without strangers or repeats and always holding item 0, the
    // player's name cut to kPlayerNameLength. Logs every change.
    void UpdateSaveDatas(const GameSettings& goals, const ContentLimits& limits);

    // The seam for a remote copy of the progress; there is none.
    static void LoadCloudDatas(const std::function<void(std::optional<SavedDatas>)>& callback) { callback(std::nullopt); }
    static void SaveCloudDatas(const SavedDatas& /*data*/) {}

private:
    static inline bool m_dataLoaded = false;
};

template <class Self, class Visit>
void SavedDatas::VisitFields(Self& d, Visit&& visit) {
    visit("lastApplicationLaunchTime", d.lastApplicationLaunchTime);
    visit("consecutiveDaysLaunches", d.consecutiveDaysLaunches);
    visit("lastApplicationQuitTime", d.lastApplicationQuitTime);
    visit("firstApplicationLaunchTime", d.firstApplicationLaunchTime);
    visit("sessionCount", d.sessionCount);
    visit("lifetimeCollect", d.lifetimeCollect);
    visit("rateboxShown", d.rateboxShown);
    visit("softCurrency", d.softCurrency);
    visit("hardCurrency", d.hardCurrency);
    visit("playerName", d.playerName);
    visit("playRank", d.playRank);
    visit("gameWonCount", d.gameWonCount);
    visit("gameLostCount", d.gameLostCount);
    visit("throwCount", d.throwCount);
    visit("cornholeCount", d.cornholeCount);
    visit("totalScore", d.totalScore);
    visit("tournamentDoneCount", d.tournamentDoneCount);
    visit("lastDailyGiftDate", d.lastDailyGiftDate);
    visit("lastDailyVIPGiftDate", d.lastDailyVIPGiftDate);
    visit("lastWeeklyVIPGiftDate", d.lastWeeklyVIPGiftDate);
    visit("weeklyVIPGiftProgression", d.weeklyVIPGiftProgression);
    visit("gameWonMissionClearArray", d.gameWonMissionClearArray);
    visit("throwCountMissionClearArray", d.throwCountMissionClearArray);
    visit("cornholeCountMissionClearArray", d.cornholeCountMissionClearArray);
    visit("totalScoreMissionClearArray", d.totalScoreMissionClearArray);
    visit("tournamentDoneCountMissionClearArray", d.tournamentDoneCountMissionClearArray);
    visit("contentUnlockedCountMissionClearArray", d.contentUnlockedCountMissionClearArray);
    visit("selectedFederation", d.selectedFederation);
    visit("federationDefeated", d.federationDefeated);
    visit("nationsDefeated", d.nationsDefeated);
    visit("tournamentUSACooldownRemainingTime", d.tournamentUSACooldownRemainingTime);
    visit("tournamentInternationalCooldownRemainingTime", d.tournamentInternationalCooldownRemainingTime);
    visit("tournamentModeIsInternational", d.tournamentModeIsInternational);
    visit("tournamentIsUnlocked", d.tournamentIsUnlocked);
    visit("tournamentInternationalIsUnlocked", d.tournamentInternationalIsUnlocked);
    visit("lastRndOpponentFederationIndex", d.lastRndOpponentFederationIndex);
    visit("lastRndOpponentNationIndex", d.lastRndOpponentNationIndex);
#define ZOLVAR_ITEM_VISIT(type, Name, Names, ...)  \
    visit("selected" #Name, d.selected##Name); \
    visit("unlocked" #Names, d.unlocked##Names);
    ZOLVAR_ITEM_TYPES(ZOLVAR_ITEM_VISIT)
#undef ZOLVAR_ITEM_VISIT
    visit("levelProgression", d.levelProgression);
    visit("postGameLevelDoneCount", d.postGameLevelDoneCount);
    visit("totalLevelDoneCount", d.totalLevelDoneCount);
    visit("totalRewardWatchedCount", d.totalRewardWatchedCount);
    visit("haveCompleteTutorial", d.haveCompleteTutorial);
    visit("gotTwitterReward", d.gotTwitterReward);
    visit("gotInstagramReward", d.gotInstagramReward);
}

}  // namespace Zolvar
