/*
 * Reads a script into a flat list of steps, then plays the list into the input system.
 * ParseInputScript spells taps and swipes out as down, move and up steps, so playing needs no
 * notion of a gesture. BeginFrame starts at most one step a frame, with one counter for waiting
 * and a list of held keys that runs on beside it. Points keep the script's units until they are
 * played.
 */
#include "cli/InputScript.h"

#include <charconv>
#include <sstream>

#include "engine/core/TextEscape.h"
#include "engine/input/Screen.h"

namespace Zolvar {

namespace {

using Kind = ScriptCommand::Kind;

// A swipe is built step by step in memory; a minute of frames is more than any gesture needs.
constexpr int kMaxSwipeFrames = 3600;

// "120px" gives 120 with pixels set and no range check; a bare number must lie from 0 to 1, so
// "1.5" is refused.
bool ParseCoordinate(const std::string& word, float& value, bool& pixels) {
    std::string_view w = word;
    pixels = w.size() > 2 && w.substr(w.size() - 2) == "px";
    if (pixels) w.remove_suffix(2);
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    return ec == std::errc() && end == w.data() + w.size() && (pixels || (value >= 0.0f && value <= 1.0f));
}

}  // namespace

// Reads the screen size when the step is played, so fractions follow a resized window. At a width
// of 1280, 0.5 becomes 640.
eng::Vector2 ScriptPoint::ToScreen() const {
    return {xPixels ? x : x * static_cast<float>(eng::Screen::width()),
            yPixels ? y : y * static_cast<float>(eng::Screen::height())};
}

std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, const std::string& fileName,
                                                           std::string& error) {
    std::vector<ScriptCommand> out;
    std::istringstream lines(text);
    std::string line;
    // Asked before each line, not after each step: one line adds at most 3602 steps, so the list
    // overshoots the cap by little.
    auto tooManySteps = [&] {
        if (out.size() <= kMaxScriptEvents) return false;
        error = fileName + ": more than " + std::to_string(kMaxScriptEvents) +
                " steps (a tap is two, a swipe its frames and two), the most a script may hold";
        return true;
    };
    for (int number = 1; std::getline(lines, line); ++number) {
        if (number > kMaxScriptLines) {
            error = fileName + ": more than " + std::to_string(kMaxScriptLines) + " lines, the most a script may hold";
            return std::nullopt;
        }
        if (tooManySteps()) return std::nullopt;
        // A '#' after the first double quote is kept, so that quoted text may contain one.
        if (size_t hash = line.find('#'); hash != std::string::npos && line.find('"') > hash) line.resize(hash);
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        auto fail = [&](const std::string& what) {
            error = fileName + ":" + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        auto point = [&](ScriptPoint& p) {
            std::string a, b;
            return words >> a >> b && ParseCoordinate(a, p.x, p.xPixels) && ParseCoordinate(b, p.y, p.yPixels);
        };
        // Zero must be refused: a wait would leave m_wait at -1, a held key would count past zero
        // and never be released, and a swipe would divide by it.
        auto count = [&](int& n) { return words >> n && n >= 1; };
        ScriptCommand c;
        c.line = number;
        if (verb == "wait") {
            c.kind = Kind::Wait;
            if (!count(c.frames)) return fail("wait: expected a number of frames from 1");
            out.push_back(c);
        } else if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
            if (!point(c.point)) return fail(verb + ": expected X Y as fractions 0..1 of the screen or pixels (120px)");
            c.kind = verb == "move" ? Kind::Move : verb == "up" ? Kind::Up : Kind::Down;
            out.push_back(c);
            if (verb == "tap") {
                c.kind = Kind::Up;
                out.push_back(c);
            }
        } else if (verb == "swipe") {
            ScriptPoint from, to;
            int frames = 0;
            if (!point(from) || !point(to) || !count(frames) || frames > kMaxSwipeFrames)
                return fail("swipe: expected X1 Y1 X2 Y2 FRAMES, FRAMES from 1 to " + std::to_string(kMaxSwipeFrames));
            c.kind = Kind::Down;
            c.point = from;
            out.push_back(c);
            // Starts at 1 because the press already stands at the first point. From 0.2 to 0.8
            // over 3 frames the moves are 0.4, 0.6 and 0.8, and the release reuses the last.
            for (int i = 1; i <= frames; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(frames);
                c.kind = Kind::Move;
                c.point = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.xPixels, from.yPixels};
                out.push_back(c);
            }
            c.kind = Kind::Up;
            out.push_back(c);
        } else if (verb == "key" || verb == "hold") {
            std::string name;
            std::optional<eng::Key> key;
            if (!(words >> name) || !(key = eng::KeyNamed(name)))
                return fail(verb + ": expected a key name such as Escape, Space, Return, A or F1");
            c.kind = Kind::Key;
            c.key = *key;
            // A key press is a hold of one frame.
            c.frames = 1;
            if (verb == "hold" && (!count(c.frames) || c.frames > kMaxSwipeFrames))
                return fail("hold: expected NAME FRAMES, FRAMES from 1 to " + std::to_string(kMaxSwipeFrames));
            out.push_back(c);
        } else if (verb == "text") {
            // Cuts from the raw line, first quote to last, so spaces and inner quotes survive.
            size_t open = line.find('"'), close = line.rfind('"');
            if (open == std::string::npos || close == open) return fail("text: expected \"WORDS\" in double quotes");
            c.kind = Kind::Text;
            c.text = line.substr(open + 1, close - open - 1);
            out.push_back(c);
            // Skips the check for extra words, which would trip over the quoted text.
            continue;
        } else if (verb == "quit") {
            c.kind = Kind::Quit;
            out.push_back(c);
        } else {
            return fail("unknown command \"" + eng::EscapeControls(verb) + "\" (expected wait, tap, down, move, up, swipe, key, hold, text or quit)");
        }
        // Also catches "wait 2.5", where the count reads 2 and leaves ".5".
        if (std::string extra; words >> extra) return fail("unexpected \"" + eng::EscapeControls(extra) + "\" after " + verb);
    }
    // The steps of the last line have not been checked yet.
    if (tooManySteps()) return std::nullopt;
    return out;
}

void InputScriptSystem::BeginFrame() {
    // Runs before the wait can return, so keys are released during waits too. A key pressed below
    // is first counted on the next frame, and so stays down for one frame at least.
    for (auto& [key, frames] : m_held)
        if (--frames == 0) eng::Input::InjectKeyUp(key);
    std::erase_if(m_held, [](const auto& held) { return held.second == 0; });
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    if (m_next >= m_commands.size()) return;
    const ScriptCommand& c = m_commands[m_next++];
    switch (c.kind) {
        // This frame is the first of the wait: "wait 3" leaves 2, and the next step plays on the
        // fourth frame.
        case Kind::Wait: m_wait = c.frames - 1; break;
        case Kind::Down: eng::Input::InjectTouchDown(0, c.point.ToScreen()); break;
        case Kind::Move: eng::Input::InjectTouchMove(0, c.point.ToScreen()); break;
        case Kind::Up: eng::Input::InjectTouchUp(0, c.point.ToScreen()); break;
        case Kind::Key:
            eng::Input::InjectKeyDown(c.key);
            m_held.emplace_back(c.key, c.frames);
            break;
        case Kind::Text: eng::Input::InjectText(c.text); break;
        case Kind::Quit: eng::Engine::Current().RequestQuit(); break;
    }
}

}  // namespace Zolvar
