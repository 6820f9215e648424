/*
 * Picks and loads levels, books their results into the saved counters and analytics, and manages
 * which items the player owns and wears. Loading runs through a coroutine that drops the old
 * level, waits a frame and instantiates the next; a start request made in between is kept as a
 * flag. An item is saved as its index in the table of its type, so reordering a table changes what
 * existing saves own. The shop draw counts and picks with one shared test, which keeps the two in
 * step.
 */
#include "gameplay/GameManager.h"

#include <algorithm>
#include <string>

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "app/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Haptics.h"
#include "gameplay/ClassicLevel.h"
#include "gameplay/FXManager.h"
#include "gameplay/OpponentThrow.h"
#include "services/PublisherServices.h"

namespace Zolvar {

namespace {
// Attribution milestones of completed levels, by the count of levels done before the win.
const char* LevelMilestoneEvent(int32_t levelsDone) {
    switch (levelsDone) {
        case 2: return "levels_won_3";
        case 4: return "levels_won_5";
        case 6: return "levels_won_7";
        case 9:
        case 14: return "levels_won_10";
        case 49: return "levels_won_50";
        case 99: return "levels_won_100";
        case 199: return "levels_won_200";
        case 299: return "levels_won_300";
        case 399: return "levels_won_400";
        case 499: return "levels_won_500";
        default: return nullptr;
    }
}
}  // namespace

GameConfig& GameManager::config() { return ApplicationManager::config(); }
GameDatas& GameManager::datas() { return ApplicationManager::datas(); }
const GameAssets& GameManager::assets() { return ApplicationManager::assets(); }

void GameManager::Awake() {
    // A duplicate that fails to claim the singleton stops here, before it subscribes, so VIP
    // content is not handled twice.
    if (!ClaimInstance()) return;
    m_valueToRandByDifficulty.fill(0);
    nbLevel = 1;
    // Subscribing comes before the check below, so a moment that falls on either side of this call
    // is handled; if both paths run, UnlockContent refuses items already owned.
    m_vipContentDue = ApplicationManager::onVIPContentDue.Add([this] { UnlockVIPContent(); });
    // The start-up gives the VIP content while only the first scene exists; a level manager made
    // after that moment gives it on arrival.
    if (ApplicationManager::vipContentDue()) UnlockVIPContent();
}

void GameManager::AddEquipSource(eng::Event<UnlockableContentType, int32_t>& source) {
    m_equipSources.push_back(
        source.Add([this](UnlockableContentType type, int32_t index) { SetCurrentUnlockableContent(type, index); }));
}

// ---------------------------------------------------------------- levels

int32_t GameManager::LoadNextLevel() {
    const int32_t n = static_cast<int32_t>(assets().levels(config()).size());
    const int32_t p = datas().levelProgression();
    // Past the last level the list repeats by the post-game count: with 20 levels, progress 20 and
    // a count of 23, 23 % 20 gives index 3. The n > 0 test avoids a division by zero; the 0 it
    // yields goes to LoadLevel, which logs the empty list and loads nothing.
    const int32_t index = p < n ? p : n > 0 ? datas().postGameLevelDoneCount() % n : 0;
    LoadLevel(index);
    return index;
}

void GameManager::LoadLevel(int32_t levelIndex) {
    const std::vector<eng::Prefab>& levels = assets().levels(config());
    if (levels.empty()) {
        eng::Log::Error("GameManager - no level to load");
        return;
    }
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levels.size()) {
        eng::Log::Warning("GameManager - level " + std::to_string(levelIndex) + " is not in the list of " +
                          std::to_string(levels.size()) + "; loading the first");
        levelIndex = 0;
    }
    m_currentLevelIndex = levelIndex;
    StartCoroutine(LoadLevelCR(levels[static_cast<size_t>(levelIndex)]));
}

void GameManager::LoadLevel(const eng::Prefab& level, bool /*isInternational*/) {
    m_currentLevelIndex = -1;
    StartCoroutine(LoadLevelCR(level));
}

// The template is taken by value: the coroutine resumes after its caller has returned, when a
// reference could already be dangling.
eng::Routine GameManager::LoadLevelCR(eng::Prefab level) {
    RemoveCurrentLevel();
    co_await eng::NextFrame();
    eng::GameObject* root = eng::Instantiate(level);
    // Stays null when nothing was instantiated or the root has no Level component; a pending start
    // request then waits for the next load that succeeds.
    m_currentLevel = root ? root->GetComponent<Level>() : nullptr;
    if (m_startOnLoad && m_currentLevel) {
        m_startOnLoad = false;
        m_currentLevel->StartGame();
    }
}

