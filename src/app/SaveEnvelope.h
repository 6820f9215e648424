#pragma once
// The binary envelope of product.sav: the serialisation of a single string object (header record,
// string record with its length in 7-bit groups, end record), around the JSON text of the progress.
#include <optional>
#include <string>
#include <string_view>

namespace Zolvar {

class SaveEnvelope {
public:
    // The file's bytes for text.
    static std::string Wrap(std::string_view text);
    // The text inside bytes, or nothing, with error saying what is wrong.
    static std::optional<std::string> Unwrap(std::string_view bytes, std::string& error);
};

}  // namespace Zolvar
