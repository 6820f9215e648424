// ringer: the game, its headless runner and its small tools.
#include <cstdio>
#include <string>
#include <vector>

#include "RunGame.h"
#include "app/SaveInspector.h"
#include "cli/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/TextEscape.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Tested before the flags are parsed, so the words after "save" reach the save tool as typed.
    if (!args.empty() && args[0] == "save") return Zolvar::RunSaveCommand({args.begin() + 1, args.end()});

    Zolvar::ParseResult parsed = Zolvar::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        // Control characters are escaped before the text reaches the terminal. A bad command line
        // ends with status 2.
        std::fprintf(stderr, "ringer: %s (ringer --help lists the flags)\n", eng::EscapeControls(parsed.error).c_str());
        return 2;
    }
    // Help wins when both flags are given.
    if (parsed.help || parsed.version) {
        std::fputs(parsed.help ? Zolvar::Usage().c_str() : (Zolvar::VersionLine() + "\n").c_str(), stdout);
        return 0;
    }
    eng::Log::SetConsoleLevel(parsed.options.verbose ? eng::LogLevel::Info : eng::LogLevel::Notice);
    // The callback hands the status back unchanged and prints only for a failure that has a
    // message.
    return Zolvar::RunGame(parsed.options, [](int status, const std::string& error) {
        if (status != 0 && !error.empty()) std::fprintf(stderr, "ringer: %s\n", eng::EscapeControls(error).c_str());
        return status;
    });
}
