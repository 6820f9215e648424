/*
 * Turns a headless run into text and back, then plays that text again and says whether the second
 * run went the same way. ReplayRecorder fills a ReplayFile from input events and log lines while
 * the game runs; FormatReplay writes it out. ParseReplay reads it strictly, ReplayRunOptions
 * derives the run's options from it, and ReplayPlayer queues the recorded input frame by frame
 * while comparing the referee's log lines. Recorder and player share FrameNow for frame numbers
 * and IsRefereeLine for choosing lines, so both sides must keep using the same two. Verdict is
 * asked last, once the run has ended.
 */
#include "cli/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "cli/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/TextEscape.h"

namespace Zolvar {

namespace {

using Kind = eng::InputEvent::Kind;

// ParseReplay compares the whole first line with this text, so changing it makes files written
// before the change unreadable.
constexpr const char* kFormatLine = "ringer replay 1";
// The caps of the files these fields stand for, and room for any line the referee writes.
constexpr size_t kMaxSaveBytes = 1 << 20, kMaxRemoteFileBytes = 16 << 20;
// The text cap counts decoded bytes, so the hexadecimal word may be twice as long: 8192 digits.
constexpr size_t kMaxTextBytes = 4096, kMaxCheckChars = 1000;
constexpr uint64_t kMaxFrame = 1'000'000'000;  // as --frames
constexpr float kMaxCoordinate = 1e6f;
constexpr int kMaxFinger = 63;

// The flags a recording keeps: those that change what the game does.
const std::set<std::string_view> kGameFlags = {"--utc-now", "--remote",  "--play-level", "--autoplay",
                                               "--classic-shop", "--cheats", "--width",  "--height"};

// FormatEvent looks up the name by kind and ParseEvent the kind by name, so a new kind needs a row
// here as well as a case in both switches.
const std::pair<Kind, const char*> kKindNames[] = {
    {Kind::TouchDown, "down"}, {Kind::TouchMove, "move"},    {Kind::TouchUp, "up"},         {Kind::TouchCancel, "cancel"},
    {Kind::Pointer, "pointer"}, {Kind::Scroll, "scroll"},    {Kind::KeyDown, "key-down"},   {Kind::KeyUp, "key-up"},
    {Kind::Text, "text"},      {Kind::Acceleration, "tilt"},  {Kind::Stick, "stick"},
};

// Two lowercase digits a byte, high half first: the byte 0xE9 gives 14 and 9, so "e9".
std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Plain char may be signed; without the cast a byte from 0x80 up could shift to a negative
        // index into digits.
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// The inverse of Hex, and no looser: an odd length, a capital A to F or any other character
// returns nothing. "4a" gives 4 * 16 + 10 = 74, the letter J. An empty word is good and gives an
// empty string, so an empty file differs from a missing one.
std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    std::string out(hex.size() / 2, '\0');
    for (size_t i = 0; i < out.size(); ++i) {
        const int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::string Number(float v) {
    char text[32];
    // 0.1f is written as 0.100000001, which reads back as the same float; a shorter form could
    // move a touch slightly and make the replay drift.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));  // nine digits bring a float back exactly
    return text;
}

std::string FormatEvent(const eng::InputEvent& e) {
    std::string kind;
    for (const auto& [k, name] : kKindNames)
        if (k == e.kind) kind = name;
    const std::string point = Number(e.position.x) + " " + Number(e.position.y);
    // The order of the words here is the order ParseEvent reads them in, so the two switches must
    // change together. Only the fields a kind uses are written; the others come back with their
    // default values.
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::Pointer: return kind + " " + std::to_string(e.fingerId) + " " + point;
        case Kind::TouchCancel: return kind + " " + std::to_string(e.fingerId);
        case Kind::Scroll:
        case Kind::Stick: return kind + " " + point;
        case Kind::KeyDown:
        case Kind::KeyUp: return kind + " " + eng::KeyName(e.key);
        // Hexadecimal keeps typed spaces and line breaks from splitting the word or the line.
        case Kind::Text: return kind + " " + Hex(e.text);
        case Kind::Acceleration:
            return kind + " " + Number(e.acceleration.x) + " " + Number(e.acceleration.y) + " " + Number(e.acceleration.z);
    }
    return kind;
}

// The words of a line, split at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
    // Two spaces in a row give an empty word between them, which the field checks then refuse
    // where a number or name is due. An empty line gives one empty word, so the result has at
    // least one element and w[0] can be read without a test.
    std::vector<std::string_view> words;
    while (true) {
        const size_t space = line.find(' ');
        words.push_back(line.substr(0, space));
        if (space == std::string_view::npos) return words;
        line.remove_prefix(space + 1);
    }
}

// T is deduced from out, min and max together, so the bounds must have exactly the type of out;
// that is why callers write uint64_t{1} rather than 1.
template <class T>
bool ParseWhole(std::string_view text, T& out, T min, T max) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end test refuses trailing characters, as in "12x", which from_chars alone would accept
    // as 12. A number too big for T comes back as an error in ec. On failure out keeps its old
    // value.
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

bool ParseCoordinate(std::string_view text, float& out) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also reads "inf" and "nan". The finite test is needed for nan, since comparing it
    // with the bound is false and would let it through.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || std::fabs(v) > kMaxCoordinate)
        return false;
    out = v;
    return true;
}

