#pragma once
// Everything the game remembers between runs: the progress record (product.sav) and the settings
// record (preference store). Every write accessor marks the data changed; SaveDatas writes only then.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/PlayerPrefDatas.h"
#include "app/SavedDatas.h"
#include "engine/core/Event.h"

namespace Zolvar {

class GameConfig;

// A read accessor and a write accessor that marks the data changed.
#define ZOLVAR_SAVED_FIELD(Type, getter, setter, field)      \
    Type getter() const { return m_savedDatas.field; }       \
    void setter(Type value) {                                \
        m_savedDatas.field = std::move(value);               \
        dirty = true;                                        \
    }
// Lists are handed out live; a caller that changes one in place sets dirty itself.
#define ZOLVAR_SAVED_LIST(Type, getter, setter, field)         \
    std::vector<Type>& getter() { return m_savedDatas.field; } \
    void setter(std::vector<Type> value) {                     \
        m_savedDatas.field = std::move(value);                 \
        dirty = true;                                          \
    }

class GameDatas {
public:
    using DateTime = std::chrono::sys_seconds;

    // Run once both records are loaded.
    static inline eng::Event<> onLoadComplete;

    // limits: the content the loaded record is repaired against.
    explicit GameDatas(const GameConfig& config, ContentLimits limits = {}) : m_config(config), m_limits(limits) {}

    bool dirty = false;

    // Reads both records (a missing or unreadable progress file gives a new player), then runs
    // onLoadComplete.
    void LoadDatas();
    // Writes the progress file and the settings when something changed. False when a write failed:
    // the data stay marked changed, so the next save writes them again.
    bool SaveDatas();
    // True, and the data marked changed again, when a write SaveDatas handed to the writer thread
    // failed since.
    bool SaveLost();
    // Applies the loaded audio settings to the mixer; loading is not a change (a change made before
    // stays one).
    void LoadSettings();

    const SavedDatas& savedDatas() const { return m_savedDatas; }
    const PlayerPrefDatas& playerPrefDatas() const { return m_playerPrefDatas; }

