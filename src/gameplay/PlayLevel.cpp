/*
 * Runs matches unattended, one level after another. The scene builder sets up the match stage and
 * then the director, whose coroutine waits for the configuration, loads the requested level and
 * loops: start the level, wait for a finish event, have the referee book and settle the result,
 * load the next level. Events and coroutine meet in one flag, m_matchOver, which the handlers set
 * and the loop clears before each start. The loop has no exit of its own.
 */
#include "gameplay/PlayLevel.h"

#include <string>

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraDirector.h"
#include "gameplay/ClassicLevel.h"
#include "gameplay/Cornbag.h"
#include "gameplay/FXManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/MoneyBonusLevel.h"
#include "gameplay/Referee.h"

namespace Zolvar {

namespace {

// Plays the levels one after the other, each match judged by its level as in the game.
class PlayLevelDirector : public eng::Component {
public:
    ENG_COMPONENT(PlayLevelDirector)
    int levelIndex = 0;

protected:
    void Start() override {
        // An ordinary match and a bonus stage report their end through different events; both set
        // the same flag, so the loop needs a single wait for either.
        m_finished = Level::OnMatchFinished.Add([this] { m_matchOver = true; });
        m_bonusFinished = MoneyBonusLevel::OnBonusStageFinished.Add([this] { m_matchOver = true; });
        // Player 0 is the human side and every other number is logged as the opponent. Bags count
        // from 0, so bag 0 is logged as bag 1.
        m_scored = Cornbag::OnCornBagScoreAction.Add([](int player, int bag, int score, eng::Vector3) {
            eng::Log::Info(std::string(player == 0 ? "Player" : "Opponent") + " bag " + std::to_string(bag + 1) +
                           " scores " + std::to_string(score));
        });
        StartCoroutine(PlayCR());
    }

private:
    eng::Routine PlayCR() {
        co_await eng::WaitUntil([] { return ApplicationManager::config().isInitialized() && ApplicationManager::utcInitialized(); });
        GameManager* manager = GameManager::Instance();
        // The current list is known once the remote configuration has chosen it.
        const auto count = static_cast<int>(ApplicationManager::assets().levels(ApplicationManager::config()).size());
        // Index and count differ by one in meaning: --play-level 12 arrives as 11, and with a list
        // of 10 levels the message names 12 and the range 1 to 10.
        if (levelIndex >= count) {
            eng::Log::Error("ringer: --play-level " + std::to_string(levelIndex + 1) + ": the current list has levels 1 to " +
                            std::to_string(count));
            eng::Engine::Current().RequestQuit(2);
            co_return;
        }
        int index = levelIndex;
        manager->LoadLevel(index);
        while (true) {
            // Cleared before the start, not after it: a flag left from the previous match would
            // end the wait below at once, and clearing it later could lose a finish raised in
            // between.
            m_matchOver = false;
            manager->StartLoadedLevel();
            co_await eng::WaitUntil([manager] { return manager->CurrentLevel() != nullptr; });
            // Null for a bonus stage, which derives from Level and not from ClassicLevel; it has
            // no opponent to announce.
            auto* level = dynamic_cast<ClassicLevel*>(manager->CurrentLevel());
            if (level) {
                level->OnEnemyFound();
                eng::Log::Notice("Level " + std::to_string(index + 1) + " against " + level->opponentName + " (rank " +
                                 std::to_string(level->opponentRank) + ")");
            }
            co_await eng::WaitUntil([this] { return m_matchOver; });
            // The referee books it as the screens have it booked; this run presses what a player
            // takes from the result popups: the collect of a win or a bonus, the decline of a loss.
            Referee& referee = *Referee::Instance();
            if (dynamic_cast<MoneyBonusLevel*>(manager->CurrentLevel())) {
                referee.BookBonusStage();
                eng::Log::Notice("Bonus stage finished: collected " + std::to_string(referee.prize().baseCoins));
                referee.CollectPrize();
            } else if (level) {
                const MatchResult result = referee.BookMatch(*level);
                eng::Log::Notice("Match finished: player " + std::to_string(result.playerTotal) + ", opponent " +
                                 std::to_string(result.opponentTotal) + (result.won ? ": won" : ": lost"));
                if (result.won)
                    referee.CollectPrize();
                else
                    referee.DeclineRetry();
            }
            co_await eng::WaitForSeconds(3.0f);
            // The progression picks the level from here on; the returned index is used only for
            // the log.
            index = manager->LoadNextLevel();
        }
    }

    bool m_matchOver = false;
    eng::Subscription m_finished, m_bonusFinished;
    eng::Subscription m_scored;
};

}  // namespace

// PlayCR uses GameManager::Instance() and Referee::Instance() without a null check, so both
// components have to be on the stage before it runs.
void BuildMatchStage() {
    eng::GameObject* camera = eng::GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    auto* cam = camera->AddComponent<eng::Camera>();
    cam->farClipPlane = 600.0f;
    camera->AddComponent<eng::CameraDirector>();
    eng::GameObject* manager = eng::GameObject::Create("GameManager");
    manager->AddComponent<GameManager>();
    manager->AddComponent<Referee>();
    FXManager::Create();
}

void InstallPlayLevel(eng::Engine& engine, const RunOptions& options) {
    // The option counts from 1 and the list from 0: 3 becomes 2, and no value plays the first
    // level. The scene builder captures the number by value, so it does not depend on options
    // still existing when the scene is built.
    const int index = options.playLevel.value_or(1) - 1;
    engine.RegisterScene(kPlayLevelScene, [index] {
        BuildMatchStage();
        eng::GameObject::Create("PlayLevel")->AddComponent<PlayLevelDirector>()->levelIndex = index;
    });
    engine.LoadScene(kPlayLevelScene);
}

}  // namespace Zolvar
