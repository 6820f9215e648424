/*
 * Turns the arguments into RunOptions, and writes the help and the manual page largely from the
 * same tables. ParseCommandLine looks each argument up in Flags(), finds its value after an equals
 * sign or in the next argument, and hands it to the flag's apply function, which checks and stores
 * it. The names seen are then tested against the replay list and the combination table, and a last
 * check compares two frame numbers. Usage and ManPage walk the flag, command and key tables, so a
 * new row reaches both texts.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <set>
#include <string_view>

namespace Zolvar {

namespace {

// The clock runs in 64 bits; the calendar the game shows ends with the year 9999.
constexpr int64_t kLastSecondOfYear9999 = 253402300799;

// The whole text must be the number: "12x" fails because from_chars stops before its end, and
// empty text or an overflow fails through ec. An unsigned T refuses "-1" rather than wrapping it
// round. out is written on success alone, so a refused value leaves the caller's number as it was.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

// One flag: its name, the name of its value (empty for a switch) and what it does to the options. A flag
// is given once unless it is repeatable, as a second value would silently replace the first.
struct Flag {
    const char* name;
    // Printed in the help and in the "missing" error; the parser also tests its first character to
    // tell whether the flag takes a value.
    const char* value;
    std::string help;
    // Returns an error, or "" when good; none for --help and --version, which the parser answers itself.
    std::function<std::string(RunOptions&, const std::string&)> apply;
    // Tested by its first character, so a flag without a short form needs the empty string here,
    // not null.
    const char* shortName = "";
    bool repeatable = false;
};

using Apply = std::function<std::string(RunOptions&, const std::string&)>;

// A bounded number into a plain or optional field; a bad one is answered with what and the bounds.
template <class T, class Field>
Apply Number(Field RunOptions::*field, T min, T max, const char* what) {
    // The closure is stored in the static flag table and outlives this call, so it copies the
    // bounds and the field pointer. what is copied as a bare pointer and must point to text that
    // lasts, such as a literal.
    return [=](RunOptions& o, const std::string& v) -> std::string {
        T n{};
        if (!ParseNumber(v, n, min, max))
            return std::string("expected ") + what + " from " + std::to_string(min) + " to " + std::to_string(max) +
                   ", got \"" + v + "\"";
        // The same assignment fills a plain field or an optional one, which thereby also records
        // that the flag was given.
        o.*field = n;
        return "";
    };
}

// An empty value, as in "--data-dir=", is refused because an empty string stands for a flag that
// was not given, as the screenshot check at the end of ParseCommandLine relies on.
Apply Text(std::string RunOptions::*field) {
    return [=](RunOptions& o, const std::string& v) -> std::string {
        if (v.empty()) return "expected a non-empty value";
        o.*field = v;
        return "";
    };
}

// A switch: a flag without a value that sets one field.
Apply Switch(bool RunOptions::*field) {
    // The value is ignored: the parser has already refused one written with an equals sign, and
    // never takes the next argument for a switch.
    return [=](RunOptions& o, const std::string&) {
        o.*field = true;
        return std::string();
    };
}

// Built on the first call and constant from then on, so the parser may keep pointers to its
// entries. Rows stop after apply when they have no short name and are not repeatable.
const std::vector<Flag>& Flags() {
    // The help texts below quote their defaults from a fresh RunOptions, so changing a default
    // there changes the help with it.
    const RunOptions defaults;
    static const std::vector<Flag> flags = {
        {"--help", "", "print the flags and keys, and exit", nullptr, "-h"},
        {"--version", "", "print the version and exit", nullptr, "-v"},
        {"--headless", "", "no window, no GL, no audio: a fixed 60 Hz clock as fast as the machine allows",
         Switch(&RunOptions::headless)},
        {"--frames", "N", "stop after N frames (default: run until quit)",
         Number<uint64_t>(&RunOptions::frames, 1, 1'000'000'000ull, "a number of frames")},
        {"--seed", "N", "seed of the random source, to replay a run (default: a new one every run, written to game.log)",
         Number<uint64_t>(&RunOptions::seed, 0, std::numeric_limits<uint64_t>::max(), "a whole number")},
        {"--data-dir", "DIR",
         "where the save file, preferences, game.log and analytics live (default: ~/.local/share/Zolvar/Ringer, "
         "or $XDG_DATA_HOME/Zolvar/Ringer)",
         Text(&RunOptions::dataDir)},
        {"--content-dir", "DIR", "read the game's content from DIR (default: the content installed with the game)",
         Text(&RunOptions::contentDir)},
        {"--remote", "KEY=VALUE", "serve a remote configuration value (repeatable)",
         [](RunOptions& o, const std::string& v) -> std::string {
             // Splits at the first equals sign, so "a=b=c" is the key "a" with the value "b=c". An
             // empty key is refused, an empty value is not.
             size_t eq = v.find('=');
             if (eq == std::string::npos || eq == 0) return "expected KEY=VALUE, got \"" + v + "\"";
             // Pairs are appended in the order given, and a repeated key keeps both of its
             // entries.
             o.remoteValues.emplace_back(v.substr(0, eq), v.substr(eq + 1));
             return "";
         },
         "", true},
        {"--remote-file", "FILE", "remote configuration values from a JSON file", Text(&RunOptions::remoteFile)},
        {"--utc-now", "SECONDS", "pretend the UTC clock reads SECONDS since 1970 (testing daily gifts)",
         Number<int64_t>(&RunOptions::utcNow, 0, kLastSecondOfYear9999, "seconds since 1970")},
        {"--screenshot", "FILE", "write a PNG of one frame (no display needed with SDL_VIDEODRIVER=offscreen)",
         Text(&RunOptions::screenshot)},
        {"--at-frame", "N", "the frame --screenshot captures (default " + std::to_string(defaults.atFrame) + ")",
         Number<uint64_t>(&RunOptions::atFrame, 1, 1'000'000'000ull, "a frame number")},
        {"--width", "PIXELS", "window width (default " + std::to_string(defaults.width) + ")",
         Number<int>(&RunOptions::width, 64, 16384, "a width in pixels")},
        {"--height", "PIXELS", "window height (default " + std::to_string(defaults.height) + ")",
         Number<int>(&RunOptions::height, 64, 16384, "a height in pixels")},
        {"--fullscreen", "", "start in full screen (F11 switches)", Switch(&RunOptions::fullscreen)},
        {"--autoplay", "N", "a bot plays N matches through the screens, then quits",
         Number<int>(&RunOptions::autoplay, 1, 1'000'000, "a number of matches")},
        {"--screens", "DIR",
         "with --autoplay: a PNG of every screen the bot reaches, and its laid-out texts (DIR/texts.jsonl), in DIR",
         Text(&RunOptions::screensDir)},
        {"--script", "FILE", "scripted touches and key presses (the format is in README.md)", Text(&RunOptions::script)},
        {"--play-level", "N", "start level N of the current list directly",
         Number<int>(&RunOptions::playLevel, 1, 100'000, "a level number")},
        {"--classic-shop", "", "the menu's shop button opens the classic shop (one scrolling row, no effects tab)",
         Switch(&RunOptions::classicShop)},
        {"--cheats", "", "the developer's cheat menu: a CHEATS button (or F1) opens it over the game",
         Switch(&RunOptions::cheats)},
        {"--demo-scene", "", "show the engine's demo scene", Switch(&RunOptions::demoScene)},
        {"--record", "FILE",
         "write a replay file of this headless run: the build, its content's digest, the seed, the save and flags it "
         "began from, every input by frame and where every bag came to rest",
         Text(&RunOptions::record)},
        {"--replay", "FILE",
         "play a replay file again headless, in a data folder of its own, and check that every bag rests where it "
         "did and the save ends as it did (the first difference names its frame and bag)",
         Text(&RunOptions::replay)},
        {"--verbose", "", "every log line on the terminal (default: results, warnings and errors; all go to game.log)",
         Switch(&RunOptions::verbose)},
    };
    return flags;
}

// Flags that cannot be honoured together, or one that means nothing without another.
struct Combination {
    // The rule is looked at only when this flag was given. Both names must be spelled exactly as
    // in Flags(), since they are compared with the long names collected there.
    const char* flag;
    const char* other;
    bool needsOther;   // false: the two exclude each other
    // Ends the error message, after the two flags and a colon.
    const char* why;
};

// Rows are tried from the top and the first one broken is reported. An exclusion needs one row,
// not two, because it fires when both flags are present, whichever came first.
const Combination kCombinations[] = {
    {"--screenshot", "--headless", false, "a screenshot needs a renderer (use SDL_VIDEODRIVER=offscreen for no display)"},
    {"--at-frame", "--screenshot", true, "it says which frame the screenshot captures"},
    {"--screens", "--autoplay", true, "it records the screens the bot reaches"},
    {"--screens", "--headless", false, "the screens' pictures need a renderer (use SDL_VIDEODRIVER=offscreen for no display)"},
    {"--demo-scene", "--autoplay", false, "the bot plays the game's screens, which the demo scene does not have"},
    {"--demo-scene", "--play-level", false, "the demo scene has no levels"},
    {"--classic-shop", "--demo-scene", false, "the demo scene has no shop"},
    {"--classic-shop", "--play-level", false, "a level played directly has no menu to open the shop from"},
    {"--cheats", "--demo-scene", false, "the demo scene has no game to cheat in"},
    {"--cheats", "--play-level", false, "a level played directly has none of the game's screens"},
    {"--play-level", "--autoplay", false, "the bot plays from the main screen"},
    {"--record", "--headless", true, "a replay plays on the fixed clock of a headless run"},
    {"--record", "--demo-scene", false, "the demo scene has no game to play again"},
};

// What a replay takes from the command line; the file holds the rest of the run.
const std::set<std::string> kWithReplay = {"--replay", "--headless", "--content-dir", "--verbose"};

}  // namespace

// args must not hold the program's name, which would be answered as an unknown flag. The first
// error ends the parse, and the options then keep whatever was applied before it, so error has to
// be looked at before they are used.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    // Holds long names even when the short one was typed, so "-h --help" counts as the same flag
    // twice.
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i], value;
        bool inlineValue = false;
        // Only arguments that begin with two dashes are split: "--width=800" becomes "--width" and
        // "800". The cut is at the first equals sign, so "--remote=a=b" hands on "a=b" whole.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (arg == f.name || (f.shortName[0] && arg == f.shortName)) flag = &f;
        if (!flag) {
            r.error = "unknown flag \"" + args[i] + "\"";
            return r;
        }
        // insert both records the name and tells whether it was there already. Repeatable flags
        // are recorded too, as the checks after the loop need every name.
        if (!seen.insert(flag->name).second && !flag->repeatable) {
            r.error = std::string(flag->name) + ": given twice; give it once";
            return r;
        }
        // Parsing goes on after help or version, so a bad flag further along still sets error
        // beside them.
        if (!flag->apply) {
            (std::string(flag->name) == "--help" ? r.help : r.version) = true;
            continue;
        }
        bool takesValue = flag->value[0] != '\0';
        if (takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = std::string(flag->name) + ": missing " + flag->value;
                return r;
            }
            // Takes the next argument whatever it looks like, so a value may begin with dashes,
            // and moves i past it so that it is not read as a flag.
            value = args[++i];
        } else if (!takesValue && inlineValue) {
            r.error = std::string(flag->name) + " takes no value";
            return r;
        }
        // The apply functions know nothing of the flag's name; it is put in front of their message
        // here.
        if (std::string e = flag->apply(r.options, value); !e.empty()) {
            r.error = std::string(flag->name) + ": " + e;
            return r;
        }
    }
    // This is a list of what is allowed, so a flag newly added to Flags() is refused with --replay
    // until it is listed. It runs before the combination table, and names the first offender in
    // alphabetical order, not in the order typed.
    if (seen.count("--replay"))
        for (const std::string& flag : seen)
            if (!kWithReplay.count(flag)) {
                r.error = flag + " cannot go with --replay: the replay file holds the run's seed, flags, save and input, "
                                 "and it plays headless in a data folder of its own (only --headless, --content-dir and "
                                 "--verbose go with it)";
                return r;
            }
    for (const Combination& c : kCombinations) {
        // count on a set is 0 or 1, so comparing it with needsOther serves both kinds of rule.
        // With "--at-frame" alone, 0 differs from true and the rule is broken; for two flags that
        // exclude each other, 1 differs from false.
        if (!seen.count(c.flag) || seen.count(c.other) == c.needsOther) continue;
        r.error = std::string(c.flag) + (c.needsOther ? " needs " : " cannot go with ") + c.other + ": " + c.why;
        return r;
    }
    const RunOptions& o = r.options;
    // Compares values, not mere presence, so the default atFrame counts too when --at-frame was
    // not given. With --frames 100, frame 100 passes and 101 is refused; without --frames there is
    // no limit.
    if (!o.screenshot.empty() && o.frames && o.atFrame > *o.frames)
        r.error = "--at-frame " + std::to_string(o.atFrame) + ": the run stops at frame " + std::to_string(*o.frames) +
                  " (--frames), before the screenshot";
    return r;
}

namespace {

// The save commands beside the game's own run, and the keys of the window: with the flags, the help and
// the manual page are written from these tables alone.
struct Command {
    const char* words;
    const char* value;
    const char* help;
};
// These rows are text for the help and the manual. ParseCommandLine knows no commands and would
// answer "save" as an unknown flag.
const Command kCommands[] = {
    {"save show", "FILE", "print a save file as JSON"},
    {"save write", "FILE", "read JSON on standard input and write it as a save file"},
};

struct Key {
    const char* name;
    const char* help;
};
// Text alone: an edit here changes what is printed, not what a key does.
const Key kKeys[] = {
    {"mouse", "your finger: press, swipe up and let go to throw; click to press a button"},
    {"Esc", "back (the phone's back button)"},
    {"K", "shake the phone, while held"},
    {"A", "snow over the menu for ten seconds, in the Christmas season"},
    {"F1", "the cheat menu open and closed, with --cheats"},
    {"F11", "full screen on and off"},
    {"typing", "the player's name, once its field on the main screen is pressed: Backspace deletes, Return or Esc ends it"},
};

// A line of the help: the label, then its text wrapped at word breaks, going on under its own first word.
void AppendHelpLine(std::string& u, std::string line, std::string_view words) {
    constexpr size_t kColumn = 26, kWidth = 100;
    // Pads the label to column 26, or to two spaces past its end when it is longer, so label and
    // text never touch. A short label leaves 74 characters for the text.
    line.resize(std::max(line.size() + 2, kColumn), ' ');
    while (!words.empty()) {
        size_t room = kWidth > line.size() ? kWidth - line.size() : 0;
        // Looks for the last space at or before index room; a space exactly there is dropped, so
        // the line still fits.
        size_t cut = words.size() <= room ? words.size() : words.rfind(' ', room);
        // A first word wider than the room has no space to break at, and goes out whole, past the
        // width, rather than being cut.
        if (cut == std::string_view::npos || cut == 0) cut = std::min(words.find(' '), words.size());
        u += line + std::string(words.substr(0, cut)) + "\n";
        // Drops the space at the break as well. At least one character goes on every turn, which
        // is what ends the loop.
        words.remove_prefix(std::min(cut + 1, words.size()));
        line.assign(kColumn, ' ');
    }
}

// Gives "-h, --help" for a flag with a short name and "--frames N" for one with a value.
std::string FlagLabel(const Flag& f) {
    return (f.shortName[0] ? std::string(f.shortName) + ", " : "") + f.name + (f.value[0] ? std::string(" ") + f.value : "");
}

// Text as roff reads it: a backslash and a minus are escaped, and a line cannot start a request.
std::string Roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // The zero-width \& keeps a leading dot or quote from being read as a request. Only the start
    // of the text is looked at, so a passage must not contain line breaks.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::string Usage() {
    std::string u = "usage: ringer [flags]\n";
    for (const Command& c : kCommands) {
        std::string line = std::string("       ringer ") + c.words + " " + c.value;
        // The help starts at column 33, or one space after a longer command. The longest row here,
        // "save write FILE", takes 29 characters with its indent.
        line.resize(std::max(line.size() + 1, size_t{33}), ' ');
        u += line + c.help + "\n";
    }
    u += "\nflags:\n";
    for (const Flag& f : Flags()) AppendHelpLine(u, "  " + FlagLabel(f), f.help);
    u += "\nkeys in the window:\n";
    for (const Key& k : kKeys) AppendHelpLine(u, std::string("  ") + k.name, k.help);
    return u;
}

// Requests count only at the start of a line, so each passage that goes through Roff is closed
// with a line break before the next request. Requests and font changes stay outside Roff, which
// would escape their backslashes.
std::string ManPage() {
    std::string m = std::string(".TH RINGER 6 \"\" \"ringer ") + RINGER_VERSION + "\" \"Games\"\n" +
                    ".nh\n"  // flags and paths are not broken across lines
                    ".SH NAME\n"
                    "ringer \\- bean\\-bag toss against a computer opponent\n"
                    ".SH SYNOPSIS\n"
                    ".B ringer\n"
                    ".RI [ flags ]\n";
    for (const Command& c : kCommands) m += std::string(".br\n.B ringer ") + c.words + "\n.I " + c.value + "\n";
    m += ".SH DESCRIPTION\n" +
         Roff("A single-player 3D bean-bag toss game. You and a computer opponent take turns throwing bags at a "
              "slanted board with a hole: through the hole scores 3, resting near it 2, elsewhere on the board 1, "
              "off the board 0. Swipe up to throw. Around the matches: a level progression, a player rank, "
              "tournaments over territory maps, money bonus levels, coins, cosmetic items from a shop, missions, "
              "gifts and a daily reward calendar.") +
         "\n.PP\n" +
         Roff("It runs in a window (the mouse is your finger, Esc is the phone's back button), offscreen for "
              "screenshots (with SDL_VIDEODRIVER=offscreen), and headless for tests and bots (--headless).") +
         "\n.SH COMMANDS\n";
    // .TP takes the next line as the label and what follows as its indented text, so the two must
    // stay on separate lines.
    for (const Command& c : kCommands)
        m += std::string(".TP\n\\fB") + Roff(c.words) + "\\fR \\fI" + Roff(c.value) + "\\fR\n" + Roff(c.help) + "\n";
    m += ".SH OPTIONS\n";
    for (const Flag& f : Flags()) {
        m += ".TP\n";
        if (f.shortName[0]) m += "\\fB" + Roff(f.shortName) + "\\fR, ";
        m += "\\fB" + Roff(f.name) + "\\fR" + (f.value[0] ? " \\fI" + Roff(f.value) + "\\fR" : "") + "\n" + Roff(f.help) + "\n";
    }
    // The exception for --remote is written by hand, and has to follow the repeatable marks in
    // Flags().
    m += ".PP\n" +
         Roff("A flag is given once, except --remote. A bad flag, or flags that cannot be honoured together, print "
              "one line naming the flag and what was expected.") +
         "\n.SH KEYS\n";
    for (const Key& k : kKeys) m += std::string(".TP\n\\fB") + Roff(k.name) + "\\fR\n" + Roff(k.help) + "\n";
    // The sections from here on come from no table, so a change to the folders, the environment
    // variables or the exit codes has to be repeated here.
    m += ".SH ENVIRONMENT\n"
         ".TP\n\\fBSDL_VIDEODRIVER\\fR\n" +
         Roff("offscreen draws without a display (for --screenshot); without it and with neither DISPLAY nor "
              "WAYLAND_DISPLAY set, the game says so and exits.") +
         "\n.TP\n\\fBXDG_DATA_HOME\\fR\n" + Roff("where the data folder is, when set (Zolvar/Ringer under it).") +
         "\n.SH FILES\n"
         ".TP\n\\fI~/.local/share/Zolvar/Ringer\\fR\n" +
         Roff("the save file, preferences, game.log and analytics.jsonl (another folder with --data-dir).") +
         "\n.SH EXIT STATUS\n"
         ".TP\n\\fB0\\fR\nthe run ended as asked\n"
         ".TP\n\\fB1\\fR\n" + Roff("a screenshot that was not written, or a replay that did not play as it was recorded") +
         "\n.TP\n\\fB2\\fR\n" + Roff("a bad flag, a bad script, replay or content file, a replay of another build or content, a save command that failed, or no display to open a window on") + "\n";
    return m;
}

// Uses the same macro as the manual's title line, so the two cannot disagree.
std::string VersionLine() { return std::string("ringer ") + RINGER_VERSION; }

}  // namespace Zolvar
