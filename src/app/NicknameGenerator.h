#pragma once
// Opponent names, one per line of the "nicknames" text resource.
#include <string>
#include <vector>

namespace Zolvar {

class NicknameGenerator {
public:
    static inline std::vector<std::string> nicknames;

    // Splits the resource at every line feed, empty entries kept. Without the resource the list is
    // empty and every opponent is nameless.
    static void Init();
    static std::string GetRandomNickname();
};

}  // namespace Zolvar
