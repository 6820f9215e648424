#pragma once
// A replay file (--record FILE, --replay FILE): one headless run, enough to play it again frame for frame
// in a fresh data folder and to tell whether it played the same. Text, one field a line:
//
//   ringer replay 1                        the format and its version
//   build ringer 0.1.0                     the game that recorded it
//   content 0123456789abcdef               a digest of its content folder and remote values
//   seed 5
//   flag --autoplay 3                      a flag of the run that changes the game (any number)
//   save HEX | save none                   the save file and preferences the run began from, as bytes
//   prefs HEX | prefs none
//   remote-file HEX                        the --remote-file's bytes, when the run had one
//   input FRAME KIND ...                   an input event as the frame took it (below)
//   check FRAME LINE                       a line of the referee's: a bag at rest, a match booked
//   end FRAME save HEX16 | end FRAME save none    the last frame, and a digest of the save it left
//
// Input kinds: down|move|up|pointer FINGER X Y, cancel FINGER, scroll X Y, key-down|key-up NAME,
// text HEX (UTF-8), tilt X Y Z; points in screen pixels, y up. Inputs and checks come in frame order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace Zolvar {

// A recording is a few hundred lines a match; a day of matches stays far under these.
constexpr uint64_t kMaxReplayBytes = 64 << 20;
constexpr size_t kMaxReplayLines = 4'000'000;

struct ReplayInput {
    uint64_t frame = 0;
    eng::InputEvent event;
};

// A line of the referee's (a bag at rest, a booking with its saved state) and the frame it was written in.
struct ReplayCheck {
    uint64_t frame = 0;
    std::string line;
};

struct ReplayFile {
    std::string build;          // "ringer 0.1.0"
    std::string contentDigest;  // sixteen hexadecimal digits
    uint64_t seed = 0;
    std::vector<std::pair<std::string, std::string>> flags;  // name and value ("" for a switch), in order
    std::optional<std::string> save, prefs, remoteFile;      // bytes; none: there was no such file
    std::vector<ReplayInput> inputs;
    std::vector<ReplayCheck> checks;
    uint64_t endFrame = 0;
    std::string endSave;        // a digest of the save file at the end, or "none"
};

// Whether a log line is one the referee writes for a replay to check.
bool IsRefereeLine(std::string_view line);

// The flags of a run that change the game, as a replay file keeps them.
std::vector<std::pair<std::string, std::string>> GameFlags(const RunOptions& options);

std::string FormatReplay(const ReplayFile& replay);
// On a bad file returns nothing and sets error to "FILE:LINE: FIELD: what was expected" ("FILE: ..." for
// the file as a whole). The flags are checked as the command line checks them.
std::optional<ReplayFile> ParseReplay(std::string_view text, const std::string& fileName, std::string& error);
// The run a replay file's flags describe, headless, with its seed and its end.
RunOptions ReplayRunOptions(const ReplayFile& replay);

// Writes down a run as it plays: every input event the frames take and every referee line.
class ReplayRecorder : public eng::EngineSystem {
public:
    explicit ReplayRecorder(ReplayFile& into);
    ~ReplayRecorder() override;

private:
    ReplayFile& m_replay;
    int m_sink = 0;
};

// Plays a recording's input into the frames and compares the referee's lines with it as they come;
// the first that differs stops the run.
class ReplayPlayer : public eng::EngineSystem {
public:
    ReplayPlayer(const ReplayFile& replay, std::string fileName);
    ~ReplayPlayer() override;
    int order() const override { return -2000; }  // before the input system takes its queue
    void BeginFrame() override;
    // At the end of the run: "" when it played as recorded, else the first difference.
    std::string Verdict(uint64_t lastFrame, const std::string& endSave) const;

private:
    void Check(uint64_t frame, std::string_view line);

    const ReplayFile& m_replay;
    std::string m_fileName;
    size_t m_nextInput = 0, m_nextCheck = 0;
    std::string m_difference;
    int m_sink = 0;
};

}  // namespace Zolvar
