/*
 * Reads a flat JSON object into a map of texts, storing integers as their decimal digits.
 */
#include "app/RemoteValues.h"

namespace Zolvar {

void ReadRemoteValues(const ContentFile& file, std::map<std::string, std::string>& values) {
    ContentNode root = file.root();
    if (!root.json().is_object()) root.Fail("an object of remote keys");
    // Entries visited before a bad one are already in values when Fail throws.
    for (const auto& [key, value] : root.json().items()) {
        if (value.is_number_integer())
            values[key] = value.dump();
        else if (value.is_string())
            values[key] = value.get<std::string>();
        else
            root.Child(key).Fail("an integer or a string");
    }
}

}  // namespace Zolvar
