/*
 * Scores a bag by its distance to the hole: after a start or a retry the level gives its bags a
 * callback that turns a position into metres and looks up the score.
 */
#include "gameplay/DistanceScoreLevel.h"

#include "app/ApplicationManager.h"
#include "engine/core/Transform.h"
#include "gameplay/EnemyCornbagScript.h"
#include "gameplay/PlayerCornbagScript.h"

namespace Zolvar {

int DistanceScoreLevel::ScoreForDistance(float d, const std::vector<float>& limits, const std::vector<int32_t>& scores) {
    // The first match wins, so the limits must ascend. With limits {0.5, 1} and scores {3, 1}, a
    // distance of 0.5 is not below the first limit and scores 1.
    for (size_t i = 0; i < limits.size() && i < scores.size(); ++i)
        if (d < limits[i]) return scores[i];
    return 0;
}

int DistanceScoreLevel::GetScoreByDistance(eng::Vector3 pos) const {
    if (!m_holeCenter) return 0;
    const GameSettings& game = ApplicationManager::config().game;
    const float metres = eng::Vector3::Distance(pos, m_holeCenter->position()) * kMetresPerUnit;
    return ScoreForDistance(metres, game.scoreDistanceArray, game.scoreArray);
}

void DistanceScoreLevel::StartGame() {
    ClassicLevel::StartGame();
    RateBags();
}

void DistanceScoreLevel::Retry() {
    ClassicLevel::Retry();
    RateBags();
}

void DistanceScoreLevel::RateBags() {
    auto rate = [this](Cornbag* bag) {
        if (bag) bag->boardScore = [this](eng::Vector3 pos) { return GetScoreByDistance(pos); };
    };
    for (const auto& bag : m_playerCornbagArray) rate(bag.get());
    for (const auto& bag : m_enemyCornbagArray) rate(bag.get());
}

}  // namespace Zolvar