// The event of an input line's words after its frame; "" when good, else what was expected.
std::string ParseEvent(const std::vector<std::string_view>& w, eng::InputEvent& e) {
    const std::string expected = "expected down|move|up|pointer FINGER X Y, cancel FINGER, scroll X Y, "
                                 "key-down|key-up KEY, text HEX, tilt X Y Z or stick X Y";
    // w still holds the whole line: w[0] is "input", w[1] the frame, w[2] the kind, and the kind's
    // own values start at w[3].
    if (w.size() < 3) return expected;
    bool known = false;
    for (const auto& [k, name] : kKindNames)
        if (w[2] == name) e.kind = k, known = true;
    if (!known) return expected + ", got \"" + eng::EscapeControls(std::string(w[2])) + "\"";
    const std::string kind(w[2]);
    // Has to be tested before finger or coordinates, which index into w without looking at its
    // size. For "input 12 down 0 100 200" there are six words, so count(3) holds.
    auto count = [&](size_t n) { return w.size() == 3 + n; };
    auto finger = [&] { return ParseWhole(w[3], e.fingerId, 0, kMaxFinger); };
    // Reads consecutive words from index from into the given floats. It starts at 4 for kinds with
    // a finger and at 3 for the rest.
    auto coordinates = [&](size_t from, std::initializer_list<float*> out) {
        size_t i = from;
        for (float* v : out)
            if (!ParseCoordinate(w[i++], *v)) return false;
        return true;
    };
    const std::string bound = " (coordinates within " + Number(kMaxCoordinate) + ")";
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::Pointer:
            if (!count(3) || !finger() || !coordinates(4, {&e.position.x, &e.position.y}))
                return kind + ": expected FINGER X Y, FINGER from 0 to " + std::to_string(kMaxFinger) + bound;
            return "";
        case Kind::TouchCancel:
            if (!count(1) || !finger()) return kind + ": expected FINGER from 0 to " + std::to_string(kMaxFinger);
            return "";
        case Kind::Scroll:
            if (!count(2) || !coordinates(3, {&e.position.x, &e.position.y})) return kind + ": expected X Y" + bound;
            return "";
        case Kind::Stick:
            // A stick uses the same position field as a point but has a tighter range, tested
            // after the words are parsed.
            if (!count(2) || !coordinates(3, {&e.position.x, &e.position.y}) || std::fabs(e.position.x) > 1 ||
                std::fabs(e.position.y) > 1)
                return kind + ": expected X Y, each from -1 to 1";
            return "";
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const std::optional<eng::Key> key = count(1) ? eng::KeyNamed(w[3]) : std::nullopt;
            if (!key) return kind + ": expected a key name such as Escape, Return, A or F1";
            e.key = *key;
            return "";
        }
        case Kind::Text: {
            // The length is tested before decoding, so an overlong word costs no allocation.
            std::optional<std::string> text = count(1) && w[3].size() <= 2 * kMaxTextBytes ? FromHex(w[3]) : std::nullopt;
            if (!text) return kind + ": expected the text's UTF-8 bytes in hexadecimal, at most " + std::to_string(kMaxTextBytes);
            e.text = std::move(*text);
            return "";
        }
        case Kind::Acceleration:
            if (!count(3) || !coordinates(3, {&e.acceleration.x, &e.acceleration.y, &e.acceleration.z}))
                return kind + ": expected X Y Z in units of gravity" + bound;
            return "";
    }
    return expected;
}