void GameManager::StartLoadedLevel() {
    if (m_currentLevel)
        m_currentLevel->StartGame();
    else
        m_startOnLoad = true;
}

int32_t GameManager::ReloadCurrentLevel() {
    if (m_currentLevel) m_currentLevel->Retry();
    return m_currentLevelIndex;
}

// The pointer is reset along with the destroy request, so CurrentLevel gives null from here on and
// a second call does nothing.
void GameManager::RemoveCurrentLevel() {
    if (m_currentLevel) eng::Destroy(&m_currentLevel->gameObject());
    m_currentLevel.reset();
}

void GameManager::BookProgressionMilestones(int32_t levelsDone) {
    PublisherServices& services = PublisherServices::Get();
    if (const char* milestone = LevelMilestoneEvent(levelsDone)) services.TrackEvent(milestone);
    // The count is taken before the win, so the review is asked for at the fourth and the tenth
    // win. An unwired appReview is empty, and calling an empty std::function throws, hence the
    // test.
    if ((levelsDone == 3 || levelsDone == 9) && appReview) appReview();
}

void GameManager::LevelWon() {
    PublisherServices& services = PublisherServices::Get();
    GameDatas& d = datas();
    // Read once, before anything is booked: the event label, the milestones and the increment at
    // the end all work from the count before this win.
    const int32_t t = d.totalLevelDoneCount();
    if (services.isFirstConnectionDay()) {
        if (t == 5)
            services.TrackEvent("levels_played_5");
        else if (t == 10)
            services.TrackEvent("levels_played_10");
    }
    Level* level = m_currentLevel.get();
    // The cast gives null for a missing level as well as for another kind of level; the tournament
    // event then reports -1 as the nation.
    const auto* classic = dynamic_cast<ClassicLevel*>(level);
    if (level && level->levelType() == Level::LevelType::TournamentLevel) {
        services.DesignEvent("TournamentWon",
                             static_cast<float>(classic ? classic->opponentFederationNationIndex : -1));
    } else {
        services.ProgressionEvent(ProgressionStatus::Complete, std::to_string(t), -1);
        BookProgressionMilestones(t);
        using Helpers::MathHelper;
        // Winning the level the progress points at advances it: index 12 with progress 12 moves to
        // 13. A win at another index, such as a repeat after the end of the list, adds to the
        // post-game count instead, which LoadNextLevel uses to pick the following level.
        if (d.levelProgression() == m_currentLevelIndex) {
            d.setLevelProgression(MathHelper::SaturatingAdd(d.levelProgression(), 1));
            d.setPostGameLevelDoneCount(0);
        } else {
            d.setPostGameLevelDoneCount(MathHelper::SaturatingAdd(d.postGameLevelDoneCount(), 1));
        }
        d.setTotalLevelDoneCount(MathHelper::SaturatingAdd(t, 1));
    }
    // Called after the counters are booked, so the level reads progress that already includes this
    // win.
    if (level) level->OnLevelWon();
    eng::Haptics::Play(eng::HapticType::Success);
    if (FXManager* fx = FXManager::Instance()) fx->PlayWinParticles();
}

void GameManager::LevelFailed() {
    PublisherServices& services = PublisherServices::Get();
    Level* level = m_currentLevel.get();
    if (level && level->levelType() == Level::LevelType::TournamentLevel) {
        const auto* classic = dynamic_cast<ClassicLevel*>(level);
        services.DesignEvent("TournamentLost",
                             static_cast<float>(classic ? classic->opponentFederationNationIndex : -1));
    } else {
        // A failure leaves the total count unchanged, so failed attempts and the win that follows
        // them are reported under the same number.
        services.ProgressionEvent(ProgressionStatus::Fail, std::to_string(datas().totalLevelDoneCount()), -1);
    }
    if (level) level->OnLevelFailed();
    eng::Haptics::Play(eng::HapticType::Failure);
}

