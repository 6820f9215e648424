#include "app/SavedDatas.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/ContentFile.h"
#include "app/GameConfig.h"
#include "app/SaveEnvelope.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace Zolvar {

std::string SavedDatas::ToJson() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    VisitFields(*this, [&](const char* key, const auto& field) { doc[key] = field; });
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SavedDatas::FromJson(std::string_view text, const std::string& source) {
    ContentFile file = ContentFile::FromText(source, text);
    ContentNode root = file.root();
    if (!root.json().is_object()) root.Fail("an object");
    VisitFields(*this, [&](const char* key, auto& field) {
        if (root.json().contains(key)) root.Child(key).Get(field);
    });
}

std::string SavedDatas::ToFileBytes() const { return SaveEnvelope::Wrap(ToJson()); }

SavedDatas SavedDatas::FromFileBytes(std::string_view bytes, const std::string& source) {
    std::string error;
    auto text = SaveEnvelope::Unwrap(bytes, error);
    if (!text) throw ContentError(source + ": " + error);
    SavedDatas data;
    data.FromJson(*text, source);
    return data;
}

std::string SavedDatas::path() { return eng::DataFolder::PathOf(FILENAME); }

SavedDatas SavedDatas::LoadDatas(const GameSettings& goals) {
    SavedDatas data;
    const std::string file = path();
    if (std::filesystem::exists(file)) {
        try {
            auto bytes = eng::DataFolder::ReadFile(file);
            if (!bytes) throw ContentError(std::string(FILENAME) + ": cannot be read");
            data = FromFileBytes(*bytes, FILENAME);
        } catch (const ContentError& e) {
            // A new player, but the old progress stays on disk for whoever wants to recover it.
            data = SavedDatas();
            std::error_code ec;
            std::filesystem::rename(file, file + ".corrupt", ec);
            eng::Log::Warning(std::string(e.what()) + "; starting as a new player" +
                              (ec ? ", and the file could not be moved aside: " + ec.message()
                                  : ", the file is kept as product.sav.corrupt"));
        }
    }
    m_dataLoaded = true;
    data.UpdateSaveDatas(goals);
    return data;
}

bool SavedDatas::SaveDatas(const SavedDatas& data) {
    if (!m_dataLoaded) return false;
    std::string error;
    if (!eng::DataFolder::WriteFileAtomically(path(), data.ToFileBytes(), error)) {
        eng::Log::Error(error);
        return false;
    }
    return true;
}

void SavedDatas::UpdateSaveDatas(const GameSettings& goals) {
    auto pad = [](std::vector<bool>& flags, const std::vector<int32_t>& goalArray) {
        if (flags.size() < goalArray.size()) flags.resize(goalArray.size(), false);
    };
    pad(gameWonMissionClearArray, goals.gameWonMissionGoalArray);
    pad(throwCountMissionClearArray, goals.throwCountMissionGoalArray);
    pad(cornholeCountMissionClearArray, goals.cornholeCountMissionGoalArray);
    pad(totalScoreMissionClearArray, goals.totalScoreMissionGoalArray);
    pad(tournamentDoneCountMissionClearArray, goals.tournamentDoneCountMissionGoalArray);
    pad(contentUnlockedCountMissionClearArray, goals.contentUnlockedCountMissionGoalArray);
    // The first item of every type is always owned.
    for (auto* owned : {&unlockedBags, &unlockedBoards, &unlockedCharacters, &unlockedFxs})
        if (owned->empty()) *owned = {0};
}

}  // namespace Zolvar
