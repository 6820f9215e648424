/*
 * Loads a text by joining the shared root folder, the name and ".txt", reading the file only if
 * the name passes PlainName.
 */
#include "engine/platform/TextResources.h"

#include "engine/platform/DataFolder.h"

namespace eng {

namespace {
std::string& Root() {
    static std::string root = ".";
    return root;
}

bool PlainName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the refused set; a NUL inside a name could cut the
    // path short.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}
}  // namespace

void TextResources::SetRoot(std::string dir) {
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    Root() = std::move(dir);
}

const std::string& TextResources::root() { return Root(); }

std::optional<std::string> TextResources::Load(std::string_view name, std::string* why) {
    // Stands as the reason when the name is refused, since ReadFile is then not called.
    std::string error = "not a plain file name";
    const std::string path = Root() + "/" + std::string(name) + ".txt";
    auto text = PlainName(name) ? DataFolder::ReadFile(path, kMaxFileBytes, true, error) : std::nullopt;
    if (!text && why) *why = std::move(error);
    return text;
}

}  // namespace eng
