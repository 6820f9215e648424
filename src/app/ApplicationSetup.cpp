#include "app/ApplicationSetup.h"

#include <map>

#include "app/ApplicationManager.h"
#include "app/ContentFile.h"
#include "app/GameConfig.h"
#include "app/RatingPrompt.h"
#include "app/RemoteValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TextResources.h"
#include "services/PublisherServices.h"
#include "services/local/LocalServices.h"

namespace Zolvar {

namespace {
// game.log and analytics.jsonl grow about 2 KB a match together; each moves to NAME.1 at this size, so
// that a run of any length keeps at most twice it on disk.
constexpr uint64_t kRecordFileBytes = 8 << 20;

// Opponents are named from the list; a list with no name in it is a broken file.
void RequireNicknames() {
    std::string why;
    const auto text = eng::TextResources::Load("nicknames", &why);
    if (!text) throw ContentError(ContentFile::DisplayNameOf("nicknames.txt") + ": " + why);
    if (text->find_first_not_of(" \t\r\n") == std::string::npos)
        throw ContentError(ContentFile::DisplayNameOf("nicknames.txt") + ": expected one opponent nickname per line, found none");
}

// A remote value given on the command line (source: "--remote ", or "--remote-file FILE: ") is served
// as given, as the outside service would serve it; what the game will not read as meant is said on the
// terminal.
template <class Values>
void WarnOfOddRemoteValues(const std::string& source, const Values& values,
                           const std::map<std::string, std::string>& defaults) {
    for (const auto& [key, value] : values) {
        const auto known = defaults.find(key);
        if (known == defaults.end())
            eng::Log::Warning(source + key + ": not a key of content/remote_defaults.json; served anyway, as a newer "
                              "game may read it");
        else if (ParseDecimalInt32(known->second) && !ParseDecimalInt32(value))
            eng::Log::Warning(source + key + ": expected a whole number, got \"" + value +
                              "\"; the game keeps its own value");
    }
}

// Starts at the given time and runs with the engine's clock from there: the frame clock of a headless
// run, so that the same run stamps the same times however fast the machine is.
std::function<int64_t()> ClockFrom(int64_t start) {
    return [start] {
        const double elapsed = eng::Engine::HasCurrent() ? eng::Engine::Current().realtimeSinceStartup() : 0.0;
        return start + static_cast<int64_t>(elapsed);
    };
}
}  // namespace

bool OpenDataFolder(const RunOptions& options, std::string& error) {
    if (eng::DataFolder::Open(options.dataDir, "Zolvar", "Ringer", error)) return true;
    if (!options.dataDir.empty()) error = "--data-dir: " + error;
    return false;
}

bool InstallApplication(eng::Engine& engine, const RunOptions& options, const AssetsLoader& loadAssets,
                        std::string& error) {
    if (!OpenDataFolder(options, error)) return false;
    if (std::string why; !eng::Log::SetFile(eng::DataFolder::PathOf("game.log"), kRecordFileBytes, why))
        eng::Log::Warning("Cannot write the log file " + why);
    eng::PlayerPrefs::Open(eng::DataFolder::PathOf("prefs.json"));
    ContentFile::SetFolder(options.contentDir);
    eng::TextResources::SetRoot(ContentFile::Folder());

    LocalServicesSettings services;
    std::optional<GameConfig> config;
    GameAssets assets;
    try {
        config = GameConfig::FromContent(ContentFile::Open("game_config.json"));
        assets = loadAssets(*config);
        RequireNicknames();
        ReadRemoteValues(ContentFile::Open("remote_defaults.json"), services.remoteValues);
        WarnOfOddRemoteValues("--remote ", options.remoteValues, services.remoteValues);
        if (!options.remoteFile.empty()) {
            std::map<std::string, std::string> fromFile;
            ReadRemoteValues(ContentFile::OpenPath(options.remoteFile), fromFile);
            WarnOfOddRemoteValues("--remote-file " + options.remoteFile + ": ", fromFile, services.remoteValues);
            for (auto& [key, value] : fromFile) services.remoteValues[key] = std::move(value);
        }
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    for (const auto& [key, value] : options.remoteValues) services.remoteValues[key] = value;

    if (options.utcNow) ApplicationManager::SetUtcClock(ClockFrom(*options.utcNow));
    services.adsEnabled = config->application.enableAds;
    services.analyticsFile = eng::DataFolder::PathOf("analytics.jsonl");
    services.analyticsMaxBytes = kRecordFileBytes;
    services.utcNow = [] { return ApplicationManager::utcTime(); };
    engine.AddSystem<LocalServices>(std::move(services));

    eng::GameObject* root = eng::GameObject::Create("ApplicationManager");
    root->AddComponent<RatingPrompt>();
    root->AddComponent<ApplicationManager>(std::move(*config), std::move(assets));
    return true;
}

}  // namespace Zolvar
