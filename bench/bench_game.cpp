// The real game, run as a player starts it: the ringer binary in a process of its own, its bot playing
// through the real screens. It reads the bot's lines ("the menu answers", and the run's figures when
// the game quits) and the process's peak memory. A bare SDL + GL window (bare_window) is the
// yardstick of start-up and memory, measured in the same iteration.
//
//   build/<dir>/bench/bench_game                         (the offscreen cases need SDL_VIDEODRIVER=offscreen)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double startSeconds = -1;  // from exec to the line that tells the start is over
    double peakMiB = 0;
    std::string output;
};

// Runs a command, reading its output; with stopAt it is stopped once a line starts with it.
Run Spawn(std::vector<std::string> args, const std::string& stopAt = "", const std::string& readyLine = "") {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const Clock::time_point started = Clock::now();
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (!spawned) {
        close(out[0]);
        return run;
    }
    FILE* in = fdopen(out[0], "r");
    char line[1024];
    while (std::fgets(line, sizeof line, in)) {
        const std::string text = line;
        run.output += text;
        if (!readyLine.empty() && run.startSeconds < 0 && text.rfind(readyLine, 0) == 0)
            run.startSeconds = std::chrono::duration<double>(Clock::now() - started).count();
        if (!stopAt.empty() && text.rfind(stopAt, 0) == 0) {
            kill(pid, SIGTERM);
            break;
        }
    }
    std::fclose(in);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

// A number that follows a marker in the bot's run line, or -1.
double Figure(const std::string& output, const std::string& before) {
    const size_t at = output.find(before);
    return at == std::string::npos ? -1 : std::atof(output.c_str() + at + before.size());
}

bool Offscreen() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string(driver) == "offscreen";
}

constexpr const char* kMenuLine = "autoplay: the menu answers";

// Headless autoplay of matches through the real screens: game seconds per wall second and the worst frame.
void BM_GameHeadlessAutoplay(benchmark::State& state) {
    const std::string matches = std::to_string(state.range(0));
    double times = 0, worst = 0, peak = 0;
    for (auto _ : state) {
        const Zolvar::Test::TempFolder dir;
        Run run = Spawn({RINGER_BINARY, "--headless", "--autoplay", matches, "--seed", "1", "--utc-now", "1798136597",
                         "--data-dir", dir.path()});
        const double x = Figure(run.output, "wall s (");
        if (x < 0) return state.SkipWithError("the game printed no run line");
        times += x;
        worst = std::max(worst, Figure(run.output, "worst frame "));
        peak = std::max(peak, run.peakMiB);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["times_real_time"] = times / n;
    state.counters["worst_frame_ms"] = worst;
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_GameHeadlessAutoplay)->Arg(10)->Unit(benchmark::kSecond)->Iterations(3);

// From exec to the main menu answering a touch, against a bare SDL + GL window's start; the game is
// stopped once its menu answers. Headless (arg 0) or offscreen (arg 1).
void BM_GameStartToMenu(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    if (drawn && !Offscreen()) return state.SkipWithError("run with SDL_VIDEODRIVER=offscreen");
    double game = 0, bare = 0;
    for (auto _ : state) {
        const Zolvar::Test::TempFolder dir;
        std::vector<std::string> args{RINGER_BINARY, "--autoplay", "1", "--seed", "1", "--utc-now", "1798136597",
                                      "--data-dir", dir.path()};
        if (!drawn) args.insert(args.begin() + 1, "--headless");
        Run run = Spawn(args, kMenuLine, kMenuLine);
        Run yardstick = Spawn({BARE_WINDOW_BINARY}, "", "ready");
        if (run.startSeconds < 0 || yardstick.startSeconds < 0) return state.SkipWithError("no start line");
        state.SetIterationTime(run.startSeconds);
        game += run.startSeconds;
        bare += yardstick.startSeconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["start_s"] = game / n;
    state.counters["bare_window_s"] = bare / n;
    state.counters["vs_bare_window"] = bare > 0 ? game / bare : 0;
}
BENCHMARK(BM_GameStartToMenu)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Drawn offscreen through the menu and into a match: draw calls per frame, peak memory against a bare
// SDL + GL window's.
void BM_GameOffscreenFrames(benchmark::State& state) {
    if (!Offscreen()) return state.SkipWithError("run with SDL_VIDEODRIVER=offscreen");
    const std::string frames = std::to_string(state.range(0));
    double calls = 0, most = 0, worst = 0, peak = 0, barePeak = 0;
    for (auto _ : state) {
        const Zolvar::Test::TempFolder dir;
        Run run = Spawn({RINGER_BINARY, "--autoplay", "1", "--frames", frames, "--seed", "1", "--utc-now", "1798136597",
                         "--data-dir", dir.path()});
        Run yardstick = Spawn({BARE_WINDOW_BINARY});
        if (Figure(run.output, "draw calls per frame ") < 0) return state.SkipWithError("the game printed no run line");
        calls = Figure(run.output, "draw calls per frame ");
        most = std::max(most, Figure(run.output, "(most "));
        worst = std::max(worst, Figure(run.output, "worst frame "));
        peak = std::max(peak, run.peakMiB);
        barePeak = std::max(barePeak, yardstick.peakMiB);
    }
    state.counters["draw_calls_per_frame"] = calls;
    state.counters["most_draw_calls"] = most;
    state.counters["worst_frame_ms"] = worst;
    state.counters["peak_MiB"] = peak;
    state.counters["bare_window_peak_MiB"] = barePeak;
    state.counters["peak_vs_bare_window"] = barePeak > 0 ? peak / barePeak : 0;
}
BENCHMARK(BM_GameOffscreenFrames)->Arg(600)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
