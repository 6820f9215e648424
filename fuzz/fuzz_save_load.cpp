// Feeds arbitrary bytes to the save file's load path. Whatever loads must repair, save and load back
// to the same record; whatever does not must be refused with an error, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/ContentFile.h"
#include "app/GameConfig.h"
#include "app/SavedDatas.h"
#include "JsonMutator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Zolvar::GameSettings goals = [] {
        Zolvar::GameSettings g;
        g.gameWonMissionGoalArray = {3, 10, 25, 60};
        g.contentUnlockedCountMissionGoalArray = {3, 8};
        return g;
    }();
    static const Zolvar::ContentLimits limits{24, 22, 14, 13, 10, 10, 20, 6};  // the shipped tables
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Zolvar::SavedDatas loaded;
    try {
        loaded = Zolvar::SavedDatas::FromFileBytes(bytes, "product.sav");
    } catch (const Zolvar::ContentError&) {
        return 0;
    }
    loaded.UpdateSaveDatas(goals, limits);
    const Zolvar::SavedDatas again = Zolvar::SavedDatas::FromFileBytes(loaded.ToFileBytes(), "product.sav");
    if (!(again == loaded)) std::abort();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return Zolvar::Fuzz::MutateSaveFile(data, size, maxSize, seed);
}
