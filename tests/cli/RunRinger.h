#pragma once
// Runs the game binary with the given arguments (and env, as env(1) arguments before it: "-u DISPLAY",
// "VAR=VALUE"); its exit status, and all it printed in out.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace Zolvar::Test {

inline int RunRinger(const std::string& args, std::string& out, const std::string& env = "") {
    const std::string cmd = "env " + env + " " + RINGER_BINARY + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    out.clear();
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace Zolvar::Test
