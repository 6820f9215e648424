/*
 * Decode, Length and Prefix step through the text with Next, so they agree on what counts as one
 * code point, malformed bytes included. Append does the reverse, and DropLast works backwards from
 * the end.
 */
#include "engine/ui/Utf8.h"

namespace eng::Utf8 {

namespace {
constexpr uint32_t kReplacement = 0xFFFD;

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Reads one code point at i and moves i past it.
uint32_t Next(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    // The lead byte's high bits give the number of bytes to follow: 0xE2 is 1110 0010, so two. A
    // stray continuation byte matches no pattern and yields -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return kReplacement;
    // The mask strips the length bits: 0x1F, 0x0F or 0x07 for one, two or three further bytes.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so the next call reads it afresh.
        if (i >= s.size() || !Continuation(static_cast<unsigned char>(s[i]))) return kReplacement;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}
}  // namespace

std::vector<uint32_t> Decode(std::string_view text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

void Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        Next(text, i);
        ++n;
    }
    return n;
}

std::string DropLast(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && Continuation(static_cast<unsigned char>(text[end - 1]))) --end;
    // The loop has passed the continuation bytes, so one more byte, the lead, is dropped; empty
    // text stays empty.
    return std::string(text.substr(0, end > 0 ? end - 1 : 0));
}

std::string Prefix(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) Next(text, i);
    return std::string(text.substr(0, i));
}

}  // namespace eng::Utf8
