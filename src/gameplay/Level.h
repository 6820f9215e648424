#pragma once
// A level: the scene object that holds one match (board, spawn point, cameras, bags). It runs the match
// from the first fade-in to the end fade; who won is decided by the level (ClassicLevel::Result),
// progression by the level manager.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include "engine/render/RenderSettings.h"

namespace eng {
class CameraDirector;
class VirtualCamera;
}  // namespace eng

namespace Zolvar {

class BagCamera;
class Cornbag;
class PlayerCornbagScript;

// The sky of a level, put into the scene's render settings when the level is created.
struct SkyBoxMaterial {
    eng::SkyMode sky = eng::SkyMode::Procedural;
    eng::Color top, horizon, ground;
    float horizonSharpness = 2.5f;
    float sunSize = 0.04f;

    void ApplyTo(eng::Environment& scene) const {
        scene.sky = sky;
        scene.skyTopColor = top;
        scene.skyHorizonColor = horizon;
        scene.skyGroundColor = ground;
        scene.skyHorizonSharpness = horizonSharpness;
        scene.sunSize = sunSize;
    }
};

class Level : public eng::Component {
public:
    ENG_COMPONENT(Level)

    enum class LevelType : int32_t {
        BaseLevel = 0,
        ClassicLevel = 1,
        TournamentLevel = 2,
        MoneyBonusLevel = 3,
        DistanceScoreLevel = 4,
    };

    // Raised when the end fade has covered the screen.
    static inline eng::Event<> OnMatchFinished;
    // Raised right after OnMatchFinished.
    static inline eng::Event<> HideHUDAction;
    // (player index, focus, delay in seconds), when a bag is handed out.
    static inline eng::Event<int, bool, float> SetHUDFocusAction;
    // (player index, bag index or -1 for none), when a bag is handed out.
    static inline eng::Event<int, int> SetBagFocusAction;

    // --- authored in the level asset
    LevelType m_levelType = LevelType::BaseLevel;
    eng::VirtualCamera* m_vCamFade = nullptr;  // priority 11 holds the view on it, 0 releases it
    BagCamera* bagCamera = nullptr;
    eng::Vector2 m_fogRange{30, 120};  // fog start and end distance
    SkyBoxMaterial m_skyBoxMaterial;
    eng::Transform* m_boardMeshParent = nullptr;  // its parent is the board rig
    eng::Prefab m_playerCornbagTemplate;
    eng::Transform* spawnCornbagTFM = nullptr;  // spawn point and parent of every bag

    LevelType levelType() const { return m_levelType; }

    // Virtual camera priorities: the fade and players cameras hold the view above the bag camera.
    static constexpr int kHoldPriority = 11;
    static constexpr int kReleasePriority = 0;
    // Seconds over which the view at the end of a match blends from the bag to the players.
    static constexpr float kEndBlendSeconds = 1.5f;

    virtual void StartGame();
    virtual void Retry();
    // A bag came to rest (listener of Cornbag::OnCornbagLanded).
    virtual void NextTurn(Cornbag* cornBag, bool playerThrowed, float delay);
    virtual void OnLevelWon() {}
    virtual void OnLevelFailed() {}

    void InstantiatePlayerBags(int bagsCount);
    void InstantiatePlayerBoard();

    Cornbag* actualCornbag() const { return m_actualCornbag.get(); }
    const std::vector<eng::ObjectPtr<PlayerCornbagScript>>& playerCornbags() const { return m_playerCornbagArray; }
    size_t playerCornbagsLeft() const { return m_playerCornbagQueue.size(); }
    eng::GameObject* currentBoard() const { return m_currentBoard.get(); }
    // A board that the level asset brings with it.
    void SetCurrentBoard(eng::GameObject* board) { m_currentBoard = board; }

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void SendStartEvent();
    virtual void OnLevelStartFadeInFinished();
    virtual eng::Routine CheckWinLoseConditionCR(float timeToWait);
    virtual void OnLevelEndFadeInFinished();

    eng::Routine DOFadeCameraCR();
    // Runs CheckWinLoseConditionCR(1) after stopping every routine of the level.
    void EndMatch();
    // Shows the player's bag in play, the bag camera waiting behind it, and opens the input.
    void HandOut(Cornbag* bag);
    // The bag in play is the one reported (or none is in play and none is reported).
    bool AcceptsLanding(Cornbag* cornBag);
    static void SetPriority(eng::VirtualCamera* camera, int priority);

    eng::CameraDirector* m_camBrain = nullptr;
    std::vector<eng::ObjectPtr<PlayerCornbagScript>> m_playerCornbagArray;
    std::deque<eng::ObjectPtr<PlayerCornbagScript>> m_playerCornbagQueue;
    eng::ObjectPtr<eng::GameObject> m_currentBoard;
    eng::ObjectPtr<Cornbag> m_actualCornbag;

private:
    eng::Subscription m_landedSub;
};

}  // namespace Zolvar
