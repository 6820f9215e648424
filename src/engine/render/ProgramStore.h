#pragma once
// Where the renderer keeps its linked shader programs between runs: one blob, read and written whole by
// whoever keeps the game's files. Either function missing: nothing is kept.
#include <functional>
#include <optional>
#include <string>

namespace eng {

struct ProgramStore {
    std::function<std::optional<std::string>()> read;
    std::function<void(const std::string&)> write;
};

}  // namespace eng
