// Remote configuration values from a file, read as --remote-file is read (on top of the shipped
// defaults): the file is either refused with a line naming it, or its values are served to the
// running game, whose configuration starts again and copies them into its cohort switches as at a
// start; the game goes back to the menu, which loads a level under them, and the bot plays.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "FuzzGame.h"
#include "JsonMutator.h"
#include "app/ApplicationManager.h"
#include "app/ContentFile.h"
#include "app/RemoteValues.h"
#include "services/local/LocalServices.h"

namespace {

// The running game, its bot playing on.
Zolvar::Fuzz::Session& Game() {
    static const Zolvar::RunOptions options = [] {
        Zolvar::RunOptions o = Zolvar::Fuzz::ShortRun();
        o.autoplay = 1 << 30;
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
        Zolvar::Fuzz::RequireRefusalOf(e.what(), file);
        return 0;
    }
    game.engine().GetSystem<Zolvar::LocalServices>()->UpdateRemoteValues(std::move(values));
    // The game reads the remote values once a run, when its configuration starts: it starts again and
    // reads them at the next frame.
    Zolvar::ApplicationManager::config().Inititialize();
    game.Play(1);
    game.BackToMenu();
    game.Play(Zolvar::Fuzz::kFrames);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return Zolvar::Fuzz::MutateJsonAfter(0, data, size, maxSize, seed);
}