    ZOLVAR_SAVED_FIELD(uint32_t, lastApplicationLaunchTime, setLastApplicationLaunchTime, lastApplicationLaunchTime)
    ZOLVAR_SAVED_FIELD(uint32_t, consecutiveDaysLaunches, setConsecutiveDaysLaunches, consecutiveDaysLaunches)
    ZOLVAR_SAVED_FIELD(uint32_t, lastApplicationQuitTime, setLastApplicationQuitTime, lastApplicationQuitTime)
    ZOLVAR_SAVED_FIELD(uint32_t, firstApplicationLaunchTime, setFirstApplicationLaunchTime, firstApplicationLaunchTime)
    ZOLVAR_SAVED_FIELD(uint32_t, sessionCount, setSessionCount, sessionCount)
    ZOLVAR_SAVED_FIELD(double, lifetimeCollect, setLifetimeCollect, lifetimeCollect)
    ZOLVAR_SAVED_FIELD(int32_t, rateboxShown, setRateboxShown, rateboxShown)
    ZOLVAR_SAVED_FIELD(uint64_t, softCurrency, setSoftCurrency, softCurrency)
    ZOLVAR_SAVED_FIELD(uint64_t, hardCurrency, setHardCurrency, hardCurrency)
    ZOLVAR_SAVED_FIELD(std::string, playerName, setPlayerName, playerName)
    ZOLVAR_SAVED_FIELD(uint64_t, playerRank, setPlayerRank, playRank)
    ZOLVAR_SAVED_FIELD(uint64_t, gameWonCount, setGameWonCount, gameWonCount)
    ZOLVAR_SAVED_FIELD(uint64_t, gameLostCount, setGameLostCount, gameLostCount)
    ZOLVAR_SAVED_FIELD(uint64_t, throwCount, setThrowCount, throwCount)
    ZOLVAR_SAVED_FIELD(uint64_t, cornholeCount, setCornholeCount, cornholeCount)
    ZOLVAR_SAVED_FIELD(uint64_t, totalScore, setTotalScore, totalScore)
    ZOLVAR_SAVED_FIELD(uint64_t, tournamentDoneCount, setTournamentDoneCount, tournamentDoneCount)
    ZOLVAR_SAVED_FIELD(int32_t, weeklyVipGiftProgression, setWeeklyVipGiftProgression, weeklyVIPGiftProgression)
    ZOLVAR_SAVED_LIST(bool, gameWonMissionClearArray, setGameWonMissionClearArray, gameWonMissionClearArray)
    ZOLVAR_SAVED_LIST(bool, throwCountMissionClearArray, setThrowCountMissionClearArray, throwCountMissionClearArray)
    ZOLVAR_SAVED_LIST(bool, cornholeCountMissionClearArray, setCornholeCountMissionClearArray,
                      cornholeCountMissionClearArray)
    ZOLVAR_SAVED_LIST(bool, totalScoreMissionClearArray, setTotalScoreMissionClearArray, totalScoreMissionClearArray)
    ZOLVAR_SAVED_LIST(bool, tournamentDoneCountMissionClearArray, setTournamentDoneCountMissionClearArray,
                      tournamentDoneCountMissionClearArray)
    ZOLVAR_SAVED_LIST(bool, contentUnlockedCountMissionClearArray, setContentUnlockedCountMissionClearArray,
                      contentUnlockedCountMissionClearArray)
    ZOLVAR_SAVED_FIELD(int32_t, selectedFederationIndex, setSelectedFederationIndex, selectedFederation)
    ZOLVAR_SAVED_LIST(int32_t, federationDefeated, setFederationDefeated, federationDefeated)
    ZOLVAR_SAVED_LIST(int32_t, nationsDefeated, setNationsDefeated, nationsDefeated)
    ZOLVAR_SAVED_FIELD(uint32_t, tournamentUSACooldownRemainingTime, setTournamentUSACooldownRemainingTime,
                       tournamentUSACooldownRemainingTime)
    ZOLVAR_SAVED_FIELD(uint32_t, tournamentInternationalCooldownRemainingTime,
                       setTournamentInternationalCooldownRemainingTime, tournamentInternationalCooldownRemainingTime)
    ZOLVAR_SAVED_FIELD(bool, tournamentModeIsInternational, setTournamentModeIsInternational,
                       tournamentModeIsInternational)
    ZOLVAR_SAVED_FIELD(bool, tournamentIsUnlocked, setTournamentIsUnlocked, tournamentIsUnlocked)
    ZOLVAR_SAVED_FIELD(bool, tournamentInternationalIsUnlocked, setTournamentInternationalIsUnlocked,
                       tournamentInternationalIsUnlocked)
    ZOLVAR_SAVED_FIELD(int32_t, lastRndOpponentFederationIndex, setLastRndOpponentFederationIndex,
                       lastRndOpponentFederationIndex)
    ZOLVAR_SAVED_FIELD(int32_t, lastRndOpponentNationIndex, setLastRndOpponentNationIndex, lastRndOpponentNationIndex)
#define ZOLVAR_ITEM_ACCESSORS(type, Name, Names, ...)                                   \
    ZOLVAR_SAVED_FIELD(int32_t, selected##Name, setSelected##Name, selected##Name) \
    ZOLVAR_SAVED_LIST(int32_t, unlocked##Names, setUnlocked##Names, unlocked##Names)
    ZOLVAR_ITEM_TYPES(ZOLVAR_ITEM_ACCESSORS)
#undef ZOLVAR_ITEM_ACCESSORS
    // The same by type (the bags' for a value outside the types).
    int32_t selectedItem(UnlockableContentType type) const { return m_savedDatas.selectedItem(type); }
    void setSelectedItem(UnlockableContentType type, int32_t index) {
        m_savedDatas.selectedItem(type) = index;
        dirty = true;
    }
    std::vector<int32_t>& unlockedItems(UnlockableContentType type) { return m_savedDatas.unlockedItems(type); }
    void setUnlockedItems(UnlockableContentType type, std::vector<int32_t> value) {
        m_savedDatas.unlockedItems(type) = std::move(value);
        dirty = true;
    }
    ZOLVAR_SAVED_FIELD(int32_t, levelProgression, setLevelProgression, levelProgression)
    ZOLVAR_SAVED_FIELD(int32_t, postGameLevelDoneCount, setPostGameLevelDoneCount, postGameLevelDoneCount)
    ZOLVAR_SAVED_FIELD(int32_t, totalLevelDoneCount, setTotalLevelDoneCount, totalLevelDoneCount)
    ZOLVAR_SAVED_FIELD(int32_t, totalRewardWatchedCount, setTotalRewardWatchedCount, totalRewardWatchedCount)
    ZOLVAR_SAVED_FIELD(bool, haveCompleteTutorial, setHaveCompleteTutorial, haveCompleteTutorial)
    ZOLVAR_SAVED_FIELD(bool, gotTwitterReward, setGotTwitterReward, gotTwitterReward)
    ZOLVAR_SAVED_FIELD(bool, gotInstagramReward, setGotInstagramReward, gotInstagramReward)

    // Gift dates: read as date-times, written only as "now".
    DateTime lastDailyGiftDate() const;
    DateTime lastDailyVipGiftDate() const;
    DateTime lastWeeklyVipGiftDate() const;
    void UpdateLastDailyGiftDate();
    void UpdateLastDailyVipGiftDate();
    void UpdateLastWeeklyVipGiftDate();

    // Settings. The three audio ones also drive the mixer ("Master" on/off, "Music" and "Sfx" from
    // -80 dB at 0 to 0 dB at 1).
    bool isSoundActive() const { return m_playerPrefDatas.soundActive; }
    void setIsSoundActive(bool value);
    float musicVolume() const { return m_playerPrefDatas.musicVolume; }
    void setMusicVolume(float value);
    float sfxVolume() const { return m_playerPrefDatas.sfxVolume; }
    void setSfxVolume(float value);
    bool isVibrationActive() const { return m_playerPrefDatas.vibrationActive; }
    void setIsVibrationActive(bool value);
    bool enableOENotifications() const { return m_playerPrefDatas.enableOENotifications; }
    void setEnableOENotifications(bool value);
    bool firstTimeOEPopup() const { return m_playerPrefDatas.firstTimeOEPopup; }
    void setFirstTimeOEPopup(bool value);

    // Derived values.
    bool hasDailyGiftAvailable() const;
    bool hasDailyVipGiftAvailable() const;
    // weeklyVipContentRemaining: some weekly VIP item is not owned yet (the level manager knows).
    bool hasWeeklyVipGiftAvailable(bool weeklyVipContentRemaining) const;
    int contentUnlockedCount() const;
    // Percentage of matches won, rounded half to even; 0 with no match played.
    float WinRate() const;
    // Shrinks as the player completes levels, owns items and beats territories.
    uint64_t playerWorldRank(const ContentLimits& tables) const;
    int gameWonCurrentMissionIndex() const;
    int throwCountCurrentMissionIndex() const;
    int cornholeCountCurrentMissionIndex() const;
    int totalScoreCurrentMissionIndex() const;
    int tournamentDoneCountCurrentMissionIndex() const;
    int contentUnlockedCountCurrentMissionIndex() const;

private:
    void ApplyAudioSettings() const;
    const GameConfig& m_config;
    ContentLimits m_limits;
    SavedDatas m_savedDatas;
    PlayerPrefDatas m_playerPrefDatas;
};

#undef ZOLVAR_SAVED_FIELD
#undef ZOLVAR_SAVED_LIST

}  // namespace Zolvar
