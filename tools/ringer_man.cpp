// Writes the manual page, ringer(6), from the command line's own tables, for the install: ringer_man FILE
#include <cstdio>
#include <fstream>

#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ringer_man FILE\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    if (!(out << Zolvar::ManPage()) || !out.flush()) {
        std::fprintf(stderr, "ringer_man: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
