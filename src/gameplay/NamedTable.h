#pragma once
// Tables of authored kinds (patterns, effect shapes, prop kinds) whose entries carry a `name`: the
// names content may use, and the entry a name stands for.
#include <string>
#include <string_view>
#include <vector>

namespace Zolvar {

template <class Entry, size_t N>
std::vector<std::string> NamesOf(const Entry (&table)[N]) {
    std::vector<std::string> out;
    for (const Entry& e : table) out.emplace_back(e.name);
    return out;
}

// The entry of that name, or nullptr.
template <class Entry, size_t N>
const Entry* FindByName(const Entry (&table)[N], std::string_view name) {
    for (const Entry& e : table)
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace Zolvar
