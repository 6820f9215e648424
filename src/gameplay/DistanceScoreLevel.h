#pragma once
// A classic match whose bags on the board score by how near they come to rest to the hole's centre,
// against the configuration's table (scoreDistanceArray, in metres, with scoreArray). The level hands
// each of its bags this rating, so that a bag reports its distance score where another reports its
// zone score; a bag off the board still scores 0.
#include "gameplay/ClassicLevel.h"

namespace Zolvar {

class DistanceScoreLevel : public ClassicLevel {
public:
    ENG_COMPONENT(DistanceScoreLevel)

    // A scene unit is half a foot.
    static constexpr float kMetresPerUnit = 0.1524f;

    // --- authored in the level asset
    eng::Transform* m_holeCenter = nullptr;

    // The score of the first limit the distance (metres) is below; 0 past the last.
    static int ScoreForDistance(float metres, const std::vector<float>& limits, const std::vector<int32_t>& scores);
    int GetScoreByDistance(eng::Vector3 pos) const;

    void StartGame() override;
    void Retry() override;

private:
    void RateBags();
};

}  // namespace Zolvar