// The bag a line of the referee's is about ("Player bag 2"), or "" for a booking.
std::string_view BagOf(std::string_view line) {
    // The text before the marker names the bag. A booking has no such marker and gives "", which
    // Difference takes as no bag.
    const size_t at = line.find(" at rest at ");
    return at == std::string_view::npos ? std::string_view() : line.substr(0, at);
}

std::string Quoted(std::string_view line) { return "\"" + eng::EscapeControls(std::string(line)) + "\""; }

// The first difference between what the recording holds and what the replay wrote, in frame found.
std::string Difference(uint64_t frame, const ReplayCheck& expected, std::string_view found) {
    // Named only when the expected line belongs to another frame, so that two lines with equal
    // text still show how they differ.
    const std::string elsewhere = expected.frame != frame ? " at frame " + std::to_string(expected.frame) : "";
    // When both lines are about the same bag, its name is said once and only the remainders are
    // set side by side: "frame 40, Player bag 2: expected at rest at (1, 2), found at rest at (1,
    // 3)". Otherwise both lines are quoted whole.
    if (const std::string_view bag = BagOf(found); !bag.empty() && bag == BagOf(expected.line))
        return "frame " + std::to_string(frame) + ", " + std::string(bag) + ": expected" +
               std::string(std::string_view(expected.line).substr(bag.size())) + elsewhere + ", found" +
               std::string(found.substr(bag.size()));
    return "frame " + std::to_string(frame) + ": expected " + Quoted(expected.line) + elsewhere + ", found " + Quoted(found);
}

// The flags as the command line gives them.
std::vector<std::string> FlagWords(const std::vector<std::pair<std::string, std::string>>& flags) {
    // A flag and its value become separate words, and a switch, whose value is empty, becomes one.
    // A value with spaces stays a single word, as no shell splits it again.
    std::vector<std::string> words;
    for (const auto& [name, value] : flags) {
        words.push_back(name);
        if (!value.empty()) words.push_back(value);
    }
    return words;
}

// Gives 0 while no engine is current, a frame number ParseReplay refuses for inputs and checks.
uint64_t FrameNow() { return eng::Engine::HasCurrent() ? eng::Engine::Current().time().frameCount : 0; }

}  // namespace

bool IsRefereeLine(std::string_view line) {
    // rfind with position 0 can only match at the start, so a line that merely mentions a bag
    // further on is not taken. The recorder, the player and ParseReplay all filter with this test;
    // loosening it makes a replay compare lines that earlier recordings never kept.
    const bool bag = line.rfind("Player bag ", 0) == 0 || line.rfind("Opponent bag ", 0) == 0;
    return (bag && line.find(" at rest at (") != std::string_view::npos) ||
           (line.find(" booked: ") != std::string_view::npos && line.find(", saved state ") != std::string_view::npos);
}

// Each name used here must also be in kGameFlags, or ParseReplay refuses the file that was just
// written. The seed and the frame count are not flags here, as they have the seed and end lines.
std::vector<std::pair<std::string, std::string>> GameFlags(const RunOptions& o) {
    const RunOptions defaults;
    std::vector<std::pair<std::string, std::string>> flags;
    if (o.utcNow) flags.emplace_back("--utc-now", std::to_string(*o.utcNow));
    for (const auto& [key, value] : o.remoteValues) flags.emplace_back("--remote", key + "=" + value);
    if (o.playLevel) flags.emplace_back("--play-level", std::to_string(*o.playLevel));
    if (o.autoplay) flags.emplace_back("--autoplay", std::to_string(*o.autoplay));
    if (o.classicShop) flags.emplace_back("--classic-shop", "");
    if (o.cheats) flags.emplace_back("--cheats", "");
    // Sizes are kept only when they differ from the defaults: 540 wide leaves no flag, 720 gives
    // "--width 720". Changing the defaults in RunOptions therefore changes how recordings without
    // these flags play.
    if (o.width != defaults.width) flags.emplace_back("--width", std::to_string(o.width));
    if (o.height != defaults.height) flags.emplace_back("--height", std::to_string(o.height));
    return flags;
}

