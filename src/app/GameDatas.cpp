/*
 * Keeps the progress record and the settings record in memory, with one dirty flag covering both.
 * LoadDatas fills them, the setters change a field and raise the flag, and SaveDatas writes both
 * and lowers the flag only if both writes succeeded; SaveLost raises it again when a write fails
 * later. A change to an audio setting also goes straight to the mixer. Gift availability, win
 * rate, world rank and current missions are worked out from the records on each call, so LoadDatas
 * has to come first.
 */
#include "app/GameDatas.h"

#include <algorithm>
#include <cmath>

#include "app/ApplicationManager.h"
#include "app/GameConfig.h"
#include "app/MathHelper.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/PreferenceStore.h"

namespace Zolvar {

namespace {
constexpr int64_t kSecondsPerDay = 86400;

// Whole days from stored to now, truncated toward zero; a stored 0 is long ago.
int64_t DaysSince(uint32_t stored) {
    // The division drops the part-day: 172799 seconds ago gives 1, 172800 gives 2. A stored time
    // in the future gives 0 or less, so no gift opens.
    return -ApplicationManager::SecondsUntil(stored) / kSecondsPerDay;
}

float VolumeToDecibels(float volume) { return volume * 80.0f - 80.0f; }

// Returns 0 both for an empty list and for one whose flags are all set, so callers cannot tell
// these from a first mission still open.
int FirstUnclaimed(const std::vector<bool>& flags) {
    auto it = std::find(flags.begin(), flags.end(), false);
    return it == flags.end() ? 0 : static_cast<int>(it - flags.begin());
}
}  // namespace

void GameDatas::LoadDatas() {
    m_playerPrefDatas = PlayerPrefDatas::LoadDatas();
    ApplyAudioSettings();  // a player who turned the music off does not hear it at the next start
    SavedDatas::LoadCloudDatas([this](std::optional<SavedDatas> cloud) {
        // A cloud record takes the place of the local one and is written over the progress file at
        // once; the local file is read only when the cloud gives nothing.
        if (cloud) {
            m_savedDatas = std::move(*cloud);
            SavedDatas::SaveDatas(m_savedDatas);
        } else {
            m_savedDatas = SavedDatas::LoadDatas(m_config.game, m_limits);
        }
    });
    onLoadComplete.Raise();
}

bool GameDatas::SaveDatas() {
    if (!dirty) return true;
    // Both results are taken before they are combined, so a failed progress write does not keep
    // the settings from being written. The cloud copy has no say in the flag.
    const bool saved = SavedDatas::SaveDatas(m_savedDatas);
    SavedDatas::SaveCloudDatas(m_savedDatas);
    const bool settingsSaved = m_playerPrefDatas.SaveDatas();
    // A write that failed (a full disk) is tried again by the next save rather than forgotten.
    dirty = !(saved && settingsSaved);
    return !dirty;
}

// With dirty already set, the next save writes the data anyway, so nothing is reported. For the
// same reason a second call right after a true one returns false.
bool GameDatas::SaveLost() {
    if (dirty || !(SavedDatas::SaveFailed() || eng::PlayerPrefs::SaveFailed())) return false;
    dirty = true;
    return true;
}

void GameDatas::LoadSettings() {
    // The setters raise dirty even when they store the value already held, so the flag is kept
    // here and put back at the end.
    const bool changed = dirty;
    setIsSoundActive(m_playerPrefDatas.soundActive);
    setMusicVolume(m_playerPrefDatas.musicVolume);
    setSfxVolume(m_playerPrefDatas.sfxVolume);
    dirty = changed;
}

GameDatas::DateTime GameDatas::lastDailyGiftDate() const {
    return ApplicationManager::ConvertTimeStampToDateTime(m_savedDatas.lastDailyGiftDate);
}
GameDatas::DateTime GameDatas::lastDailyVipGiftDate() const {
    return ApplicationManager::ConvertTimeStampToDateTime(m_savedDatas.lastDailyVIPGiftDate);
}
GameDatas::DateTime GameDatas::lastWeeklyVipGiftDate() const {
    return ApplicationManager::ConvertTimeStampToDateTime(m_savedDatas.lastWeeklyVIPGiftDate);
}
void GameDatas::UpdateLastDailyGiftDate() {
    m_savedDatas.lastDailyGiftDate = ApplicationManager::TimeStampOf(ApplicationManager::utcTime());
    dirty = true;
}
void GameDatas::UpdateLastDailyVipGiftDate() {
    m_savedDatas.lastDailyVIPGiftDate = ApplicationManager::TimeStampOf(ApplicationManager::utcTime());
    dirty = true;
}
void GameDatas::UpdateLastWeeklyVipGiftDate() {
    m_savedDatas.lastWeeklyVIPGiftDate = ApplicationManager::TimeStampOf(ApplicationManager::utcTime());
    dirty = true;
}

void GameDatas::setIsSoundActive(bool value) {
    m_playerPrefDatas.soundActive = value;
    dirty = true;
    ApplyAudioSettings();
}
void GameDatas::setMusicVolume(float value) {
    m_playerPrefDatas.musicVolume = value;
    dirty = true;
    ApplyAudioSettings();
}
void GameDatas::setSfxVolume(float value) {
    m_playerPrefDatas.sfxVolume = value;
    dirty = true;
    ApplyAudioSettings();
}
void GameDatas::ApplyAudioSettings() const {
    eng::AudioMixer& mixer = eng::AudioMixer::Instance();
    // Muting touches Master alone; Music and Sfx keep their levels, so they come back unchanged
    // when the sound is turned on.
    mixer.SetFloat("Master", isSoundActive() ? 0.0f : -80.0f);
    mixer.SetFloat("Music", VolumeToDecibels(musicVolume()));
    mixer.SetFloat("Sfx", VolumeToDecibels(sfxVolume()));
}
void GameDatas::setIsVibrationActive(bool value) {
    m_playerPrefDatas.vibrationActive = value;
    dirty = true;
}
void GameDatas::setEnableOENotifications(bool value) {
    m_playerPrefDatas.enableOENotifications = value;
    dirty = true;
}
void GameDatas::setFirstTimeOEPopup(bool value) {
    m_playerPrefDatas.firstTimeOEPopup = value;
    dirty = true;
}

// Days are full spans of 86400 seconds since the stored time, not calendar dates: a gift taken at
// 20:00 opens again at 20:00 the next day.
bool GameDatas::hasDailyGiftAvailable() const { return DaysSince(m_savedDatas.lastDailyGiftDate) >= 1; }
bool GameDatas::hasDailyVipGiftAvailable() const { return DaysSince(m_savedDatas.lastDailyVIPGiftDate) >= 1; }
bool GameDatas::hasWeeklyVipGiftAvailable(bool weeklyVipContentRemaining) const {
    return DaysSince(m_savedDatas.lastWeeklyVIPGiftDate) >= 7 && weeklyVipContentRemaining;
}

// With 3 bags, 1 board, 2 characters and 1 effect, the sum 7 less the 4 types gives 3. The
// subtraction is signed, so empty lists give a negative count instead of wrapping.
int GameDatas::contentUnlockedCount() const {
    size_t owned = 0;
    for (UnlockableContentType type : kAllContentTypes) owned += m_savedDatas.unlockedItems(type).size();
    // The first item of every type is owned from the start.
    return static_cast<int>(owned) - static_cast<int>(kItemTypeCount);
}

// 1 win and 7 losses make 12.5, rounded to 12; 3 wins and 5 losses make 37.5, rounded to 38. With
// no match played the divisor becomes 1, which avoids 0 / 0.
float GameDatas::WinRate() const {
    const uint64_t played = Helpers::MathHelper::SaturatingAdd(m_savedDatas.gameWonCount, m_savedDatas.gameLostCount);
    const float rate = static_cast<float>(m_savedDatas.gameWonCount) / static_cast<float>(played == 0 ? 1 : played) * 100.0f;
    return std::nearbyint(rate);  // the default rounding mode sends halves to the even neighbour
}

// Adds up what is left to do, weighted by kind, and raises the sum to the fourth power. With v =
// 1, 10 items, 2 federations and 1 nation left and 95 levels done, s is 10 + 16 + 16 + 20 = 62 and
// the rank is 14776336.
uint64_t GameDatas::playerWorldRank(const ContentLimits& t) const {
    const SavedDatas& d = m_savedDatas;
    const float v = m_config.game.baseWorldRankIncrementValue;
    auto remaining = [](int tableLength, size_t owned) {
        return static_cast<float>(tableLength - static_cast<int64_t>(owned));
    };
    float s = 0;
    for (UnlockableContentType type : kAllContentTypes) s = s + v * remaining(t.items(type), d.unlockedItems(type).size());
    s = s + (v * remaining(t.federations, d.federationDefeated.size())) * 8.0f;
    s = s + (v * remaining(t.nations, d.nationsDefeated.size())) * 16.0f;
    s = (v * static_cast<float>(std::max(0, 100 - d.totalLevelDoneCount))) * 4.0f + s;
    // Owning more than the tables hold can make the sum negative, and the even power would turn
    // that into a large positive rank.
    if (s <= 0) return 1;
    const float rank = s * (s * (s * s));
    // Past the integer range (only with absurd tables) the rank stays at its largest value.
    if (rank >= 18446744073709551616.0f) return UINT64_MAX;
    return static_cast<uint64_t>(rank);
}

int GameDatas::gameWonCurrentMissionIndex() const { return FirstUnclaimed(m_savedDatas.gameWonMissionClearArray); }
int GameDatas::throwCountCurrentMissionIndex() const { return FirstUnclaimed(m_savedDatas.throwCountMissionClearArray); }
int GameDatas::cornholeCountCurrentMissionIndex() const {
    return FirstUnclaimed(m_savedDatas.cornholeCountMissionClearArray);
}
int GameDatas::totalScoreCurrentMissionIndex() const { return FirstUnclaimed(m_savedDatas.totalScoreMissionClearArray); }
int GameDatas::tournamentDoneCountCurrentMissionIndex() const {
    return FirstUnclaimed(m_savedDatas.tournamentDoneCountMissionClearArray);
}
int GameDatas::contentUnlockedCountCurrentMissionIndex() const {
    return FirstUnclaimed(m_savedDatas.contentUnlockedCountMissionClearArray);
}

}  // namespace Zolvar
