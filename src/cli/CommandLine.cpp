#include "cli/CommandLine.h"

#include <charconv>
#include <functional>
#include <limits>

namespace Zolvar {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

// One flag: its name, the name of its value (empty for a switch) and what it does to the options.
struct Flag {
    const char* name;
    const char* value;
    const char* help;
    std::function<std::string(RunOptions&, const std::string&)> apply;  // returns an error, or "" when good
};

using Apply = std::function<std::string(RunOptions&, const std::string&)>;

// A bounded number into a plain or optional field.
template <class T, class Field>
Apply Number(Field RunOptions::*field, T min, T max, const char* what) {
    return [=](RunOptions& o, const std::string& v) -> std::string {
        T n{};
        if (!ParseNumber(v, n, min, max)) return std::string("expected ") + what + ", got \"" + v + "\"";
        o.*field = n;
        return "";
    };
}

Apply Text(std::string RunOptions::*field) {
    return [=](RunOptions& o, const std::string& v) -> std::string {
        if (v.empty()) return "expected a non-empty value";
        o.*field = v;
        return "";
    };
}

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", "", "print this help and exit", nullptr},
        {"--headless", "", "no window, no GL, no audio: a fixed 60 Hz clock as fast as the machine allows",
         [](RunOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "N", "stop after N frames", Number<uint64_t>(&RunOptions::frames, 1, 1'000'000'000ull, "a whole number of frames from 1")},
        {"--seed", "N", "seed of the random source, for repeatable runs",
         [](RunOptions& o, const std::string& v) -> std::string {
             if (!ParseNumber<uint64_t>(v, o.seed, 0, std::numeric_limits<uint64_t>::max()))
                 return "expected a whole number, got \"" + v + "\"";
             o.seedGiven = true;
             return "";
         }},
        {"--data-dir", "DIR", "where the save file, preferences, log and analytics live", Text(&RunOptions::dataDir)},
        {"--content-dir", "DIR", "read the game's content from DIR", Text(&RunOptions::contentDir)},
        {"--remote", "KEY=VALUE", "serve a remote configuration value (repeatable)",
         [](RunOptions& o, const std::string& v) -> std::string {
             size_t eq = v.find('=');
             if (eq == std::string::npos || eq == 0) return "expected KEY=VALUE, got \"" + v + "\"";
             o.remoteValues.emplace_back(v.substr(0, eq), v.substr(eq + 1));
             return "";
         }},
        {"--remote-file", "FILE", "remote configuration values from a JSON file", Text(&RunOptions::remoteFile)},
        {"--utc-now", "SECONDS", "pretend the UTC clock reads SECONDS since 1970 (testing daily gifts)",
         Number<uint32_t>(&RunOptions::utcNow, 0, std::numeric_limits<uint32_t>::max(), "seconds since 1970")},
        {"--screenshot", "FILE", "write a PNG of one frame", Text(&RunOptions::screenshot)},
        {"--at-frame", "N", "the frame --screenshot captures (default 1)",
         Number<uint64_t>(&RunOptions::atFrame, 1, 1'000'000'000ull, "a frame number from 1")},
        {"--width", "PIXELS", "window width", Number<int>(&RunOptions::width, 64, 16384, "a width in pixels")},
        {"--height", "PIXELS", "window height", Number<int>(&RunOptions::height, 64, 16384, "a height in pixels")},
        {"--autoplay", "N", "a bot plays N matches through the screens, then quits",
         Number<int>(&RunOptions::autoplay, 1, 1'000'000, "a number of matches from 1")},
        {"--script", "FILE", "scripted touches and key presses", Text(&RunOptions::script)},
        {"--play-level", "N", "start level N of the current list directly",
         Number<int>(&RunOptions::playLevel, 1, 100'000, "a level number from 1")},
        {"--demo-scene", "", "show the engine's demo scene",
         [](RunOptions& o, const std::string&) {
             o.demoScene = true;
             return std::string();
         }},
    };
    return flags;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i], value;
        bool inlineValue = false;
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (arg == f.name) flag = &f;
        if (!flag) {
            r.error = "unknown flag \"" + args[i] + "\"";
            return r;
        }
        if (std::string(flag->name) == "--help") {
            r.help = true;
            continue;
        }
        bool takesValue = flag->value[0] != '\0';
        if (takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = std::string(flag->name) + ": missing " + flag->value;
                return r;
            }
            value = args[++i];
        } else if (!takesValue && inlineValue) {
            r.error = std::string(flag->name) + " takes no value";
            return r;
        }
        if (std::string e = flag->apply(r.options, value); !e.empty()) {
            r.error = std::string(flag->name) + ": " + e;
            return r;
        }
    }
    if (!r.options.screenshot.empty() && r.options.headless)
        r.error = "--screenshot needs a renderer: leave out --headless (use SDL_VIDEODRIVER=offscreen for no display)";
    return r;
}

std::string Usage() {
    std::string u =
        "usage: ringer [flags]\n"
        "       ringer save show FILE     print a save file as JSON\n"
        "       ringer save write FILE    read JSON on standard input and write it as a save file\n\nflags:\n";
    for (const Flag& f : Flags()) {
        std::string left = std::string("  ") + f.name + (f.value[0] ? std::string(" ") + f.value : "");
        if (left.size() < 26) left.resize(26, ' ');
        else left += "  ";
        u += left + f.help + "\n";
    }
    return u;
}

}  // namespace Zolvar
