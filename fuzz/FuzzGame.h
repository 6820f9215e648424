#pragma once
// What the fuzz targets that start the whole game share: a folder of their own under /tmp, a short
// headless run of the real game in which the bot plays from the moment the menu answers, and a game
// kept running from one input to the next.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "RunGame.h"
#include "app/ApplicationManager.h"
#include "cli/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "screens/Payout.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/MainSceneUIManager.h"

namespace Zolvar::Fuzz {

// Frames played with each input (a game second): the menu opens, loads its level and shows the
// popups it has for the player, and the bot answers them.
inline constexpr uint64_t kFrames = 60;

// This process's scratch folder; quiet logs, since a fuzzer runs the game thousands of times. It is in
// memory where the system has a folder there: the game syncs every save it writes, and on a disk each
// input waited for that longer than it played.
inline const std::string& Scratch() {
    static const std::string dir = [] {
        eng::Log::SetEcho(false);
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/ringer_fuzz_XXXXXX" : "/tmp/ringer_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern.data());
        if (!made) std::abort();
        return std::string(made);
    }();
    static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(Scratch()); }) == 0;
    (void)removedAtExit;
    return dir;
}

// A folder of the scratch folder, empty.
inline std::string EmptyFolder(const std::string& name) {
    const std::string dir = Scratch() + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A headless run from an empty data folder, the bot playing.
inline RunOptions ShortRun() {
    RunOptions options;
    options.headless = true;
    options.dataDir = EmptyFolder("data");
    options.frames = kFrames;
    options.autoplay = 1;
    options.utcNow = 1710072000;  // 2024-03-10 12:00:00 UTC
    return options;
}

// A refusal must begin with refusedBy (empty: none is allowed); anything else aborts. A line break in
// it comes from the outside text it quotes, which the terminal and the log show escaped.
inline void RequireRefusalOf(const std::string& error, const std::string& refusedBy) {
    if (refusedBy.empty() || error.rfind(refusedBy, 0) != 0) {
        std::fprintf(stderr, "the game stopped with \"%s\", not about %s\n", error.c_str(),
                     refusedBy.empty() ? "nothing" : refusedBy.c_str());
        std::abort();
    }
}

// Runs the game. It must play to its last frame, or refuse to start with a line that begins with
// refusedBy.
inline void Run(const RunOptions& options, const std::string& refusedBy) {
    std::string error;
    if (RunGame(options, error) != 0) RequireRefusalOf(error, refusedBy);
}

// The game kept running between inputs. Starting it (engine, content, menu, first level) costs as
// much as tens of inputs, so it starts once and each input is handed to it where the game takes such
// a thing in; between inputs it goes back to the menu the way the game does after a match. A run that
// quit (a script's quit, the menu's quit confirmation) starts again for the next input. It is never
// torn down: the process ends with it. What an input meets can hang on the inputs before it, so an
// input kept as a crash may need the corpus played before it to crash again.
class Session {
public:
    // The running game, started with options (headless) when none runs.
    static Session& Get(const RunOptions& options) {
        static Session* running = nullptr;
        if (running && running->engine().quitRequested()) {
            running->engine().Quit();
            delete running;
            running = nullptr;
        }
        if (!running) running = new Session(options);
        return *running;
    }

    eng::Engine& engine() { return m_run->engine; }

    // Back to the menu, as after a match: open popups close, the main panel opens again and reads
    // the saved data, and it loads the level they lead to.
    void BackToMenu() {
        auto* scene = dynamic_cast<Scene::MainSceneManager*>(ApplicationManager::currentSceneManager());
        if (!scene || !scene->UI()) std::abort();  // the menu is built once the session has started
        Scene::MainSceneUIManager& ui = *scene->UI();
        for (int i = 0; i < 8 && ui.activePopup(); ++i) ui.CloseActivePopup(true);
        Scene::MainScene::UI::OpenMainPanelAndUncover(ui);
    }

    // Plays up to frames frames, fewer when the run quits.
    void Play(uint64_t frames) {
        for (uint64_t i = 0; i < frames && !engine().quitRequested(); ++i) engine().RunFrame();
    }

private:
    explicit Session(const RunOptions& options) {
        int status = 0;
        std::string error;
        m_run = StartRun(options, status, error);
        if (!m_run) {
            std::fprintf(stderr, "the fuzzed game did not start: %s\n", error.c_str());
            std::abort();
        }
        Play(kStartFrames);
    }

    // The menu answers at the second frame; a few more let its first level load.
    static constexpr uint64_t kStartFrames = 10;
    std::unique_ptr<Zolvar::Run> m_run;
};

}  // namespace Zolvar::Fuzz
