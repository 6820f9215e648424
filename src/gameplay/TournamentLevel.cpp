/*
 * Dresses the stadium for the drawn opponent's side and records a win against it. Awake copies the
 * mode and the saved draw into members, looks up the side's colour and texture, and has
 * SetupLevelEnviro apply them before ClassicLevel::Awake runs. The start event, the difficulty and
 * the win then rely on the mode kept in m_isInternational, which picks between the national and
 * the international records.
 */
#include "gameplay/TournamentLevel.h"

#include <algorithm>
#include <memory>

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "app/MathHelper.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/Character.h"
#include "services/PublisherServices.h"

namespace Zolvar {

namespace {
GameDatas& datas() { return ApplicationManager::datas(); }

// A copy of the renderer's material at `slot`, put in its place, so that dressing one level leaves
// every other holder of the material as it was.
eng::Material* OwnMaterial(eng::MeshRenderer* renderer, size_t slot) {
    // Null for a missing renderer, a slot past the end or an empty slot; callers then skip that
    // part. The returned pointer is owned by the renderer's slot, so it must not be kept once the
    // slot is replaced.
    if (!renderer || slot >= renderer->materials.size() || !renderer->materials[slot]) return nullptr;
    renderer->materials[slot] = std::make_shared<eng::Material>(*renderer->materials[slot]);
    return renderer->materials[slot].get();
}
}  // namespace

void TournamentLevel::Awake() {
    m_isInternational = datas().tournamentModeIsInternational();
    const GameAssets& assets = ApplicationManager::assets();
    opponentFederationNationIndex =
        m_isInternational ? datas().lastRndOpponentNationIndex() : datas().lastRndOpponentFederationIndex();
    // A side today's table lacks (content changed since the draw): any side of the mode.
    if (!assets.Territory(m_isInternational, opponentFederationNationIndex)) {
        const size_t count = (m_isInternational ? assets.nationInfos : assets.federationInfos).size();
        // The replacement stays in this level and is not written back to the saved draw, so later
        // code has to read the index from the level.
        opponentFederationNationIndex = eng::Random::Range(0, static_cast<int>(count));
    }
    // If no side is found even now, the colour stays white and the texture empty.
    if (const FederationInfo* side = assets.Territory(m_isInternational, opponentFederationNationIndex)) {
        m_federationNationColor = side->color;
        m_federationNationTexture = side->texture;
    }
    SetupLevelEnviro();
    ClassicLevel::Awake();
    for (Character* c : {playerCharacter.get(), opponentCharacter.get()})
        if (c) c->isInTournament = true;
}

void TournamentLevel::SetupLevelEnviro() {
    if (eng::Material* cloth = OwnMaterial(leftBanner, 1)) cloth->setMainTexture(m_federationNationTexture);
    if (eng::Material* cloth = OwnMaterial(rightBanner, 2)) cloth->setMainTexture(m_federationNationTexture);
    for (size_t slot = 0; slot < 3; ++slot)
        if (eng::Material* m = OwnMaterial(m_stadiumPodium, slot)) {
            // The old colour's brightness scales the side's colour, so light and dark parts stay
            // distinct: white takes the full colour, a mid grey of 0.5 half of it. The result
            // overwrites the old colour, so a second call would start from the tinted one.
            const float grey = 0.299f * m->color.r + 0.587f * m->color.g + 0.114f * m->color.b;
            m->color = m_federationNationColor * grey;
        }
    const FederationInfo* side = ApplicationManager::assets().Territory(m_isInternational, opponentFederationNationIndex);
    if (eng::Material* decal = OwnMaterial(m_boardSprite, 0); decal && side) decal->setMainTexture(side->boardSprite);
}

void TournamentLevel::SendStartEvent() {
    PublisherServices::Get().DesignEvent(m_isInternational ? "StartTournament-International" : "StartTournament-National",
                                         static_cast<float>(opponentFederationNationIndex));
}

// The upper bounds are inclusive: 5 beaten sides still give VeryHard, the sixth brings Pro and the
// eleventh Champion.
LevelDifficulty TournamentLevel::DifficultyForDefeated(size_t n) {
    if (n == 0) return LevelDifficulty::Hard;
    if (n <= 5) return LevelDifficulty::VeryHard;
    if (n <= 10) return LevelDifficulty::Pro;
    return LevelDifficulty::Champion;
}

// Counts different sides, as OnLevelWon lists none twice; beating the same side again does not
// raise the difficulty.
LevelDifficulty TournamentLevel::GetDifficulty() {
    return DifficultyForDefeated((m_isInternational ? datas().nationsDefeated() : datas().federationDefeated()).size());
}

void TournamentLevel::OnLevelWon() {
    if (playerCharacter) playerCharacter->LaunchWinAnimation();
    if (opponentCharacter) opponentCharacter->LaunchLooseAnimation();
    GameDatas& d = datas();
    const auto gain = static_cast<uint64_t>(ApplicationManager::config().game.tournamentRankGain);
    // Raised before the check for a repeated side, so every win earns rank, up to kMaxPlayRank.
    d.setPlayerRank(Helpers::MathHelper::SaturatingAdd(d.playerRank(), gain, SavedDatas::kMaxPlayRank));
    // A copy of the saved list: the added side is saved only through the setter below.
    std::vector<int32_t> defeated = m_isInternational ? d.nationsDefeated() : d.federationDefeated();
    if (std::find(defeated.begin(), defeated.end(), opponentFederationNationIndex) != defeated.end()) return;
    defeated.push_back(opponentFederationNationIndex);
    if (m_isInternational)
        d.setNationsDefeated(defeated);
    else
        d.setFederationDefeated(defeated);
}

}  // namespace Zolvar
