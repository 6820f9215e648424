/*
 * Carries one run of the game from its options to an exit status. StartRun loads the replay and
 * script named on the line, seeds the random numbers, builds the engine and then installs either
 * the demo scene, a single level or the whole game; RunFrame steps it and EndRun closes it and
 * settles the recording, replay verdict and screenshot. A Run object holds the options, the engine
 * and the replay data that these steps share. Recording and replaying mirror each other: both rest
 * on the same starting files, the same content digest and the same digest of the save at the end.
 */
#include "RunGame.h"

#include <stdlib.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/ApplicationSetup.h"
#include "app/ContentFile.h"
#include "app/SavedDatas.h"
#include "cli/CommandLine.h"
#include "cli/InputScript.h"
#include "debug/CheatMenu.h"
#include "demo/DemoScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Fnv.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/WebBrowser.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenSystem.h"
#include "features/GameScreens.h"
#include "features/ShopScreens.h"
#include "gameplay/GameAssetsLoader.h"
#include "gameplay/GameIcon.h"
#include "gameplay/PlayLevel.h"
#include "screens/AutoPlayer.h"
#include "screens/ScreenRecorder.h"
#include "ui_framework/GameScenes.h"

namespace Zolvar {

namespace {

// The driver's binaries of the game's shader programs, kept in the data folder: tens of KiB for
// one driver, far under the cap; a file past it is not read and is written anew.
constexpr const char* kProgramCacheFile = "shaders.cache";
// 16 << 20 is 16 * 1,048,576 = 16,777,216 bytes, or 16 MiB.
constexpr uint64_t kMaxProgramCacheBytes = 16 << 20;

// A pair of callbacks, one to load the stored programs and one to keep new ones. Each asks for the
// data folder when it is called, not when the store is built, so InstallEngine can make the store
// without knowing the folder.
eng::ProgramStore ProgramsInDataFolder() {
    return {[]() -> std::optional<std::string> {
                if (eng::DataFolder::path().empty()) return std::nullopt;  // a run with no game (the demo scene)
                const std::string path = eng::DataFolder::PathOf(kProgramCacheFile);
                std::string why;
                eng::ReadFault fault = eng::ReadFault::None;
                auto bytes = eng::DataFolder::ReadFile(path, kMaxProgramCacheBytes, false, why, &fault);
                // A missing file is the ordinary case of a first run and is not logged; any other
                // fault is, and in both cases the caller gets nothing.
                if (!bytes && fault != eng::ReadFault::Missing)
                    eng::Log::Info(path + " " + why + "; the shaders are compiled instead");
                return bytes;
            },
            [](const std::string& bytes) {
                if (!eng::DataFolder::path().empty()) eng::DataFolder::KeepFile(eng::DataFolder::PathOf(kProgramCacheFile), bytes);
            }};
}

// Status 2 marks a run refused before it began; EndRun uses 1 for one that ran and then failed.
int Refuse(std::string& error, const char* why) {
    error = why;
    return 2;
}

// A file named on the command line, refused past its cap.
std::optional<std::string> ReadGivenFile(const std::string& path, uint64_t cap, const char* what, std::string& error) {
    std::string why;
    auto text = eng::DataFolder::ReadFile(path, cap, true, why);
    // The message reads like "moves.txt: <why> (a script file)", so the user sees which argument
    // was meant.
    if (!text) error = path + ": " + why + " (" + what + ")";
    return text;
}

// An empty result means either an unreadable file or text that does not parse; error then comes
// from the step that failed.
std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& path, std::string& error) {
    const auto text = ReadGivenFile(path, kMaxScriptBytes, "a script file", error);
    return text ? ParseInputScript(*text, path, error) : std::nullopt;
}

std::optional<ReplayFile> LoadReplay(const std::string& path, std::string& error) {
    const auto text = ReadGivenFile(path, kMaxReplayBytes, "a replay file", error);
    return text ? ParseReplay(*text, path, error) : std::nullopt;
}

constexpr const char* kPrefsFile = "prefs.json";
// The recorded remote file takes this name in the replay's folder, whatever it was called when
// recorded.
constexpr const char* kReplayRemoteFile = "remote.json";

// A data folder's file as the game would find it at start; none when absent or past the game's cap.
std::optional<std::string> DataFile(const char* name) {
    // The reason is dropped: to the callers a file that cannot be read is the same as no file.
    std::string why;
    return eng::DataFolder::ReadFile(eng::DataFolder::PathOf(name), SavedDatas::kMaxFileBytes, false, why);
}

// Writes still held back are flushed first, so that the digest is of the save as the run left it.
// A run without a save gives "none", which can be compared like any digest.
std::string SaveDigest() {
    eng::DataFolder::FlushKeptFiles();
    const auto save = DataFile(SavedDatas::FILENAME);
    return save ? eng::HexDigest(eng::Fnv1a(*save)) : "none";
}

// Every file of the content folder, by name, and the remote values the run was given: what a replay
// must find the same to play the same.
std::string ContentDigest(const RunOptions& options) {
    namespace fs = std::filesystem;
    const fs::path root = ContentFile::Folder();
    std::vector<std::string> names;
    // With an error code the walk ends on a failure instead of throwing.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().lexically_relative(root).generic_string());
    // A directory walk has no fixed order, and the hash depends on order; sorting gives the same
    // files the same digest on every machine.
    std::sort(names.begin(), names.end());
    uint64_t hash = eng::kFnvStart;
    auto add = [&hash](const std::string& name, const std::optional<std::string>& bytes) {
        // Name and size are closed by NULs so that bytes cannot drift between fields: file "a"
        // holding "bc" hashes as a, 2, bc, and "ab" holding "c" as ab, 1, c. Without them both
        // would hash as "abc". An unreadable file still counts, by its name and the word.
        hash = eng::Fnv1a(name + '\0' + (bytes ? std::to_string(bytes->size()) : "unreadable") + '\0', hash);
        if (bytes) hash = eng::Fnv1a(*bytes, hash);
    };
    std::string why;
    for (const std::string& name : names)
        add(name, eng::DataFolder::ReadFile((root / name).string(), ContentFile::kMaxFileBytes, true, why));
    for (const auto& [key, value] : options.remoteValues) add("--remote " + key + "=" + value, std::string());
    // The file's path stays out of the hash, since a replay reads the same bytes from its own
    // folder under another name.
    if (!options.remoteFile.empty())
        add("--remote-file", eng::DataFolder::ReadFile(options.remoteFile, ContentFile::kMaxFileBytes, true, why));
    return eng::HexDigest(hash);
}

// The state a recorded run begins from, before the game reads it.
bool BeginRecording(Run& run, std::string& error) {
    // The folder must be open before DataFile can resolve names in it.
    if (!OpenDataFolder(run.options, error)) return false;
    ReplayFile& r = run.replay;
    // A file that is absent stays unset, and the replay then starts without it too.
    r.save = DataFile(SavedDatas::FILENAME);
    r.prefs = DataFile(kPrefsFile);
    if (!run.options.remoteFile.empty()) {
        std::string why;
        r.remoteFile = eng::DataFolder::ReadFile(run.options.remoteFile, ContentFile::kMaxFileBytes, true, why);
    }
    r.flags = GameFlags(run.options);
    return true;
}

// A fresh data folder holding what the recorded run began from, so that the player's own is untouched.
bool PrepareReplayFolder(Run& run, std::string& error) {
    const char* tmp = getenv("TMPDIR");
    // mkdtemp overwrites the six X's in this string, so afterwards pattern is the real path of the
    // new folder.
    std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/ringer-replay-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        error = "--replay: cannot make a data folder for the replay in " + pattern.substr(0, pattern.rfind('/'));
        return false;
    }
    // Handed to the owner before anything is written, so the folder is removed even when a write
    // below fails. The data folder option changes too, which sends the game there.
    run.replayFolder.path = run.options.dataDir = pattern;
    // Nothing recorded counts as written; the && chain below stops at the first failure and keeps
    // its message.
    auto write = [&](const char* name, const std::optional<std::string>& bytes) {
        std::string why;
        if (!bytes || eng::DataFolder::WriteFileAtomically(pattern + "/" + name, *bytes, why)) return true;
        error = "--replay: " + why;
        return false;
    };
    if (run.replay.remoteFile) run.options.remoteFile = pattern + "/" + kReplayRemoteFile;
    return write(SavedDatas::FILENAME, run.replay.save) && write(kPrefsFile, run.replay.prefs) &&
           write(kReplayRemoteFile, run.replay.remoteFile);
}

