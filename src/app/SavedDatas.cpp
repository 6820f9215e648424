/*
 * Turns the progress record into the bytes of the save file and back, and repairs what was read.
 * Saving goes from record to JSON to envelope to file; loading takes the same steps backwards and
 * ends in UpdateSaveDatas, which brings values within the content tables. A bad field costs only
 * that field, while a bad envelope or JSON text costs the whole record. LoadDatas has to complete
 * before SaveDatas writes anything, which the shared flag m_dataLoaded enforces.
 */
#include "app/SavedDatas.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <type_traits>
#include <nlohmann/json.hpp>

#include "app/ContentFile.h"
#include "app/GameConfig.h"
#include "app/SaveEnvelope.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Utf8.h"

namespace Zolvar {

std::string SavedDatas::ToJson() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so the order of the visits becomes the order of the keys
    // in the file.
    VisitFields(*this, [&](const char* key, const auto& field) { doc[key] = field; });
    // With the replace handler, invalid UTF-8 in a string such as playerName is written as the
    // replacement character; the default handler would throw and the save would be lost.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {
// One saved field; a bad value leaves the field as it was and says why.
template <class T>
void ReadField(const ContentNode& node, T& field, std::vector<std::string>& defaulted) {
    try {
        node.Get(field);
    } catch (const ContentError& e) {
        defaulted.push_back(e.what());
    }
}

// A list keeps its good entries: a bad index is dropped, a bad flag reads false so that the flags
// after it keep their places.
template <class T>
void ReadField(const ContentNode& node, std::vector<T>& field, std::vector<std::string>& defaulted) {
    if (!node.json().is_array()) {
        defaulted.push_back(ContentError(node.file() + ": field \"" + node.field() + "\" expected an array").what());
        return;
    }
    // Cleared only after the array test, so a value of another type leaves the list as it was.
    field.clear();
    for (size_t i = 0; i < node.json().size(); ++i) {
        T value{};
        try {
            node.Element(i).Get(value);
        } catch (const ContentError& e) {
            defaulted.push_back(e.what());
            // With a bad middle entry, the flags [true, "x", true] become true, false, true, while
            // the indices [4, "x", 7] become 4, 7.
            if constexpr (!std::is_same_v<T, bool>) continue;
        }
        field.push_back(value);
    }
}
}  // namespace

std::vector<std::string> SavedDatas::FromJson(std::string_view text, const std::string& source) {
    ContentFile file = ContentFile::FromText(source, text);
    ContentNode root = file.root();
    // A bare number or an array is valid JSON too, but has no fields to read; it is refused before
    // any field changes.
    if (!root.json().is_object()) root.Fail("an object");
    std::vector<std::string> defaulted;
    VisitFields(*this, [&](const char* key, auto& field) {
        if (root.json().contains(key)) ReadField(root.Child(key), field, defaulted);
    });
    return defaulted;
}

std::string SavedDatas::ToFileBytes() const { return SaveEnvelope::Wrap(ToJson()); }

SavedDatas SavedDatas::FromFileBytes(std::string_view bytes, const std::string& source,
                                     std::vector<std::string>* defaulted) {
    std::string error;
    auto text = SaveEnvelope::Unwrap(bytes, error);
    if (!text) throw ContentError(source + ": " + error);
    SavedDatas data;
    std::vector<std::string> lines = data.FromJson(*text, source);
    // The caller's list is replaced, not extended; without one the lines are dropped and the bad
    // fields go unreported.
    if (defaulted) *defaulted = std::move(lines);
    return data;
}

std::string SavedDatas::path() { return eng::DataFolder::PathOf(FILENAME); }

SavedDatas SavedDatas::LoadDatas(const GameSettings& goals, const ContentLimits& limits) {
    SavedDatas data;
    const std::string file = path();
    const std::string aside = file + ".corrupt";
    eng::DataFolder::RemoveLeftTemporaries(file);
    std::string why;
    eng::ReadFault fault = eng::ReadFault::None;
    const auto bytes = eng::DataFolder::ReadFile(file, kMaxFileBytes, false, why, &fault);
    // A missing file is simply a new player: nothing is logged or moved aside.
    if (fault != eng::ReadFault::Missing) {
        try {
            // Thrown here so that an unreadable file takes the same way out as a damaged envelope:
            // the catch below.
            if (!bytes) throw ContentError(std::string(FILENAME) + ": " + why);
            std::vector<std::string> defaulted;
            data = FromFileBytes(*bytes, FILENAME, &defaulted);
            if (!defaulted.empty()) {
                // The rest of the record is good; the file as it was stays beside it.
                std::error_code ec;
                // A copy and not a rename, because the file still holds good progress and stays in
                // place until the next save. An earlier .corrupt file is overwritten.
                std::filesystem::copy_file(file, aside, std::filesystem::copy_options::overwrite_existing, ec);
                for (const std::string& line : defaulted)
                    eng::Log::Warning(line + "; the field keeps its default" +
                                      (ec ? "" : ", the file is kept as product.sav.corrupt"));
            }
        } catch (const ContentError& e) {
            // A new player, but the old progress stays on disk for whoever wants to recover it.
            data = SavedDatas();
            std::error_code ec;
            // Moving the file away keeps the next save from replacing the old progress. A failure
            // lands in ec and changes only the warning, so the game starts either way.
            std::filesystem::rename(file, aside, ec);
            eng::Log::Warning(std::string(e.what()) + "; starting as a new player" +
                              (ec ? ", and the file could not be moved aside: " + ec.message()
                                  : ", the file is kept as product.sav.corrupt"));
        }
    }
    // Set after a failed read as well, so a new player can save. An exception other than
    // ContentError leaves before this line and saving stays blocked.
    m_dataLoaded = true;
    // Defaults pass through here too: this is what gives a new player item 0 of each type and
    // mission lists of the right length.
    data.UpdateSaveDatas(goals, limits);
    return data;
}

