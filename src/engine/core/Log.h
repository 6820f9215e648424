#pragma once
// Plain log lines to standard output and, once a file is set, to that file (game.log).
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Appends every later line to path; an empty path closes the file.
    static bool SetFile(const std::string& path);
    // Standard output echo; tests and benchmarks turn it off.
    static void SetEcho(bool echo);
    // A sink sees every line (tests capture lines through it). Returns an id for RemoveSink.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace eng
