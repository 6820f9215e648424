/*
 * Runs a bag-throwing match in turns between the player, index 0, and a computer opponent, index
 * 1. Awake subscribes to the score and equip events, then draws the opponent: difficulty,
 * character, name, rank and nation. Each landed bag comes through NextTurn, which takes a bag from
 * the other side's queue and starts a coroutine to activate it; an opponent bag then gets a second
 * coroutine that throws it. Scores arrive separately through the event into two records, a running
 * total that steers early opponent throws and a per-bag table that alone decides the result. A
 * retry refills the opponent's bags and clears only the table.
 */
#include "gameplay/ClassicLevel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "app/MathHelper.h"
#include "app/NicknameGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/CameraDirector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "gameplay/BagCamera.h"
#include "gameplay/Character.h"
#include "gameplay/Cornbag.h"
#include "gameplay/EnemyCornbagScript.h"
#include "gameplay/FXManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelBags.h"
#include "gameplay/PlayerCornbagScript.h"
#include "services/PublisherServices.h"

namespace Zolvar {

namespace {
struct RankFactors {
    float low, high;
};
// By LevelDifficulty: the opponent's rank is drawn from these multiples of the player's.
constexpr RankFactors kRankFactors[] = {{0.4f, 0.6f}, {0.6f, 0.8f}, {0.8f, 1.0f}, {1.0f, 1.2f},
                                        {1.2f, 1.4f}, {1.4f, 1.6f}, {1.6f, 1.8f}, {10.0f, 11.0f}};

GameSettings& game() { return ApplicationManager::config().game; }
GameDatas& datas() { return ApplicationManager::datas(); }

// The player's first match ever: the opponent always uses these items.
bool FirstMatchEver() { return datas().totalLevelDoneCount() == 0; }
}  // namespace

void ClassicLevel::Awake() {
    Level::Awake();
    m_scoreSub = Cornbag::OnCornBagScoreAction.Add(
        [this](int player, int bag, int score, eng::Vector3 pos) { UpdateScore(player, bag, score, pos); });
    m_equipSub = GameManager::EquipUnlockableContentAction.Add(
        [this](UnlockableContentType type, int32_t index) { OnEquipUnlockableContent(type, index); });
    totalScore = {0, 0};
    ResetMatchScores();

    InstantiateEnemyBags(game().throwCount());
    // Must come before GenerateOpponentRank below, which picks its rank factors by this
    // difficulty.
    m_levelDifficulty = GetDifficulty();

    GameManager* manager = GameManager::Instance();
    const auto characters =
        static_cast<int32_t>(manager->GetUnlockableContentArray(UnlockableContentType::CHARACTER).size());
    m_opponentIndex = FirstMatchEver() ? 1 : eng::Random::Range(0, characters);
    opponentCharacterDatas = manager->GetUnlockableContent(UnlockableContentType::CHARACTER, m_opponentIndex);
    opponentName = NicknameGenerator::GetRandomNickname();
    opponentRank = GenerateOpponentRank();
    // Negative means no nation is chosen yet; an index set beforehand is kept.
    if (opponentFederationNationIndex < 0)
        opponentFederationNationIndex =
            eng::Random::Range(0, static_cast<int>(ApplicationManager::assets().federationInfos.size()));

    InstantiatePlayerCharacter();
    InstantiateOpponentCharacter();
    if (m_inGameAdBoard) m_inGameAdBoard->SetActive(true);
}

// Both handlers capture this and the events outlive the level, so the subscriptions must end here
// or a later score would call into a destroyed object.
void ClassicLevel::OnDestroy() {
    m_scoreSub.Reset();
    m_equipSub.Reset();
    Level::OnDestroy();
}

void ClassicLevel::OnLevelStartFadeInFinished() {
    SetPriority(m_vCamPlayers, kReleasePriority);
    Level::OnLevelStartFadeInFinished();
}

// Each retry eases the match by one step, for example Hard (3) to Normal (2), and VeryEasy stays
// as it is. The opponent's character, name and rank are not drawn again here. The players' camera,
// raised at the end of the match, is released again.
void ClassicLevel::Retry() {
    if (m_levelDifficulty != LevelDifficulty::VeryEasy)
        m_levelDifficulty = static_cast<LevelDifficulty>(static_cast<int32_t>(m_levelDifficulty) - 1);
    InstantiateEnemyBags(game().throwCount());
    ResetMatchScores();
    for (Character* c : {playerCharacter.get(), opponentCharacter.get()})
        if (c) c->ResetAnim();
    SetPriority(m_vCamPlayers, kReleasePriority);
    Level::Retry();
}

void ClassicLevel::NextTurn(Cornbag* cornBag, bool playerThrowed, float delay) {
    if (!AcceptsLanding(cornBag)) return;
    const bool opponentNext = playerThrowed;
    // The match ends as soon as the side due to throw has no bag, even if the other still holds
    // some. Equal queues are the normal end; with 0 opponent bags and 1 player bag left after a
    // player's throw, the warning is sent first.
    if (opponentNext ? m_enemyCornbagQueue.empty() : m_playerCornbagQueue.empty()) {
        if (m_enemyCornbagQueue.size() != m_playerCornbagQueue.size())
            PublisherServices::Get().ErrorEvent(ErrorSeverity::Warning, "EarlyEnd");
        EndMatch();
        return;
    }
    Cornbag* bag = nullptr;
    if (opponentNext) {
        bag = m_enemyCornbagQueue.front().get();
        m_enemyCornbagQueue.pop_front();
    } else {
        bag = m_playerCornbagQueue.front().get();
        m_playerCornbagQueue.pop_front();
    }
    m_actualCornbag = bag;
    StartCoroutine(ActivateCornBagCR(delay, playerThrowed, bag));
}

eng::Routine ClassicLevel::ActivateCornBagCR(float timeToWaitBeforeStart, bool playerThrowed,
                                             Cornbag* actualCornbag) {
    // The wait can outlast the bag, for instance when a retry replaces the set, so the coroutine
    // keeps an ObjectPtr and tests it after resuming. A raw pointer could dangle.
    eng::ObjectPtr<Cornbag> bag = actualCornbag;
    co_await eng::WaitForSeconds(timeToWaitBeforeStart);
    // Input returns before the bag is tested, so the player gets control back even when the bag is
    // gone.
    if (!playerThrowed) GameManager::Instance()->canInput = true;
    if (!bag) co_return;
    bag->gameObject().SetActive(true);
    if (bagCamera) bagCamera->SetTarget(bag.get());

    // The side now due to throw: 1 after the player's throw, 0 after the opponent's. The other
    // side loses its focus, with -1 in place of a bag id.
    const int p = playerThrowed ? 1 : 0;
    if (SetHUDFocusAction.HasListeners()) SetHUDFocusAction.Raise(p, true, 0.0f);
    if (SetBagFocusAction.HasListeners()) SetBagFocusAction.Raise(p, bag->idCornbag);
    if (SetHUDFocusAction.HasListeners()) SetHUDFocusAction.Raise(1 - p, false, 0.0f);
    if (SetBagFocusAction.HasListeners()) SetBagFocusAction.Raise(1 - p, -1);

    if (dynamic_cast<EnemyCornbagScript*>(bag.get())) {
        const eng::Vector2 range = game().botThrowDelayRnd();
        StartCoroutine(EnemyPlayCR(eng::Random::Range(range.x, range.y), bag.get()));
    }
}

// Waits out the opponent's thinking time, then tests the bag again as it may have gone meanwhile.
// The throw class is drawn only after the wait, so it reflects the score at that moment.
eng::Routine ClassicLevel::EnemyPlayCR(float timeToWait, Cornbag* actualCornbag) {
    eng::ObjectPtr<Cornbag> bag = actualCornbag;
    co_await eng::WaitForSeconds(timeToWait);
    if (auto* enemy = dynamic_cast<EnemyCornbagScript*>(bag.get())) enemy->ThrowCornbag(RandThrowType());
}

// Until letWinCount levels are done, the throw depends on the score difference instead of the
// difficulty table.
ThrowType ClassicLevel::RandThrowType() const {
    if (datas().totalLevelDoneCount() < game().letWinCount) return GetThrowTypeToLetWin();
    const auto d = static_cast<size_t>(m_levelDifficulty);
    const std::vector<DifficultyDatas>& difficulties = game().DifficultyDatasArray;
    if (d >= difficulties.size()) return ThrowType::Bad;  // a configuration without the table
    return OpponentThrow::DrawClass(difficulties[d].throwChance, GameManager::Instance()->GetValueToRand(m_levelDifficulty));
}

// The difference is positive while the player leads. It uses the running totals, not the per-bag
// table.
ThrowType ClassicLevel::GetThrowTypeToLetWin() const {
    return OpponentThrow::ClassToLetWin(totalScore[0] - totalScore[1]);
}

void ClassicLevel::UpdateScore(int playerIndex, int bagIndex, int score, eng::Vector3 /*pos*/) {
    if (playerIndex < 0) return;
    while (static_cast<int>(totalScore.size()) <= playerIndex) totalScore.push_back(0);
    // The total adds while the table below overwrites. They agree because a bag's points come
    // once: a bag reported 0 and later 3 adds 3 here and ends as 3 there.
    totalScore[static_cast<size_t>(playerIndex)] += score;
    if (static_cast<size_t>(playerIndex) >= m_matchScores.size()) return;
    std::vector<int32_t>& bags = m_matchScores[static_cast<size_t>(playerIndex)];
    // A bag judged off the board may still come to rest on it: its latest score stands.
    if (bagIndex >= 0 && static_cast<size_t>(bagIndex) < bags.size()) bags[static_cast<size_t>(bagIndex)] = score;
}

// One zero per throw and side. The size also sets which bag ids UpdateScore records in the table.
void ClassicLevel::ResetMatchScores() { m_matchScores.fill(std::vector<int32_t>(static_cast<size_t>(game().throwCount()), 0)); }

MatchResult ClassicLevel::Result() const {
    // The braces fill the two score lists in the order MatchResult declares them, so that order
    // matters.
    MatchResult result{m_matchScores[0], m_matchScores[1]};
    result.playerTotal = std::accumulate(result.playerScores.begin(), result.playerScores.end(), 0);
    result.opponentTotal = std::accumulate(result.opponentScores.begin(), result.opponentScores.end(), 0);
    result.won = result.playerTotal >= result.opponentTotal;
    return result;
}

void ClassicLevel::OnLevelEndFadeInFinished() {
    OnMatchFinished.Raise();
    if (FXManager* fx = FXManager::Instance()) fx->FadeOut();
    // Set before the priority changes, so that the move to the players' camera takes this blend
    // time.
    if (m_camBrain) m_camBrain->defaultBlendTime = kEndBlendSeconds;
    SetPriority(m_vCamPlayers, kHoldPriority);
    HideHUDAction.Raise();
}

void ClassicLevel::OnLevelWon() {
    if (playerCharacter) playerCharacter->LaunchWinAnimation();
    if (opponentCharacter) opponentCharacter->LaunchLooseAnimation();
    GameDatas& d = datas();
    // The gain stops at kMaxPlayRank instead of wrapping round. Later opponents' ranks are drawn
    // from this rank, so they rise with it.
    d.setPlayerRank(Helpers::MathHelper::SaturatingAdd(d.playerRank(), static_cast<uint64_t>(game().classicRankGain),
                                                       SavedDatas::kMaxPlayRank));
}

void ClassicLevel::OnLevelFailed() {
    if (playerCharacter) playerCharacter->LaunchLooseAnimation();
    if (opponentCharacter) opponentCharacter->LaunchWinAnimation();
}

LevelDifficulty ClassicLevel::DifficultyForProgression(int32_t p, int32_t cohortHighestDifficulty,
                                                       int32_t cohortGameplayType) {
    // Rises by one every 5 levels and starts over every 25. With the highest-difficulty switch on,
    // each full lap adds one more, up to two. Level 57 gives 11 % 5 = 1, plus 2 laps, so 3; as 57
    // % 5 is 2, gameplay type 0 raises it to 4, VeryHard.
    const int32_t a = (p / 5) % 5;
    // With the switch off, the five steps give 0, 1, 2, 2, 3, so the result peaks at 4; with it
    // on, the peak is 4 + 2 + 1 = 7, God.
    int32_t d = cohortHighestDifficulty != 0 ? a + std::min(p / 25, 2) : (a > 2 ? a - 1 : a);
    if (cohortGameplayType == 0 && p % 5 == 2) ++d;
    return static_cast<LevelDifficulty>(d);
}

LevelDifficulty ClassicLevel::GetDifficulty() {
    return DifficultyForProgression(datas().levelProgression(), game().cohortHighestDifficulty,
                                    game().cohortGameplayType);
}

// A player rank of 1000 at VeryEasy draws between 400 and 600. The casts saturate because a large
// rank times its factor can exceed int32, and draws below 2 become 1, so a rank is at least 1.
int32_t ClassicLevel::GenerateOpponentRank() const {
    const auto d = static_cast<size_t>(m_levelDifficulty);
    const RankFactors f = d < std::size(kRankFactors) ? kRankFactors[d] : RankFactors{1.0f, 1.0f};
    const float r = static_cast<float>(datas().playerRank());
    const auto lo = Helpers::MathHelper::SaturatingCast<int32_t>(r * f.low);
    const auto hi = Helpers::MathHelper::SaturatingCast<int32_t>(r * f.high);
    const int32_t draw = eng::Random::Range(lo, hi);
    return draw < 2 ? 1 : draw;
}

// The count passed in is ignored in favour of the configured throw count. One effect is drawn per
// call for the whole set, so a retry may change it.
void ClassicLevel::InstantiateEnemyBags(int /*bagsCount*/) {
    GameManager* manager = GameManager::Instance();
    const UnlockableContentArray& effects = manager->GetUnlockableContentArray(UnlockableContentType::FX);
    const int32_t fxIndex = FirstMatchEver() ? 1 : eng::Random::Range(0, static_cast<int>(effects.size()));
    LevelBags::Refill(m_enemyCornbagTemplate, spawnCornbagTFM, game().throwCount(),
                      manager->GetUnlockableContent(UnlockableContentType::FX, fxIndex), m_enemyCornbagArray,
                      m_enemyCornbagQueue);
}

namespace {
// Replaces the character under parent by a fresh model of item, set up as the player's or not.
Character* PlaceCharacter(Character* previous, const UnlockableContentScriptable* item, eng::Transform* parent,
                          bool isPlayer) {
    // The old model goes even when no new one can be made; the callers store the returned null, so
    // they keep no pointer to it.
    if (previous) eng::Destroy(&previous->gameObject());
    if (!item || !parent) return nullptr;
    eng::GameObject* go = eng::Instantiate(item->contentToLoad, parent);
    auto* character = go->GetComponent<Character>();
    if (character) character->Init(isPlayer);
    // Clears any offset saved in the model, so that the character stands exactly at its parent.
    go->transform().setLocalPosition(eng::Vector3::zero());
    go->transform().setLocalRotation(eng::Quaternion::identity());
    return character;
}
}  // namespace

void ClassicLevel::InstantiatePlayerCharacter() {
    playerCharacter = PlaceCharacter(
        playerCharacter.get(), GameManager::Instance()->GetCurrentUnlockableContent(UnlockableContentType::CHARACTER),
        m_playerCharacterParent, true);
}

// The opponent is built already but stays hidden until OnEnemyFound shows it.
void ClassicLevel::InstantiateOpponentCharacter() {
    opponentCharacter = PlaceCharacter(opponentCharacter.get(), opponentCharacterDatas, m_opponentCharacterParent, false);
    if (opponentCharacter) opponentCharacter->gameObject().SetActive(false);
}

void ClassicLevel::OnEnemyFound() {
    if (m_enemyPS) m_enemyPS->Stop();
    if (opponentCharacter) opponentCharacter->gameObject().SetActive(true);
}

// The index is not needed because the equipped item is looked up afresh. A new bag only needs Init
// on the present character, while a new character is rebuilt and gets its bag through its own
// Init.
void ClassicLevel::OnEquipUnlockableContent(UnlockableContentType type, int32_t /*itemIndex*/) {
    if (type == UnlockableContentType::BAG) {
        if (playerCharacter) playerCharacter->Init(true);
    } else if (type == UnlockableContentType::CHARACTER) {
        InstantiatePlayerCharacter();
    }
}

}  // namespace Zolvar