bool SavedDatas::SaveDatas(const SavedDatas& data) {
    if (!m_dataLoaded) return false;
    return eng::DataFolder::KeepFile(path(), data.ToFileBytes());
}

bool SavedDatas::SaveFailed() { return m_dataLoaded && eng::DataFolder::KeptFileFailed(path()); }

namespace {
// Gives lines such as: product.sav: field "selectedFederation" was 9, expected an index below 5 or
// -1; now -1.
void Repaired(const char* key, const std::string& was, const std::string& now, const std::string& expected) {
    eng::Log::Warning(std::string(SavedDatas::FILENAME) + ": field \"" + key + "\" was " + was + ", expected " +
                      expected + "; now " + now);
}

// An index into a table of count entries; none (-1) where the field allows "none".
void RepairIndex(const char* key, int32_t& value, int count, bool noneAllowed) {
    // With 5 entries, 4 stays and 5 is out; -1 stays only where none is allowed.
    if ((value >= 0 && value < count) || (noneAllowed && value == -1)) return;
    const int32_t now = noneAllowed ? -1 : 0;
    if (value == now) return;  // the first item of a table that is still empty
    Repaired(key, std::to_string(value), std::to_string(now),
             "an index below " + std::to_string(count) + (noneAllowed ? " or -1" : ""));
    value = now;
}

void RepairRange(const char* key, int32_t& value, int32_t low, int32_t high) {
    // std::clamp needs low <= high, so the limits passed in must not be negative.
    const int32_t now = std::clamp(value, low, high);
    if (now == value) return;
    Repaired(key, std::to_string(value), std::to_string(now), "from " + std::to_string(low) + " to " + std::to_string(high));
    value = now;
}

// Indices into a table of count entries, each once; with firstOwned the list always holds item 0.
void RepairIndexList(const char* key, std::vector<int32_t>& list, int count, bool firstOwned) {
    // Keeps the first occurrence of each valid index in its order. With 4 entries and firstOwned,
    // [2, 2, 9, 1] becomes [2, 1] and then [0, 2, 1].
    std::vector<int32_t> kept;
    for (int32_t index : list)
        if (index >= 0 && index < count && std::find(kept.begin(), kept.end(), index) == kept.end()) kept.push_back(index);
    // Item 0 is added without looking at count, so even an empty table leaves the list holding 0.
    if (firstOwned && std::find(kept.begin(), kept.end(), 0) == kept.end()) kept.insert(kept.begin(), 0);
    if (kept == list) return;
    // An empty list is how a new player's file starts: only its filling is news.
    if (!list.empty())
        Repaired(key, std::to_string(list.size()) + " entries", std::to_string(kept.size()),
                 std::string("indices below ") + std::to_string(count) + ", each once" + (firstOwned ? ", with 0" : ""));
    list = std::move(kept);
}

// One flag per goal: padded with false, or cut where the goals end.
void RepairFlags(const char* key, std::vector<bool>& flags, size_t goals) {
    // Only a cut is logged; padding is silent, as it happens for each new player. With 3 goals,
    // [true] becomes true, false, false, and of 5 flags the first 3 remain.
    if (flags.size() > goals)
        Repaired(key, std::to_string(flags.size()) + " flags", std::to_string(goals), "one flag per goal");
    flags.resize(goals, false);
}
}  // namespace

// ZOLVAR_ITEM_TYPES applies the macro to each item type, giving one case per type. The three
// functions below each define it anew to pick another member, so a type added to that list reaches
// them all.
#define ZOLVAR_ITEM_CASE(type, Name, Names, names, ...) \
    case UnlockableContentType::type: return names;
int& ContentLimits::items(UnlockableContentType type) {
    switch (type) {
        ZOLVAR_ITEM_TYPES(ZOLVAR_ITEM_CASE)
        default: return bags;
    }
}
#undef ZOLVAR_ITEM_CASE
// The ## pastes the name onto the prefix: Bag gives selectedBag. A reference is returned so that
// callers, the repair among them, can write to the field.
#define ZOLVAR_ITEM_CASE(type, Name, ...) \
    case UnlockableContentType::type: return selected##Name;