std::string FormatReplay(const ReplayFile& r) {
    std::string out = std::string(kFormatLine) + "\nbuild " + r.build + "\ncontent " + r.contentDigest + "\nseed " +
                      std::to_string(r.seed) + "\n";
    for (const auto& [name, value] : r.flags) out += "flag " + name + (value.empty() ? "" : " " + value) + "\n";
    // A missing file is written as "none" and an empty one as no digits at all, so the two stay
    // apart when read back.
    auto blob = [&](const char* field, const std::optional<std::string>& bytes) {
        out += std::string(field) + " " + (bytes ? Hex(*bytes) : "none") + "\n";
    };
    blob("save", r.save);
    blob("prefs", r.prefs);
    // This field has no "none" form; a run without the file leaves out the line, and ParseReplay
    // does not require it.
    if (r.remoteFile) blob("remote-file", r.remoteFile);
    // A frame's inputs come before its checks, as the frame takes its input first.
    size_t input = 0, check = 0;
    // Merges two lists that are each already in frame order. Inputs at frames 3 and 7 with checks
    // at 5 and 7 come out as input 3, check 5, input 7, check 7. ParseReplay refuses a frame that
    // goes backwards, so appending out of order would spoil the file.
    while (input < r.inputs.size() || check < r.checks.size()) {
        if (check >= r.checks.size() || (input < r.inputs.size() && r.inputs[input].frame <= r.checks[check].frame)) {
            out += "input " + std::to_string(r.inputs[input].frame) + " " + FormatEvent(r.inputs[input].event) + "\n";
            ++input;
        } else {
            out += "check " + std::to_string(r.checks[check].frame) + " " + r.checks[check].line + "\n";
            ++check;
        }
    }
    out += "end " + std::to_string(r.endFrame) + " save " + r.endSave + "\n";
    return out;
}

