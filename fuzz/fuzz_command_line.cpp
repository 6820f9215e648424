// Any command line (arguments separated by NUL bytes), parsed and then run as main runs it: a refused
// line must name a flag; an accepted one must hold every number inside its flag's range and start the
// game it describes. The run is kept inside the fuzzer's folder: it is headless and short, and a path
// may only name something there (relative, without ".."), where a copy of the content, a remote file
// and a script wait as "content", "remote.json" and "script.txt".
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzGame.h"
#include "app/ContentFile.h"
#include "cli/CommandLine.h"
#include "gameplay/GameAssetsLoader.h"
#include "ui_framework/CanvasFit.h"

namespace {

bool Confined(const std::string& path) { return path.empty() || (path[0] != '/' && path.find("..") == std::string::npos); }

// The folder to run in, with the files a line may name, made once; the current folder from then on.
// What a run leaves there (a data folder, a log) goes before the next, so that no line starts from
// what an earlier one saved.
void PrepareRunFolder() {
    namespace fs = std::filesystem;
    static const std::set<fs::path> kept = [] {
        const std::string dir = Zolvar::Fuzz::EmptyFolder("run");
        fs::copy(RINGER_CONTENT_DIR, dir + "/content", fs::copy_options::recursive);
        Zolvar::Fuzz::WriteFile(dir + "/remote.json", R"({"ThreeBags":"1","BoardSize":2})");
        Zolvar::Fuzz::WriteFile(dir + "/script.txt", "wait 30\ntap 0.5 0.2\nswipe 0.5 0.1 0.5 0.6 12\nkey Escape\n");
        if (chdir(dir.c_str()) != 0) std::abort();
        std::set<fs::path> paths{".", "content"};
        for (const auto& entry : fs::recursive_directory_iterator(".")) paths.insert(entry.path().lexically_normal());
        return paths;
    }();
    std::vector<fs::path> left;
    for (const auto& entry : fs::recursive_directory_iterator("."))
        if (!kept.count(entry.path().lexically_normal())) left.push_back(entry.path());
    for (const fs::path& path : left) fs::remove_all(path);
}

// The asset tables of the shipped content (the game's own, or its copy in the run folder), read once: no
// flag changes them, and reading them took a fifth of every line's run. Any other content folder is read
// as the game reads it, and so is a screen the flags' pictures would be painted for at another density.
Zolvar::GameAssets Assets(const Zolvar::GameConfig& config) {
    namespace fs = std::filesystem;
    std::error_code failed;
    const std::string folder = Zolvar::ContentFile::Folder();
    if (!fs::equivalent(folder, "content", failed) && !fs::equivalent(folder, RINGER_CONTENT_DIR, failed))
        return Zolvar::LoadGameAssets(config);
    static const float density = Zolvar::CanvasFit::PaintDensity();
    if (Zolvar::CanvasFit::PaintDensity() != density) return Zolvar::LoadGameAssets(config);
    static const Zolvar::GameAssets read = Zolvar::LoadGameAssets(config);
    return read;
}

// A refusal is one line: a line break in it may only be one a path of the line brought, which the
// terminal shows escaped.
bool OneLine(std::string error, const Zolvar::RunOptions& o) {
    for (const std::string* path : {&o.dataDir, &o.contentDir, &o.remoteFile, &o.script, &o.record, &o.replay})
        if (path->find('\n') != std::string::npos)
            for (size_t at; (at = error.find(*path)) != std::string::npos;) error.erase(at, path->size());
    return error.find('\n') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    if (args.size() == 1 && args[0].empty()) args.clear();
    const Zolvar::ParseResult parsed = Zolvar::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        if (parsed.error.find("--") == std::string::npos && parsed.error.rfind("unknown flag", 0) != 0) std::abort();
        return 0;
    }
    Zolvar::RunOptions o = parsed.options;
    if ((o.frames && *o.frames < 1) || o.atFrame < 1 || o.width < 64 || o.height < 64 || (o.autoplay && *o.autoplay < 1) ||
        (o.playLevel && *o.playLevel < 1))
        std::abort();
    if (parsed.help || parsed.version) return 0;
    for (const std::string* path : {&o.dataDir, &o.contentDir, &o.remoteFile, &o.script, &o.screenshot, &o.record, &o.replay})
        if (!Confined(*path)) return 0;

    PrepareRunFolder();
    o.headless = true;
    o.screenshot.clear();
    if (o.dataDir.empty()) o.dataDir = "data";  // never the player's own folder
    o.frames = std::min<uint64_t>(o.frames.value_or(Zolvar::Fuzz::kFrames), Zolvar::Fuzz::kFrames);
    std::string error;
    if (Zolvar::RunGame(o, error, Assets) != 0 && !OneLine(error, o)) std::abort();
    return 0;
}