int32_t& SavedDatas::selectedItem(UnlockableContentType type) {
    switch (type) {
        ZOLVAR_ITEM_TYPES(ZOLVAR_ITEM_CASE)
        default: return selectedBag;
    }
}
#undef ZOLVAR_ITEM_CASE
#define ZOLVAR_ITEM_CASE(type, Name, Names, ...) \
    case UnlockableContentType::type: return unlocked##Names;
// Must stay in step with selectedItem: the repair checks both against the same table length.
std::vector<int32_t>& SavedDatas::unlockedItems(UnlockableContentType type) {
    switch (type) {
        ZOLVAR_ITEM_TYPES(ZOLVAR_ITEM_CASE)
        default: return unlockedBags;
    }
}
#undef ZOLVAR_ITEM_CASE

// Works on the record in place, each field on its own. Goals and limits must come from the loaded
// content: against empty tables, valid indices would be reset and mission flags cut.
void SavedDatas::UpdateSaveDatas(const GameSettings& goals, const ContentLimits& limits) {
    // A flag belongs to its goal by position alone, so goals can be appended freely, but inserting
    // or reordering them would hand old flags to other goals.
    RepairFlags("gameWonMissionClearArray", gameWonMissionClearArray, goals.gameWonMissionGoalArray.size());
    RepairFlags("throwCountMissionClearArray", throwCountMissionClearArray, goals.throwCountMissionGoalArray.size());
    RepairFlags("cornholeCountMissionClearArray", cornholeCountMissionClearArray,
                goals.cornholeCountMissionGoalArray.size());
    RepairFlags("totalScoreMissionClearArray", totalScoreMissionClearArray, goals.totalScoreMissionGoalArray.size());
    RepairFlags("tournamentDoneCountMissionClearArray", tournamentDoneCountMissionClearArray,
                goals.tournamentDoneCountMissionGoalArray.size());
    RepairFlags("contentUnlockedCountMissionClearArray", contentUnlockedCountMissionClearArray,
                goals.contentUnlockedCountMissionGoalArray.size());

    // The saved keys come from the table entry and the fields from the type, so both must describe
    // the same item type.
    for (const ItemTypeInfo& info : kItemTypes) {
        const int count = limits.items(info.type);
        RepairIndex(info.selectedKey, selectedItem(info.type), count, false);
        // The first item of every type is always owned.
        RepairIndexList(info.unlockedKey, unlockedItems(info.type), count, true);
    }

    RepairIndex("selectedFederation", selectedFederation, limits.federations, true);
    RepairIndex("lastRndOpponentFederationIndex", lastRndOpponentFederationIndex, limits.federations, true);
    RepairIndex("lastRndOpponentNationIndex", lastRndOpponentNationIndex, limits.nations, true);
    // Unlike owned items, these lists may be empty, so 0 is not added.
    RepairIndexList("federationDefeated", federationDefeated, limits.federations, false);
    RepairIndexList("nationsDefeated", nationsDefeated, limits.nations, false);

    // Length counts code points, not bytes: twelve two-byte letters take 24 bytes and still fit.
    if (eng::Utf8::Length(playerName) > kPlayerNameLength) {
        const std::string cut = eng::Utf8::Prefix(playerName, kPlayerNameLength);
        Repaired("playerName", std::to_string(playerName.size()) + " bytes long",
                 "\"" + cut + "\"", "at most " + std::to_string(kPlayerNameLength) + " characters");
        playerName = cut;
    }

    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The upper bound is included, unlike that of an index: with 10 levels, a levelProgression of
    // 10 stays and 11 becomes 10.
    RepairRange("weeklyVIPGiftProgression", weeklyVIPGiftProgression, 0, limits.weeklyVipGifts);
    RepairRange("levelProgression", levelProgression, 0, limits.levels);
    // With kMax as the upper bound only negative values change: -3 becomes 0.
    RepairRange("postGameLevelDoneCount", postGameLevelDoneCount, 0, kMax);
    RepairRange("totalLevelDoneCount", totalLevelDoneCount, 0, kMax);
    RepairRange("totalRewardWatchedCount", totalRewardWatchedCount, 0, kMax);
    RepairRange("rateboxShown", rateboxShown, 0, kMax);
    // RepairRange takes int32_t, and playRank is a uint64_t that could lose its upper bits there,
    // so it is compared at full width. Being unsigned, it is below 1 only when it is 0.
    if (playRank < 1 || playRank > kMaxPlayRank) {
        const uint64_t now = playRank < 1 ? 1 : kMaxPlayRank;
        Repaired("playRank", std::to_string(playRank), std::to_string(now), "from 1 to " + std::to_string(kMaxPlayRank));
        playRank = now;
    }
}

}  // namespace Zolvar
