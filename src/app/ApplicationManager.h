#pragma once
// The application's root object: created with the first scene, alive for the whole process. Owns the
// configuration, the asset tables and the saved data, runs the start-up sequence, keeps the UTC time stamps and the two
// currencies, decides when the saved data are written, and reports whether a rewarded video can be
// watched.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "app/GameAssets.h"
#include "app/GameConfig.h"
#include "app/GameDatas.h"
#include "app/MySingleton.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Locale.h"

namespace Zolvar {

namespace Scene {
class ASceneManager;
}
class RatingPrompt;

// The game's scenes, by build index.
enum class SceneId { InitScene = 0, MainScene = 1 };
const char* SceneName(SceneId scene);

class ApplicationManager : public MySingleton::Singleton<ApplicationManager> {
public:
    ENG_COMPONENT(ApplicationManager)
    using TimeSpan = std::chrono::seconds;

    static inline eng::Event<uint64_t /*old*/, uint64_t /*new*/> onCoinsChange;
    static inline eng::Event<uint64_t /*old*/, uint64_t /*new*/> onHardChange;
    static inline eng::Event<bool /*available*/> onRewardedVideoAvailabilityChange;
    static inline eng::Event<> onUTCTimeUpdated;
    // The player is given the VIP content, once per start; the level manager answers it, or, when it
    // is created later, gives it itself (vipContentDue).
    static inline eng::Event<> onVIPContentDue;

    explicit ApplicationManager(GameConfig config, GameAssets assets = {});

    // --- class-wide accessors
    static ApplicationManager* singleton() { return Instance(); }
    static bool isInitialized() { return Instance() != nullptr; }
    static GameConfig& config() { return Instance()->m_gameConfig; }
    static const GameAssets& assets() { return Instance()->m_gameAssets; }
    static GameDatas& datas() { return Instance()->m_gameDatas; }
    // The rating prompt of the running game, there before the start-up configures it.
    static RatingPrompt* ratingPrompt();
    static const std::string& applicationVersion() { return config().application.version; }
    static const std::string& currentScene();
    static bool networkReachable();

    // Seconds since 1970-01-01 00:00:00 UTC, fraction dropped; 64 bits, so that no sum or difference
    // of times wraps.
    static int64_t utcTime();
    // Replaces the clock (tests; a start time given on the command line); nullptr restores the system's.
    static void SetUtcClock(std::function<int64_t()> clock);
    static std::chrono::sys_seconds ConvertTimeStampToDateTime(uint32_t timeStamp);
    // A time as the save stores it, in 32 bits: held at the last second the field can hold (in 2106)
    // rather than wrapped back to 1970.
    static uint32_t TimeStampOf(int64_t time);
    // Seconds from now to a stored time stamp; negative once it has passed.
    static int64_t SecondsUntil(uint32_t timeStamp) { return static_cast<int64_t>(timeStamp) - utcTime(); }

    static bool utcInitialized() { return s_utcInitialized; }
    // True once the start-up has reached the moment the VIP content is given.
    static bool vipContentDue() { return s_vipContentDue; }
    static int64_t utcLaunchTime() { return s_utcLaunchTime; }
    static bool newDay() { return s_newDay; }
    static TimeSpan timeSinceFirstLaunch() { return s_timeSinceFirstLaunch; }
    static TimeSpan timeSinceLastAppQuit() { return s_timeSinceLastAppQuit; }
    static const eng::CultureInfo& currentCulture() { return s_currentCulture; }
    static Scene::ASceneManager* currentSceneManager() { return s_sceneManagerLife ? s_sceneManager : nullptr; }
    template <class M>  // M: the scene manager's complete type
    static void SetCurrentSceneManager(M* current) {
        s_sceneManager = current;
        s_sceneManagerLife = current;
    }

    // --- currencies: no balance check; a caller that removes checks first
    void AddSoftCurrency(uint64_t value);
    void RemoveSoftCurrency(uint64_t value);
    void AddHardCurrency(uint64_t value);
    void RemoveHardCurrency(uint64_t value);

    // Requests a save in 1.5 s of real time; a pending request starts again.
    void SaveGameDatas();
    // Saves now (claims, pause, quit); a write that fails is tried again a few seconds later.
    void SaveGameDatasAtOnce();
    void LoadScene(SceneId scene);
    void LoadScene(const std::string& name);
    void MuteSound();
    void UnMuteSound();
    void Quit();

    static bool isAdsEnabled() { return config().application.enableAds; }
    static bool canWatchInterstitial() { return false; }
    static bool canWatchRewardedVideo();
    bool lastRewardedVideoAvailable = false;

    // Seconds left before the pending delayed save; 0 or less when none is pending.
    static float timeBeforeSave() { return s_timeBeforeSave; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    eng::Routine LoadRoutineCR();
    eng::Routine RewardedVideoPollCR();
    void OnDatasLoaded();
    void CheckAppLaunchTimes();
    void CheckAppFocusTimes();
    void OnAdRevenue(double revenue);
    void ChangeCurrency(bool soft, bool add, uint64_t value);
    void StampQuitAndSave();
    static eng::CultureInfo ChooseCulture();

    GameConfig m_gameConfig;
    GameAssets m_gameAssets;
    GameDatas m_gameDatas;
    RatingPrompt* m_ratingPrompt = nullptr;
    eng::Subscription m_loadComplete;
    eng::Subscription m_revenue[3];

    static inline float s_timeBeforeSave = 0;
    static inline bool s_utcInitialized = false;
    static inline bool s_vipContentDue = false;
    static inline int64_t s_utcLaunchTime = 0;
    static inline bool s_newDay = false;
    static inline TimeSpan s_timeSinceFirstLaunch{};
    static inline TimeSpan s_timeSinceLastAppQuit{};
    static inline eng::CultureInfo s_currentCulture;
    static inline Scene::ASceneManager* s_sceneManager = nullptr;
    static inline eng::ObjectPtr<eng::Component> s_sceneManagerLife;
    static inline std::function<int64_t()> s_clock;
};

}  // namespace Zolvar
