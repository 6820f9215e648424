#pragma once
// The level manager: which level is played next, loading and starting it, booking a won or lost
// level into the saved progress, and the player's cosmetic items (which exist, which are owned and
// equipped, and the random draw of the shop).
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "app/MySingleton.h"
#include "app/UnlockableContentScriptable.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace Zolvar {

class GameAssets;
class GameConfig;
class GameDatas;
class Level;
enum class LevelDifficulty : int32_t;

class GameManager : public MySingleton::Singleton<GameManager> {
public:
    ENG_COMPONENT(GameManager)

    // Raised after an item has been equipped (type, index in its table).
    static inline eng::Event<UnlockableContentType, int32_t> EquipUnlockableContentAction;

    // Whether the player may throw now.
    bool canInput = false;
    // Matches started in this run.
    int32_t nbLevel = 1;
    // Match starts counted by the audio advert rule.
    int32_t audioAdCounter = 0;
    // Asks the platform for an in-app review; wired by the scene that holds the review requester.
    std::function<void()> appReview;

    // --- levels
    int32_t CurrentLevelIndex() const { return m_currentLevelIndex; }
    Level* CurrentLevel() const { return m_currentLevel.get(); }
    // Chooses the next level of the current list, loads it and returns its index.
    int32_t LoadNextLevel();
    void LoadLevel(int32_t levelIndex);
    // A level template from outside the lists (the tournament level); the index becomes -1.
    void LoadLevel(const eng::Prefab& level, bool isInternational);
    // Starts the loaded level now, or as soon as its loading finishes.
    void StartLoadedLevel();
    // Tells the live level to play again and returns its index.
    int32_t ReloadCurrentLevel();
    // Book the end of the live level: progression, analytics, the level's own rank and lists. The
    // referee (gameplay/Referee.h) calls them as it books a match or a bonus stage.
    void LevelWon();
    void LevelFailed();
    void RemoveCurrentLevel();
    // The sum of the opponent's throw-class weights at a difficulty, cached once it is non-zero.
    int32_t GetValueToRand(LevelDifficulty levelDifficulty);

    // --- items
    const UnlockableContentArray& GetUnlockableContentArray(UnlockableContentType type) const;
    // nullptr for an index the table does not have.
    const UnlockableContentScriptable* GetUnlockableContent(UnlockableContentType type, int32_t index) const;
    const UnlockableContentScriptable* GetCurrentUnlockableContent(UnlockableContentType type) const;
    std::vector<int32_t>& GetUnlockableContentSaveArray(UnlockableContentType type) const;
    int32_t GetContentIndex(const UnlockableContentScriptable* content) const;
    bool IsContentUnlocked(const UnlockableContentScriptable* content) const;
    bool IsContentUnlocked(UnlockableContentType type, int32_t index, ClaimType claimType) const;
    bool UnlockContent(UnlockableContentType type, int32_t index);
    bool UnlockContent(const UnlockableContentScriptable* content);
    void UnlockVIPContent();
    void UnlockAllContent();
    void SetCurrentUnlockableContent(UnlockableContentType type, int32_t index);
    int32_t RandomUnlockableContentRemainingCount(UnlockableContentType type) const;
    bool HasRandomUnlockableContentRemaining() const;
    // A drawn item and its index, or {nullptr, -1} when nothing is left to draw.
    std::pair<const UnlockableContentScriptable*, int32_t> SelectRandomUnlockableContent() const;
    std::pair<const UnlockableContentScriptable*, int32_t> SelectRandomUnlockableContent(
        UnlockableContentType type, int32_t randomUnlockableContentRemainingCount) const;
    const UnlockableContentScriptable* UnlockRandomUnlockableContent(UnlockableContentType type,
                                                                     int32_t randomUnlockableContentRemainingCount);
    bool HasWeeklyVipUnlockableContentRemaining() const;
    const UnlockableContentScriptable* NextVipUnlockableContent() const;
    const UnlockableContentScriptable* NextUnlockableContent(UnlockableContentType type) const;

    // Equip events of the screens (shop buttons, item popup) go through SetCurrentUnlockableContent.
    void AddEquipSource(eng::Event<UnlockableContentType, int32_t>& source);

protected:
    void Awake() override;

private:
    eng::Routine LoadLevelCR(eng::Prefab level);
    bool IsDrawable(UnlockableContentType type, int32_t index) const;
    void BookProgressionMilestones(int32_t levelsDone);

    static GameConfig& config();
    static GameDatas& datas();
    static const GameAssets& assets();

    bool m_startOnLoad = false;
    int32_t m_currentLevelIndex = 0;
    eng::ObjectPtr<Level> m_currentLevel;
    std::array<int32_t, 8> m_valueToRandByDifficulty{};
    eng::Subscription m_vipContentDue;
    std::vector<eng::Subscription> m_equipSources;
};

}  // namespace Zolvar