// Whether this game can play the replay as it was recorded.
bool SameBuildAndContent(const Run& run, const std::string& digest, std::string& error) {
    // The result is read from error, so error must be empty on entry. The build is compared first,
    // and a mismatch there hides one in the content.
    const std::string& file = run.options.replay;
    if (run.replay.build != VersionLine())
        error = file + ": build: recorded by " + run.replay.build + ", this is " + VersionLine() + "; replay it with that build";
    else if (run.replay.contentDigest != digest)
        error = file + ": content: recorded with content " + run.replay.contentDigest + ", this game's is " + digest +
                " (another content folder or other remote values); replay it with the content it was recorded with";
    return error.empty();
}

// Everything the game runs on; a headless run has no window, no GL and no audio device.
bool InstallEngine(eng::Engine& engine, const RunOptions& options) {
    engine.AddSystem<eng::InputSystem>();
    engine.AddSystem<eng::PhysicsSystem>();
    eng::TweenSystem::Of(engine);
    engine.AddSystem<eng::AudioSystem>(!options.headless, false);
    if (options.headless) return true;
    eng::Haptics::AllowDevices(true);
    // A bot or a script plays on without opening browser tabs on the desktop it runs on.
    eng::WebBrowser::AllowDesktop(!options.autoplay && options.script.empty());
    eng::WindowOptions window;
    window.title = "Ringer";
    window.windowClass = RINGER_WINDOW_CLASS;  // packaging/ringer.desktop's StartupWMClass
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.icon = [] { return PaintGameIcon(64); };
    window.screenshotPath = options.screenshot;
    window.screenshotFrame = options.atFrame;
    // A screenshot without a frame limit ends the run; with --frames the run goes on to its limit.
    window.quitAfterScreenshot = !options.screenshot.empty() && !options.frames;
    window.programs = ProgramsInDataFolder();
    return eng::InstallWindowAndRenderer(engine, window) != nullptr;
}

}  // namespace

