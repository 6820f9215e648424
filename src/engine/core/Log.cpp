#include "engine/core/Log.h"

#include <cstdio>
#include <map>

#include "engine/core/LineFile.h"
#include "engine/core/TextEscape.h"

namespace eng {

namespace {
struct LogState {
    LineFile file;
    bool echo = true;
    LogLevel consoleLevel = LogLevel::Notice;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};
// Built on first use, so logging works even from other static initialisers.
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // A line may quote what came from outside: it stays one line.
    const std::string escaped = EscapeControls(text);
    const std::string_view line = escaped;
    LogState& s = State();
    if (s.echo && level >= s.consoleLevel) {
        FILE* out = level <= LogLevel::Notice ? stdout : stderr;
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        std::fflush(out);  // a piped terminal still sees each result as it comes
    }
    s.file.Append(line);
    for (auto& [id, sink] : s.sinks) sink(level, line);
}

bool Log::SetFile(const std::string& path, uint64_t maxBytes, std::string& error) {
    return State().file.Open(path, maxBytes, error);
}

void Log::CloseFile() { State().file.Close(); }

void Log::SetConsoleLevel(LogLevel lowest) {
#ifdef __EMSCRIPTEN__
    lowest = LogLevel::Info;  // a page's console is where its log is read: every line goes there
#endif
    State().consoleLevel = lowest;
}

void Log::SetEcho(bool echo) { State().echo = echo; }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids are not reused, so removing an old one twice cannot drop a newer sink.
    int id = s.nextSink++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

}  // namespace eng