std::optional<ReplayFile> ParseReplay(std::string_view text, const std::string& fileName, std::string& error) {
    ReplayFile r;
    std::set<std::string> given;
    // Shared by inputs and checks, so the order holds across both kinds of line, not just within
    // each.
    uint64_t lastFrame = 1;
    bool ended = false;
    size_t number = 0;
    // Sets error and gives the empty result in one step; number is the line being read, counted
    // from 1.
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    auto digest = [](std::string_view w) {
        return w.size() == 16 && w.find_first_not_of("0123456789abcdef") == std::string_view::npos;
    };
    while (!text.empty()) {
        if (++number > kMaxReplayLines)
            return fail("more than " + std::to_string(kMaxReplayLines) + " lines, the most a replay file may hold");
        const size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // A last line with or without its newline is read alike, and a final newline adds no empty
        // line after it.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (number == 1) {
            if (line != kFormatLine)
                return fail("expected \"" + std::string(kFormatLine) + "\" (a replay file this game writes), got " + Quoted(line.substr(0, 80)));
            continue;
        }
        if (ended) return fail("expected nothing after the end line");
        const std::vector<std::string_view> w = Words(line);
        const std::string field(w[0]);
        // Flags, inputs and checks may repeat. Other fields go into given, which catches a second
        // copy here and a missing one after the loop.
        const bool once = field != "flag" && field != "input" && field != "check";
        if (once && !given.insert(field).second) return fail(field + ": given twice");
        // The rest is cut from the line itself and not joined from the words, so spaces inside a
        // value or a check survive. More than one word means there is a space after the field,
        // which keeps substr within the line.
        const std::string_view rest = w.size() > 1 ? line.substr(field.size() + 1) : std::string_view();
        if (field == "build") {
            if (rest.empty() || rest.size() > 80 || eng::EscapeControls(std::string(rest)) != rest)
                return fail("build: expected the game's name and version (ringer 0.1.0)");
            r.build = rest;
        } else if (field == "content") {
            if (!digest(rest)) return fail("content: expected a digest of sixteen hexadecimal digits");
            r.contentDigest = rest;
        } else if (field == "seed") {
            if (w.size() != 2 || !ParseWhole(w[1], r.seed, uint64_t{0}, ~uint64_t{0}))
                return fail("seed: expected a whole number from 0 to " + std::to_string(~uint64_t{0}));
        } else if (field == "flag") {
            if (w.size() < 2 || !kGameFlags.count(w[1]))
                return fail("flag: expected one of --utc-now, --remote, --play-level, --autoplay, --classic-shop, --cheats, "
                            "--width or --height");
            // For "flag --remote greeting=hello there" the value starts after the nine characters
            // of "--remote " and is "greeting=hello there".
            r.flags.emplace_back(std::string(w[1]), w.size() > 2 ? std::string(rest.substr(w[1].size() + 1)) : "");
        } else if (field == "save" || field == "prefs" || field == "remote-file") {
            const size_t cap = field == "remote-file" ? kMaxRemoteFileBytes : kMaxSaveBytes;
            std::optional<std::string>& bytes = field == "save" ? r.save : field == "prefs" ? r.prefs : r.remoteFile;
            // The optional stays empty, meaning there was no such file, while the field already
            // counts as given.
            if (field != "remote-file" && rest == "none") continue;
            // Two digits a byte make the limit 2 * cap, tested before the decoding allocates
            // anything.
            if (rest.size() > 2 * cap || !(bytes = FromHex(rest)))
                return fail(field + ": expected the file's bytes in hexadecimal, at most " + std::to_string(cap) +
                            (field == "remote-file" ? "" : ", or none"));
        } else if (field == "input" || field == "check") {
            uint64_t frame = 0;
            if (w.size() < 2 || !ParseWhole(w[1], frame, uint64_t{1}, kMaxFrame))
                return fail(field + ": expected a frame from 1 to " + std::to_string(kMaxFrame));
            // Equal frames are fine, as one frame may take several inputs and write several
            // checks.
            if (frame < lastFrame)
                return fail(field + ": frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame) +
                            "; expected the frames in order");
            lastFrame = frame;
            if (field == "input") {
                if (r.inputs.size() >= kMaxReplayLines) return fail("input: more inputs than a replay file may hold");
                ReplayInput input{frame, {}};
                if (std::string e = ParseEvent(w, input.event); !e.empty()) return fail("input: " + e);
                r.inputs.push_back(std::move(input));
            } else {
                const std::string_view check = w.size() > 2 ? rest.substr(w[1].size() + 1) : std::string_view();
                if (check.size() > kMaxCheckChars || eng::EscapeControls(std::string(check)) != check || !IsRefereeLine(check))
                    return fail("check: expected a line of the referee's (\"Player bag 1 at rest at ...\", \"Match booked: "
                                "... saved state ...\"), at most " + std::to_string(kMaxCheckChars) + " characters");
                r.checks.push_back({frame, std::string(check)});
            }
        } else if (field == "end") {
            if (w.size() != 4 || !ParseWhole(w[1], r.endFrame, uint64_t{1}, kMaxFrame) || w[2] != "save" ||
                !(digest(w[3]) || w[3] == "none"))
                return fail("end: expected FRAME save DIGEST, FRAME from 1 to " + std::to_string(kMaxFrame) +
                            ", DIGEST sixteen hexadecimal digits or none");
            // The run may end in the very frame of its last input or check, but not before it.
            if (r.endFrame < lastFrame)
                return fail("end: frame " + std::to_string(r.endFrame) + " comes before the last input or check's, " +
                            std::to_string(lastFrame));
            r.endSave = w[3];
            ended = true;
        } else {
            return fail("unknown field " + Quoted(field.substr(0, 40)) +
                        " (expected build, content, seed, flag, save, prefs, remote-file, input, check or end)");
        }
    }
    if (number == 0) {
        error = fileName + ": empty; expected a replay file (\"" + std::string(kFormatLine) + "\" and its fields)";
        return std::nullopt;
    }
    for (const char* required : {"build", "content", "seed", "save", "prefs", "end"})
        if (!given.count(required)) {
            error = fileName + ": " + required + ": missing (a replay file holds build, content, seed, save and prefs "
                    "lines, and ends with its end line)";
            return std::nullopt;
        }
    // Names were checked line by line; the values are checked here by the same parser that will
    // later read them. ReplayRunOptions relies on this and does not look at the parser's error.
    if (ParseResult parsed = ParseCommandLine(FlagWords(r.flags)); !parsed.error.empty()) {
        error = fileName + ": flag " + eng::EscapeControls(parsed.error);
        return std::nullopt;
    }
    return r;
}