// The error code keeps a failed removal from throwing out of a destructor. An empty path means no
// folder is owned.
OwnedFolder::~OwnedFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

// A headless run takes the fixed clock, so its time steps do not follow the speed of the machine.
Run::Run(const RunOptions& o) : options(o), engine(o.headless ? eng::Engine::Clock::Fixed : eng::Engine::Clock::Real) {}

// Returns null with status and error set when the run is refused, and leaves status alone when it
// starts. Files are checked before the window opens, and the starting save is captured or laid out
// before InstallApplication.
std::unique_ptr<Run> StartRun(const RunOptions& given, int& status, std::string& error, const AssetsLoader& loadAssets) {
    std::optional<ReplayFile> replay;
    RunOptions from = given;
    if (!given.replay.empty()) {
        if (!(replay = LoadReplay(given.replay, error))) {
            status = 2;
            return nullptr;
        }
        // The recording decides the options; of the caller's, just the replay's name, the content
        // folder and verbosity are kept.
        from = ReplayRunOptions(*replay);
        from.replay = given.replay;
        from.contentDir = given.contentDir;
        from.verbose = given.verbose;
    }
    // A recording keeps the clock the run saw, so that its gifts and days come again.
    if (!from.record.empty() && !from.utcNow) from.utcNow = static_cast<int64_t>(std::time(nullptr));
    // Parsed here, though it is installed later, so that a bad script is refused before a window
    // opens.
    std::optional<std::vector<ScriptCommand>> script;
    if (!from.script.empty() && !(script = LoadScript(from.script, error))) {
        status = 2;
        return nullptr;
    }
    if (!from.headless && eng::Window::NoDisplay()) {
        status = Refuse(error, "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset): run with --headless, "
                               "or set SDL_VIDEODRIVER=offscreen to draw without a display");
        return nullptr;
    }
    // The seed is kept as well as used: it goes to the log and into a recording.
    const uint64_t seed = from.seed ? *from.seed : eng::Random::FreshSeed();
    eng::Random::InitState(seed);
    auto run = std::make_unique<Run>(from);
    // From here on read the run's own copy and not from: PrepareReplayFolder rewrites the data
    // folder and remote file in it.
    const RunOptions& options = run->options;
    eng::Engine& engine = run->engine;
    // Must come before PrepareReplayFolder, which reads run->replay. The moved-from optional still
    // tests true below.
    if (replay) run->replay = std::move(*replay);
    if ((replay && !PrepareReplayFolder(*run, error)) || (!options.record.empty() && !BeginRecording(*run, error))) {
        status = 2;
        return nullptr;
    }
    if (!InstallEngine(engine, options)) {
        status = Refuse(error, "cannot open a window with OpenGL 3.3 or OpenGL ES 3");
        return nullptr;
    }
    if (script) engine.AddSystem<InputScriptSystem>(std::move(*script));

    if (options.demoScene) {
        demo::BuildDemoScene();
    } else {
        if (!InstallApplication(engine, options, loadAssets, error)) {
            status = 2;
            return nullptr;
        }
        // In game.log, so that an odd match can be played again.
        eng::Log::Info(VersionLine() + ", seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
                       " plays this run again)");
        // Reads the whole content folder, so it is done just for runs that record or replay.
        const std::string digest = options.record.empty() && options.replay.empty() ? "" : ContentDigest(options);
        if (!options.replay.empty()) {
            if (!SameBuildAndContent(*run, digest, error)) {
                status = 2;
                return nullptr;
            }
            engine.AddSystem<ReplayPlayer>(run->replay, options.replay);
        }
        if (!options.record.empty()) {
            // The opening facts of the recording; EndRun adds the last frame and the digest of the
            // save.
            run->replay.build = VersionLine();
            run->replay.contentDigest = digest;
            run->replay.seed = seed;
            engine.AddSystem<ReplayRecorder>(run->replay);
        }
        if (options.playLevel) {
            InstallPlayLevel(engine, options);
        } else {
            // Copied so that the screen builder holds its own values and does not refer back to
            // the options.
            const bool classicShop = options.classicShop, cheats = options.cheats;
            Scene::RegisterGameScenes(engine, {}, [classicShop, cheats](Scene::MainSceneManager& scene,
                                                                        Scene::MainSceneUIManager& ui, eng::Transform& canvas) {
                Scene::MainScene::UI::BuildGameScreens(scene, ui, canvas);
                if (classicShop) Scene::MainScene::UI::UseClassicShop(scene);
                if (cheats) Debug::BuildCheatMenu(scene, ui, canvas);
            });
            engine.LoadScene(0);
            // A replay's input is the bot's, as the recording took it.
            if (options.autoplay && options.replay.empty()) InstallAutoPlayer(engine, *options.autoplay);
            if (!options.screensDir.empty()) InstallScreenRecorder(options.screensDir);
        }
    }
    return run;
}

