#pragma once
// Scripted touches and key presses (--script FILE), fed to the input system frame by frame exactly
// like a player's. One command a line; '#' starts a comment:
//
//   wait N                    let N frames pass
//   tap X Y                   press and release at a point
//   down X Y | move X Y | up X Y
//   swipe X1 Y1 X2 Y2 N       press, slide over N frames, release
//   key NAME                  press a key and release it on the next frame (Escape, Space, A, F1...)
//   hold NAME N               press a key and release it N frames later; the script goes on meanwhile
//   text "WORDS"              type text
//   quit                      end the run
//
// Points are fractions of the screen from the bottom-left corner (0.5 0.25 is the middle of the
// lower quarter), or pixels when written with "px" (120px 300px).
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace Zolvar {

struct ScriptPoint {
    float x = 0, y = 0;
    bool xPixels = false, yPixels = false;
    eng::Vector2 ToScreen() const;
};

struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Key, Text, Quit } kind = Kind::Wait;
    int frames = 0;
    ScriptPoint point;
    eng::Key key = eng::Key::None;
    std::string text;
    int line = 0;
};

// The most a script may hold; the longest real ones are a few hundred lines.
constexpr uint64_t kMaxScriptBytes = 64 << 20;
constexpr int kMaxScriptLines = 1'000'000;
constexpr size_t kMaxScriptEvents = 1'000'000;  // steps once taps and swipes are spelled out

// Parses a script; on a bad line returns nothing and sets error to "FILE:LINE: what was expected", on
// a script past its caps to "FILE: ..." naming the cap.
std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, const std::string& fileName,
                                                           std::string& error);

// Plays the commands, one step per frame, before the input system reads its queue.
class InputScriptSystem : public eng::EngineSystem {
public:
    explicit InputScriptSystem(std::vector<ScriptCommand> commands) : m_commands(std::move(commands)) {}
    int order() const override { return -100; }
    void BeginFrame() override;
    bool finished() const { return m_next >= m_commands.size() && m_wait == 0; }

private:
    std::vector<ScriptCommand> m_commands;
    size_t m_next = 0;
    int m_wait = 0;
    std::vector<std::pair<eng::Key, int>> m_held;  // keys down, with the frames until their release
};

}  // namespace Zolvar
