#pragma once
// The turn-based match against the computer opponent: the opponent is chosen when the level is
// created, the turns alternate player, opponent, ... until the side to throw has no bag left.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "gameplay/Level.h"
#include "gameplay/OpponentThrow.h"

namespace eng {
class ParticleSystem;
}

namespace Zolvar {

class Character;
class EnemyCornbagScript;
class UnlockableContentScriptable;
enum class UnlockableContentType : int32_t;

// The referee's word on a match: every bag's score per side (0 until it scores) and who won.
struct MatchResult {
    std::vector<int32_t> playerScores, opponentScores;
    int32_t playerTotal = 0, opponentTotal = 0;
    bool won = false;  // the player's total is not lower: a tie is a win
};

// The opponent's strength; indexes the configuration's difficulty table.
enum class LevelDifficulty : int32_t { VeryEasy = 0, Easy, Normal, Hard, VeryHard, Pro, Champion, God };

class ClassicLevel : public Level {
public:
    ENG_COMPONENT(ClassicLevel)
    using LevelDifficulty = Zolvar::LevelDifficulty;

    // Raised while a classic level's object is built, for the HUD to add the opponent search display
    // (searchingCanvas) under it; a match without screens has none and is told OnEnemyFound directly.
    static inline eng::Event<ClassicLevel*> BuildSearchingCanvasAction;

    // --- authored in the level asset
    eng::GameObject* searchingCanvas = nullptr;
    eng::ParticleSystem* m_enemyPS = nullptr;  // stopped when the opponent is found
    eng::VirtualCamera* m_vCamPlayers = nullptr;  // frames both characters
    eng::Transform* m_playerCharacterParent = nullptr;
    eng::Transform* m_opponentCharacterParent = nullptr;
    eng::Prefab m_enemyCornbagTemplate;
    eng::GameObject* m_inGameAdBoard = nullptr;  // optional advert board of the scenery

    // --- the match
    LevelDifficulty m_levelDifficulty = LevelDifficulty::VeryEasy;
    eng::ObjectPtr<Character> playerCharacter;
    eng::ObjectPtr<Character> opponentCharacter;
    int32_t m_opponentIndex = 0;
    const UnlockableContentScriptable* opponentCharacterDatas = nullptr;
    std::string opponentName;
    int32_t opponentRank = 1;
    int32_t opponentFederationNationIndex = -1;
    std::vector<int32_t> totalScore{0, 0};  // running score per player index, carried over a retry

    // The match in play, since the start or the last retry: the one judge of its result.
    MatchResult Result() const;

    void Retry() override;
    void NextTurn(Cornbag* cornBag, bool playerThrowed, float delay) override;
    void OnLevelWon() override;
    void OnLevelFailed() override;
    virtual LevelDifficulty GetDifficulty();

    // The difficulty rule for a saved level progression and the two cohort switches.
    static LevelDifficulty DifficultyForProgression(int32_t levelProgression, int32_t cohortHighestDifficulty,
                                                    int32_t cohortGameplayType);
    int32_t GenerateOpponentRank() const;
    ThrowType RandThrowType() const;
    ThrowType GetThrowTypeToLetWin() const;

    void UpdateScore(int playerIndex, int bagIndex, int score, eng::Vector3 pos);
    void InstantiateEnemyBags(int bagsCount);
    void InstantiatePlayerCharacter();
    void InstantiateOpponentCharacter();
    void OnEquipUnlockableContent(UnlockableContentType type, int32_t itemIndex);
    // The search display found the opponent: the opponent steps beside the board.
    void OnEnemyFound();

    size_t enemyCornbagsLeft() const { return m_enemyCornbagQueue.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnLevelStartFadeInFinished() override;
    void OnLevelEndFadeInFinished() override;

    eng::Routine ActivateCornBagCR(float timeToWaitBeforeStart, bool playerThrowed, Cornbag* actualCornbag);
    eng::Routine EnemyPlayCR(float timeToWait, Cornbag* actualCornbag);

    std::vector<eng::ObjectPtr<EnemyCornbagScript>> m_enemyCornbagArray;
    std::deque<eng::ObjectPtr<EnemyCornbagScript>> m_enemyCornbagQueue;

private:
    void ResetMatchScores();

    std::array<std::vector<int32_t>, 2> m_matchScores;  // per player index, per bag
    eng::Subscription m_scoreSub;
    eng::Subscription m_equipSub;
};

}  // namespace Zolvar