namespace {

// One frame; false once the run is over.
bool RunFrame(Run& run) {
    eng::Engine& engine = run.engine;
    // Tested before the frame, so a quit asked for during a frame lets that frame finish. With
    // --frames 3 the run stops once frameCount reads 3.
    if (engine.quitRequested() || (run.options.frames && engine.time().frameCount >= *run.options.frames)) return false;
    engine.RunFrame();
    return true;
}

// The first failure decides the result: a recording not written, then a replay that diverged, then
// a screenshot not reached, each giving 1. Otherwise the engine's own status is returned.
int EndRun(Run& run, std::string& error) {
    eng::Engine& engine = run.engine;
    // Comes before SaveDigest, so anything saved while closing is part of the digest.
    engine.Quit();
    eng::Haptics::CloseDevice();  // before the window shuts SDL down
    if (auto* renderer = engine.GetSystem<eng::Renderer>()) renderer->LetKeptPixelsGo();  // the process ends with this run
    const uint64_t lastFrame = engine.time().frameCount;
    if (!run.options.record.empty()) {
        // Replay frames count from 1, so a run closed before its first frame is written as ending
        // at 1, not 0.
        run.replay.endFrame = std::max<uint64_t>(lastFrame, 1);
        run.replay.endSave = SaveDigest();
        if (std::string why; !eng::DataFolder::WriteFileAtomically(run.options.record, FormatReplay(run.replay), why)) {
            error = "--record " + run.options.record + ": " + why;
            return 1;
        }
    }
    if (const auto* player = engine.GetSystem<ReplayPlayer>()) {
        // An empty verdict means the replay matched.
        error = player->Verdict(lastFrame, SaveDigest());
        if (!error.empty()) return 1;
        eng::Log::Notice("replay: " + run.options.replay + " played as recorded: " + std::to_string(lastFrame) + " frames, " +
                         std::to_string(run.replay.checks.size()) + " bags at rest and bookings where they were, the save as it was");
    }
    // With --at-frame 300 and a run that ends at frame 100, the missing picture is reported as a
    // failure rather than passed over.
    if (!run.options.screenshot.empty() && engine.time().frameCount < run.options.atFrame) {
        error = "--at-frame " + std::to_string(run.options.atFrame) + ": the run ended at frame " +
                std::to_string(engine.time().frameCount) + ", before the screenshot";
        return 1;
    }
    return engine.exitStatus();
}
}  // namespace

namespace {
// Both callbacks share the run, so it lives, with any replay folder it owns, until the last of
// them is gone. A refused run skips the main loop and goes straight to end.
int RunWith(const RunOptions& options, RunEnd end, const AssetsLoader& loadAssets) {
    int status = 0;
    std::string error;
    std::shared_ptr<Run> run = StartRun(options, status, error, loadAssets);
    if (!run) return end(status, error);
    return eng::RunMainLoop([run] { return RunFrame(*run); },
                            [run, end = std::move(end)] {
                                std::string why;
                                const int code = EndRun(*run, why);
                                return end(code, why);
                            });
}

}  // namespace

int RunGame(const RunOptions& options, RunEnd end) { return RunWith(options, std::move(end), LoadGameAssets); }

// The callback writes to the caller's string by reference, so that string must outlive the run. It
// is assigned on success too, which clears older text.
int RunGame(const RunOptions& options, std::string& error, const AssetsLoader& loadAssets) {
    return RunWith(
        options,
        [&error](int status, const std::string& why) {
            error = why;
            return status;
        },
        loadAssets);
}

}  // namespace Zolvar