int32_t GameManager::GetValueToRand(LevelDifficulty levelDifficulty) {
    const auto d = static_cast<size_t>(levelDifficulty);
    const std::vector<DifficultyDatas>& difficulties = config().game.DifficultyDatasArray;
    // A value outside the enum, even a negative one, turns into a large size_t and ends here with
    // 0, as does a difficulty without a row in the config.
    if (d >= m_valueToRandByDifficulty.size() || d >= difficulties.size()) return 0;
    // Zero doubles as the mark of an empty slot, so a row whose weights add up to 0 is summed
    // again at each call; once a slot is filled, later changes to the weights are not seen.
    if (m_valueToRandByDifficulty[d] == 0)
        m_valueToRandByDifficulty[d] = OpponentThrow::WeightSum(difficulties[d].throwChance);
    return m_valueToRandByDifficulty[d];
}

// ---------------------------------------------------------------- items

const UnlockableContentArray& GameManager::GetUnlockableContentArray(UnlockableContentType type) const {
    return assets().Table(type);
}

const UnlockableContentScriptable* GameManager::GetUnlockableContent(UnlockableContentType type, int32_t index) const {
    const UnlockableContentArray& table = GetUnlockableContentArray(type);
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : nullptr;
}

const UnlockableContentScriptable* GameManager::GetCurrentUnlockableContent(UnlockableContentType type) const {
    const GameDatas& d = datas();
    int32_t index = static_cast<size_t>(type) < kItemTypeCount ? d.selectedItem(type) : 0;
    // A saved index the table no longer has (an edited save, a shorter table) wears the first item.
    if (index < 0 || index >= static_cast<int32_t>(GetUnlockableContentArray(type).size())) index = 0;
    return GetUnlockableContent(type, index);
}

std::vector<int32_t>& GameManager::GetUnlockableContentSaveArray(UnlockableContentType type) const {
    // Hands out the saved list itself; whoever changes it must also set the dirty flag, as
    // UnlockContent and UnlockAllContent do.
    return datas().unlockedItems(type);
}

int32_t GameManager::GetContentIndex(const UnlockableContentScriptable* content) const {
    if (!content) return -1;
    const UnlockableContentArray& table = GetUnlockableContentArray(content->contentType);
    // Items are matched by address, so the pointer must come from the table itself; a copy with
    // equal fields gives -1.
    auto it = std::find(table.begin(), table.end(), content);
    return it == table.end() ? -1 : static_cast<int32_t>(it - table.begin());
}

bool GameManager::IsContentUnlocked(const UnlockableContentScriptable* content) const {
    if (!content) return false;
    const std::vector<int32_t>& owned = GetUnlockableContentSaveArray(content->contentType);
    return std::find(owned.begin(), owned.end(), GetContentIndex(content)) != owned.end();
}

bool GameManager::IsContentUnlocked(UnlockableContentType type, int32_t index, ClaimType claimType) const {
    // Items claimed this way count as available without being in the saved list. Callers that want
    // the list consulted pass ClaimType::Shop.
    if (claimType == ClaimType::RV) return true;
    const std::vector<int32_t>& owned = GetUnlockableContentSaveArray(type);
    return std::find(owned.begin(), owned.end(), index) != owned.end();
}

bool GameManager::UnlockContent(UnlockableContentType type, int32_t index) {
    const int32_t count = static_cast<int32_t>(GetUnlockableContentArray(type).size());
    if (index < 0 || index >= count) return false;
    std::vector<int32_t>& owned = GetUnlockableContentSaveArray(type);
    // Refusing an owned index keeps the list free of duplicates and lets true mean that the item
    // is new.
    if (std::find(owned.begin(), owned.end(), index) != owned.end()) return false;
    owned.push_back(index);
    datas().dirty = true;
    if (type == UnlockableContentType::CHARACTER) PublisherServices::Get().TrackEvent("character_unlocked");
    return true;
}

bool GameManager::UnlockContent(const UnlockableContentScriptable* content) {
    return content && UnlockContent(content->contentType, GetContentIndex(content));
}

void GameManager::UnlockVIPContent() {
    bool given = false;
    // The unlock stands before given in the expression: the other way round, the short circuit
    // would skip each item after the first new one.
    for (const UnlockableContentScriptable* item : assets().vipUnlockableContentScriptableArray)
        given = UnlockContent(item) || given;
    if (given) ApplicationManager::singleton()->SaveGameDatas();
}

void GameManager::UnlockAllContent() {
    eng::Log::Info("unlock all content !!!");
    for (UnlockableContentType type : kAllContentTypes) {
        std::vector<int32_t>& owned = GetUnlockableContentSaveArray(type);
        owned.clear();
        for (int32_t i = 0; i < static_cast<int32_t>(GetUnlockableContentArray(type).size()); ++i) owned.push_back(i);
    }
    datas().dirty = true;
}

