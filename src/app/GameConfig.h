#pragma once
// The game's table of tuning values and switches: authored in content/game_config.json, with the
// cohort switches copied once from the remote configuration.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Zolvar {

class ContentFile;

struct ApplicationConfig {
    std::string version = "1.0";
    int32_t targetFrameRate = 60;
    bool enableRemoteSettings = false;
    bool enableAds = false;
    int32_t dailyReward = 0;
};

struct AdsSettings {
    int32_t audioAds = 0;
    int32_t audioAdLaunchRules = 0;
};

// The opponent's chances of each throw class (Bad, Good, VeryGood, Perfect) at one difficulty.
struct DifficultyDatas {
    std::vector<int32_t> throwChance;
};

struct GameSettings {
    eng::Vector2 searchDelayRnd;  // seconds, x = min, y = max
    float fadeTransitionDuration = 0.5f;
    float timeToTutorial = 2.0f;
    float loseItBtnDelay = 3.0f;
    std::vector<float> nationsZoomLvls;
    std::vector<eng::Vector2> nationsZoomOffsets;
    std::vector<DifficultyDatas> DifficultyDatasArray;
    int32_t letWinCount = 3;
    int32_t softCurrencyGain = 0;
    int32_t softCurrencyGainOnTournament = 0;
    int32_t softCurrencyGainOnLose = 0;
    int32_t classicRankGain = 1;
    int32_t tournamentRankGain = 3;
    float baseWorldRankIncrementValue = 0.16f;
    std::vector<int32_t> gameWonMissionGoalArray;
    std::vector<int32_t> throwCountMissionGoalArray;
    std::vector<int32_t> cornholeCountMissionGoalArray;
    std::vector<int32_t> totalScoreMissionGoalArray;
    std::vector<int32_t> tournamentDoneCountMissionGoalArray;
    std::vector<int32_t> contentUnlockedCountMissionGoalArray;
    int32_t rankToUnlockTournament = 8;
    int32_t rankToUnlockInternationalTournament = 20;
    uint32_t tournamentCoolDown = 28800;  // seconds
    int32_t firstBuyPrice = 100;
    int32_t classicBuyPrice = 500;
    std::vector<float> scoreDistanceArray;
    std::vector<int32_t> scoreArray;
    uint64_t vipDailyMoneyBonus = 200;
    int32_t cohortGameplayType = 0;
    int32_t cohortThreeBags = 0;
    int32_t cohortControlType = 0;
    int32_t cohortBoardSize = 0;
    int32_t cohortOpponentSpeed = 0;
    int32_t cohortHighestDifficulty = 0;
    int32_t cohortSocialButtons = 0;
    bool useAPS = false;
    bool showCrossPromo = false;
    std::string CrossPromo;
    bool isGamePlayState = false;
    int32_t christmasEvent = 0;
    int32_t lowerRankTournament = 0;
    int32_t appReview = 0;

    // Bags per side and match.
    int throwCount() const { return cohortThreeBags != 0 ? 3 : 4; }
    // The large board and its opponent table: "BoardSize" exactly 1; any other value plays the standard one.
    bool largeBoard() const { return cohortBoardSize == 1; }
    // Seconds between two throws.
    float timeBetweenThrow() const { return cohortOpponentSpeed != 0 ? 0.2f : 0.5f; }
    // Seconds the opponent waits before throwing, x = min, y = max.
    eng::Vector2 botThrowDelayRnd() const {
        return cohortOpponentSpeed != 0 ? eng::Vector2(0.25f, 0.7f) : eng::Vector2(1.0f, 1.5f);
    }
};

// The studio's pages the menu's social buttons lead to: https:// addresses, or empty for none.
struct SocialLinks {
    std::string instagram;
    std::string twitter;
};

class GameConfig {
public:
    ApplicationConfig application;
    AdsSettings ads;
    GameSettings game;
    SocialLinks socialLinks;
    // Run once, right after the remote values have been applied, then emptied. Readers check
    // isInitialized() first: a callback added later is never run.
    std::vector<std::function<void()>> onInitialized;

    // The authored values of a content file; throws ContentError naming the faulty field.
    static GameConfig FromContent(const ContentFile& file);

    bool isInitialized() const { return m_isInitialized; }
    // Connects to the remote configuration service; the values are applied when it reports ready.
    void Inititialize();
    // Copies the remote values into the cohort fields; only the first call has an effect.
    void OnRemoteSettingsUpdate();
    // The remote value of remoteKey as a decimal int32, or defaultValue when it does not parse.
    int32_t ParseRemoteValueToInt(const std::string& remoteKey, int32_t defaultValue) const;

private:
    // The listeners registered by Inititialize. They point at this object, so a copy or a moved-to
    // configuration starts unconnected.
    struct RemoteListeners {
        eng::Subscription initialized;
        eng::Subscription settingsUpdated;
        RemoteListeners() = default;
        RemoteListeners(const RemoteListeners&) {}
        RemoteListeners& operator=(const RemoteListeners&) { return *this; }
    };

    bool m_isInitialized = false;
    RemoteListeners m_listeners;
};

}  // namespace Zolvar
