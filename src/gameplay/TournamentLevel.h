#pragma once
// The match of the tournament: the opponent stands for the federation (national mode) or the nation
// (international mode) the tournament panel drew, the stadium wears that side's colour, flag and board
// art, the difficulty follows how many sides of the mode are beaten, and a win counts the side beaten.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "gameplay/ClassicLevel.h"

namespace eng {
class MeshRenderer;
}

namespace Zolvar {

class TournamentLevel : public ClassicLevel {
public:
    ENG_COMPONENT(TournamentLevel)

    // --- authored in the level asset: the stadium's parts that are dressed
    eng::MeshRenderer* leftBanner = nullptr;      // cloth: material 1
    eng::MeshRenderer* rightBanner = nullptr;     // cloth: material 2
    eng::MeshRenderer* m_stadiumPodium = nullptr;  // materials 0 to 2
    eng::MeshRenderer* m_boardSprite = nullptr;    // the decal on the board

    eng::Color m_federationNationColor = eng::Color::white();
    eng::TexturePtr m_federationNationTexture;
    bool m_isInternational = false;

    LevelDifficulty GetDifficulty() override;
    void OnLevelWon() override;
    void SetupLevelEnviro();

    // The difficulty for this many sides of the mode beaten.
    static LevelDifficulty DifficultyForDefeated(size_t defeated);

protected:
    void Awake() override;
    void SendStartEvent() override;
};

}  // namespace Zolvar
