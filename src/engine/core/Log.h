#pragma once
// Plain log lines to the file once one is set (game.log) and to the terminal: Info lines are the game's
// own records and reach the terminal only when asked (--verbose); Notice lines are what a person running
// the game wants to see (results, files written) and go to standard output with the warnings and errors
// (standard error).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Notice, Warning, Error };

class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Notice(std::string_view line) { Write(LogLevel::Notice, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Appends every later line to path, moved to path.1 whenever it would pass maxBytes. False, with
    // error saying why, when path cannot be opened (a symbolic link is not followed).
    static bool SetFile(const std::string& path, uint64_t maxBytes, std::string& error);
    static void CloseFile();
    // The lowest level the terminal shows (Notice unless changed; in a browser, whose console is the
    // terminal, every level); the file and the sinks see every line.
    static void SetConsoleLevel(LogLevel lowest);
    // The terminal echo as a whole; tests and benchmarks turn it off.
    static void SetEcho(bool echo);
    // A sink sees every line (tests capture lines through it). Returns an id for RemoveSink.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace eng