RunOptions ReplayRunOptions(const ReplayFile& replay) {
    // Expects a replay that ParseReplay accepted. Headless, seed and frames are set after the
    // flags, so the recording's own values win.
    RunOptions options = ParseCommandLine(FlagWords(replay.flags)).options;
    options.headless = true;
    options.seed = replay.seed;
    options.frames = replay.endFrame;
    return options;
}

ReplayRecorder::ReplayRecorder(ReplayFile& into) : m_replay(into) {
    // The callbacks hold the ReplayFile and not the recorder, so the file must live for as long as
    // either can be called.
    ReplayFile* replay = &m_replay;
    if (eng::InputSystem* input = eng::InputSystem::Current())
        input->Observe([replay](const eng::InputEvent& e) { replay->inputs.push_back({FrameNow(), e}); });
    // The frame is read when the line is written, since the line itself doesn't carry it.
    m_sink = eng::Log::AddSink([replay](eng::LogLevel, std::string_view line) {
        if (IsRefereeLine(line)) replay->checks.push_back({FrameNow(), std::string(line)});
    });
}

// The number AddSink returned is what takes the callback out again.
ReplayRecorder::~ReplayRecorder() { eng::Log::RemoveSink(m_sink); }

// Keeps a reference to the replay, which must outlive the player. The sink captures this, so it
// has to be removed in the destructor before the object is gone.
ReplayPlayer::ReplayPlayer(const ReplayFile& replay, std::string fileName) : m_replay(replay), m_fileName(std::move(fileName)) {
    m_sink = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) {
        if (IsRefereeLine(line)) Check(FrameNow(), line);
    });
}

ReplayPlayer::~ReplayPlayer() { eng::Log::RemoveSink(m_sink); }

void ReplayPlayer::BeginFrame() {
    const uint64_t frame = FrameNow();
    eng::InputSystem* input = eng::InputSystem::Current();
    // Moves past the inputs up to this frame but queues only those of exactly this frame; one
    // whose frame has already gone by is dropped and not played late. With inputs at frames 3, 3
    // and 7, frame 3 queues two and leaves m_nextInput at 2 until frame 7.
    for (; m_nextInput < m_replay.inputs.size() && m_replay.inputs[m_nextInput].frame <= frame; ++m_nextInput)
        if (input && m_replay.inputs[m_nextInput].frame == frame) input->Enqueue(m_replay.inputs[m_nextInput].event);
}

void ReplayPlayer::Check(uint64_t frame, std::string_view line) {
    // Only the first difference is kept, so lines written between the request to quit and the real
    // end can't replace it.
    if (!m_difference.empty()) return;
    // A line too many is a difference as well; a line too few can only be seen at the end, by
    // Verdict.
    if (m_nextCheck >= m_replay.checks.size())
        m_difference = "frame " + std::to_string(frame) + ": found " + Quoted(line) + ", past the recording's last check";
    else if (const ReplayCheck& expected = m_replay.checks[m_nextCheck++]; expected.frame != frame || expected.line != line)
        m_difference = Difference(frame, expected, line);
    if (!m_difference.empty()) eng::Engine::Current().RequestQuit();  // the rest would only differ further
}

std::string ReplayPlayer::Verdict(uint64_t lastFrame, const std::string& endSave) const {
    // The causes are tried from the most telling to the least: a differing line, a check never
    // reached, the last frame, then the save. A differing line has to come first, because Check
    // then asks the run to quit, and the early end would otherwise be reported in place of its
    // cause.
    std::string why = m_difference;
    if (why.empty() && m_nextCheck < m_replay.checks.size())
        why = "frame " + std::to_string(m_replay.checks[m_nextCheck].frame) + ": expected " +
              Quoted(m_replay.checks[m_nextCheck].line) + ", found the run's end at frame " + std::to_string(lastFrame);
    else if (why.empty() && lastFrame != m_replay.endFrame)
        why = "the run ended at frame " + std::to_string(lastFrame) + ", the recording at frame " + std::to_string(m_replay.endFrame);
    else if (why.empty() && endSave != m_replay.endSave)
        why = "the save at the end: expected digest " + m_replay.endSave + ", found " + endSave;
    return why.empty() ? "" : m_fileName + ": the replay differs from the recording: " + why;
}

}  // namespace Zolvar
