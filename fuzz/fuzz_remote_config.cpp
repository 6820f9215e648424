// Remote configuration values from a file, read as --remote-file is read (on top of the shipped
// defaults): the file is either refused with one line naming it, or its values are served to the
// running game as a change of the remote configuration during a run. The game copies them into its
// cohort switches, goes back to the menu, which loads a level under them, and the bot plays.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "FuzzGame.h"
#include "JsonMutator.h"
#include "app/ContentFile.h"
#include "app/RemoteValues.h"
#include "engine/platform/DataFolder.h"
#include "services/local/LocalServices.h"

namespace {

// The running game, on a copy of the shipped content that listens to remote changes during a run.
Zolvar::Fuzz::Session& Game() {
    static const Zolvar::RunOptions options = [] {
        Zolvar::RunOptions o = Zolvar::Fuzz::ShortRun();
        o.autoplay = 1 << 30;
        o.contentDir = Zolvar::Fuzz::EmptyFolder("content");
        std::filesystem::copy(RINGER_CONTENT_DIR, o.contentDir, std::filesystem::copy_options::recursive);
        const std::string config = o.contentDir + "/game_config.json";
        std::string text = *eng::DataFolder::ReadFile(config);
        const std::string off = "\"enableRemoteSettings\": false";
        const size_t at = text.find(off);
        if (at == std::string::npos) std::abort();  // the shipped configuration changed its layout
        Zolvar::Fuzz::WriteFile(config, text.replace(at, off.size(), "\"enableRemoteSettings\": true"));
        return o;
    }();
    return Zolvar::Fuzz::Session::Get(options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zolvar::Fuzz::Session& game = Game();
    static const std::map<std::string, std::string> defaults = [] {
        std::map<std::string, std::string> values;
        Zolvar::ReadRemoteValues(Zolvar::ContentFile::Open("remote_defaults.json"), values);
        return values;
    }();
    const std::string file = Zolvar::Fuzz::Scratch() + "/remote.json";
    Zolvar::Fuzz::WriteFile(file, Zolvar::Fuzz::Bytes(data, size));
    std::map<std::string, std::string> values = defaults;
    try {
        Zolvar::ReadRemoteValues(Zolvar::ContentFile::OpenPath(file), values);
    } catch (const Zolvar::ContentError& e) {
        Zolvar::Fuzz::RequireOneLineAbout(e.what(), file);
        return 0;
    }
    game.engine().GetSystem<Zolvar::LocalServices>()->UpdateRemoteValues(std::move(values));
    game.BackToMenu();
    game.Play(Zolvar::Fuzz::kFrames);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return Zolvar::Fuzz::MutateJsonAfter(0, data, size, maxSize, seed);
}
