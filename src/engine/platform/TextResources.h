#pragma once
// Texts shipped with the game, by name: "nicknames" is the file <root>/nicknames.txt.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class TextResources {
public:
    // The folder the texts are read from (the game's content folder).
    static void SetRoot(std::string dir);
    static const std::string& root();
    // The whole text, or nothing when it cannot be read or the name is not a plain file name: a name
    // with a path separator or ".." is refused, so that no name reaches outside the root.
    static std::optional<std::string> Load(std::string_view name);
};

}  // namespace eng
