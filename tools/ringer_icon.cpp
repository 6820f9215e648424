// Writes the game's icon as a PNG, for the install: ringer_icon FILE SIZE
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gameplay/GameIcon.h"

// Exits with 2 on bad arguments, 1 when the write fails, 0 otherwise.
int main(int argc, char** argv) {
    // A wrong argument count or non-numeric SIZE becomes 0, which the range check rejects.
    int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: ringer_icon FILE SIZE (SIZE in pixels, 16 to 1024)\n");
        return 2;
    }
    const std::filesystem::path file = argv[1];
    std::error_code ec;
    // A bare file name has no parent to create; ec keeps a failure here from throwing, so the
    // write is still tried.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!eng::WritePng(*Zolvar::PaintGameIcon(size), file.string())) {
        std::fprintf(stderr, "ringer_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
