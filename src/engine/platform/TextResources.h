#pragma once
// Texts shipped with the game, by name: "nicknames" is the file <root>/nicknames.txt.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class TextResources {
public:
    // The folder the texts are read from (the game's content folder).
    static void SetRoot(std::string dir);
    static const std::string& root();
    // The most a text may hold; the shipped ones hold a few KB.
    static constexpr uint64_t kMaxFileBytes = 16 << 20;
    // The whole text, or nothing when it cannot be read, is past kMaxFileBytes or the name is not a
    // plain file name (with why, when given): a name with a path separator or ".." is refused, so that
    // no name reaches outside the root.
    static std::optional<std::string> Load(std::string_view name, std::string* why = nullptr);
};

}  // namespace eng
