#pragma once
// The little UTF-8 handling texts and input fields need.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::Utf8 {

// Code points of the text; a malformed byte becomes U+FFFD.
std::vector<uint32_t> Decode(std::string_view text);
void Append(std::string& out, uint32_t codepoint);
size_t Length(std::string_view text);
// The text without its last code point.
std::string DropLast(std::string_view text);
// At most `count` code points from the start.
std::string Prefix(std::string_view text, size_t count);

}  // namespace eng::Utf8
