// Every save the decoder accepts, handed to the running game with its shipped content: it is loaded
// and repaired as at a start, the menu opens again from it (level, flag, rank, gifts, calendar) and
// loads the level it leads to, and the bot plays a second. The save the game then writes must index
// only what today's content has, so a value in range of the decoder but not of the content aborts
// here, as does any crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzGame.h"
#include "JsonMutator.h"
#include "app/ApplicationManager.h"
#include "app/ContentFile.h"
#include "app/GameConfig.h"
#include "app/SavedDatas.h"
#include "engine/platform/DataFolder.h"
#include "gameplay/GameAssetsLoader.h"

namespace {

bool IndexIn(int32_t index, int count, bool noneAllowed) { return (index >= 0 && index < count) || (noneAllowed && index == -1); }
bool ListIn(const std::vector<int32_t>& list, int count) {
    for (int32_t index : list)
        if (!IndexIn(index, count, false)) return false;
    return true;
}

bool InContent(const Zolvar::SavedDatas& d, const Zolvar::ContentLimits& c) {
    for (Zolvar::UnlockableContentType type : Zolvar::kAllContentTypes)
        if (!IndexIn(d.selectedItem(type), c.items(type), false) || !ListIn(d.unlockedItems(type), c.items(type))) return false;
    return IndexIn(d.selectedFederation, c.federations, true) &&
           IndexIn(d.lastRndOpponentFederationIndex, c.federations, true) &&
           IndexIn(d.lastRndOpponentNationIndex, c.nations, true) && ListIn(d.federationDefeated, c.federations) &&
           ListIn(d.nationsDefeated, c.nations) && d.levelProgression >= 0 && d.levelProgression <= c.levels &&
           d.postGameLevelDoneCount >= 0 && d.totalLevelDoneCount >= 0 && d.weeklyVIPGiftProgression >= 0 &&
           d.weeklyVIPGiftProgression <= c.weeklyVipGifts && d.playRank >= 1;
}

const Zolvar::ContentLimits& ShippedLimits() {
    static const Zolvar::ContentLimits limits = [] {
        Zolvar::ContentFile::SetFolder("");
        const auto config = Zolvar::GameConfig::FromContent(Zolvar::ContentFile::Open("game_config.json"));
        return Zolvar::LoadGameAssets(config).Limits();
    }();
    return limits;
}


// The running game, its bot playing on; the save is handed to it in its data folder.
Zolvar::Fuzz::Session& Game(std::string& save) {
    static const Zolvar::RunOptions options = [] {
        Zolvar::RunOptions o = Zolvar::Fuzz::ShortRun();
        o.autoplay = 1 << 30;
        return o;
    }();
    save = options.dataDir + "/" + Zolvar::SavedDatas::FILENAME;
    return Zolvar::Fuzz::Session::Get(options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Zolvar::ContentLimits& limits = ShippedLimits();
    const std::string_view bytes = Zolvar::Fuzz::Bytes(data, size);
    try {
        Zolvar::SavedDatas::FromFileBytes(bytes, Zolvar::SavedDatas::FILENAME);
    } catch (const Zolvar::ContentError&) {
        return 0;  // refused before the game sees it (fuzz_save_load covers that path)
    }
    std::string save;
    Zolvar::Fuzz::Session& game = Game(save);
    Zolvar::Fuzz::WriteFile(save, bytes);
    // As at a start: the save and the settings are read and repaired, then the start-up's routine
    // counts the session and stamps the launch.
    Zolvar::ApplicationManager::datas().LoadDatas();
    game.BackToMenu();
    game.Play(Zolvar::Fuzz::kFrames);
    Zolvar::ApplicationManager::singleton()->SaveGameDatasAtOnce();
    const auto left = eng::DataFolder::ReadFile(save);
    if (!left || !InContent(Zolvar::SavedDatas::FromFileBytes(*left, Zolvar::SavedDatas::FILENAME), limits)) std::abort();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return Zolvar::Fuzz::MutateSaveFile(data, size, maxSize, seed);
}