void GameManager::SetCurrentUnlockableContent(UnlockableContentType type, int32_t index) {
    // Stored before the event is raised, so listeners that ask for the current item get the new
    // one.
    datas().setSelectedItem(type, index);
    EquipUnlockableContentAction.Raise(type, index);
}

bool GameManager::IsDrawable(UnlockableContentType type, int32_t index) const {
    const UnlockableContentScriptable* item = GetUnlockableContent(type, index);
    return item && item->claimType == ClaimType::Shop && !IsContentUnlocked(type, index, ClaimType::Shop);
}

int32_t GameManager::RandomUnlockableContentRemainingCount(UnlockableContentType type) const {
    int32_t count = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(GetUnlockableContentArray(type).size()); ++i)
        if (IsDrawable(type, i)) ++count;
    return count;
}

bool GameManager::HasRandomUnlockableContentRemaining() const {
    return std::any_of(std::begin(kAllContentTypes), std::end(kAllContentTypes),
                       [this](UnlockableContentType type) { return RandomUnlockableContentRemainingCount(type) > 0; });
}

std::pair<const UnlockableContentScriptable*, int32_t> GameManager::SelectRandomUnlockableContent(
    UnlockableContentType type, int32_t randomUnlockableContentRemainingCount) const {
    int32_t c = randomUnlockableContentRemainingCount;
    if (c == 0) c = RandomUnlockableContentRemainingCount(type);
    if (c <= 0) return {nullptr, -1};  // nothing left to draw
    int32_t r = eng::Random::Range(0, c);
    // The (r + 1)-th drawable item in table order: skip every item before it that cannot be drawn.
    const int32_t count = static_cast<int32_t>(GetUnlockableContentArray(type).size());
    // Worked example: items 1, 3 and 4 of 5 can be drawn and r is 1. Item 0 raises r to 2, item 1
    // passes, item 2 raises r to 3, item 3 passes and the loop ends with 3, the second drawable
    // item.
    for (int32_t i = 0; i <= r && i < count; ++i)
        if (!IsDrawable(type, i)) ++r;
    // A count larger than what is left (a caller's stale count) walks off the table: nothing drawn.
    if (r >= count) return {nullptr, -1};
    return {GetUnlockableContent(type, r), r};
}

std::pair<const UnlockableContentScriptable*, int32_t> GameManager::SelectRandomUnlockableContent() const {
    std::vector<UnlockableContentType> types;
    for (UnlockableContentType type : kAllContentTypes)
        if (RandomUnlockableContentRemainingCount(type) > 0) types.push_back(type);
    if (types.empty()) return {nullptr, -1};  // everything drawable is owned
    // The type is drawn first and the item second, so the odds are even between types, not between
    // items: with just one character and nine bags left, the character comes up half the time and
    // each bag once in eighteen.
    const UnlockableContentType type = types[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(types.size())))];
    return SelectRandomUnlockableContent(type, 0);
}

const UnlockableContentScriptable* GameManager::UnlockRandomUnlockableContent(
    UnlockableContentType type, int32_t randomUnlockableContentRemainingCount) {
    auto [item, index] = SelectRandomUnlockableContent(type, randomUnlockableContentRemainingCount);
    if (item) UnlockContent(type, index);
    return item;
}

bool GameManager::HasWeeklyVipUnlockableContentRemaining() const {
    const UnlockableContentArray& weekly = assets().onWeeklyVIPUnlockableContentScriptableArray;
    return std::any_of(weekly.begin(), weekly.end(),
                       [this](const UnlockableContentScriptable* item) { return !IsContentUnlocked(item); });
}

const UnlockableContentScriptable* GameManager::NextVipUnlockableContent() const {
    const UnlockableContentArray& weekly = assets().onWeeklyVIPUnlockableContentScriptableArray;
    for (const UnlockableContentScriptable* item : weekly)
        if (!IsContentUnlocked(item)) return item;
    // With everything owned the first weekly item is returned again; null is left for an empty
    // list.
    return weekly.empty() ? nullptr : weekly.front();
}

const UnlockableContentScriptable* GameManager::NextUnlockableContent(UnlockableContentType type) const {
    const UnlockableContentArray& table = GetUnlockableContentArray(type);
    for (int32_t i = 0; i < static_cast<int32_t>(table.size()); ++i)
        if (!IsContentUnlocked(type, i, ClaimType::Shop)) return table[static_cast<size_t>(i)];
    return table.empty() ? nullptr : table.front();
}

}  // namespace Zolvar
