#include "engine/core/TextEscape.h"

#include <cstdint>

namespace eng {

namespace {
// The length of the UTF-8 sequence of a printable character at the start of text; 0 for a control
// character (C0, DEL, C1) or a byte that does not start a well-formed sequence.
size_t PrintableLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    uint32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool wellFormed = code >= kShortest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return wellFormed && !(code >= 0x80 && code <= 0x9F) ? length : 0;
}
}  // namespace

std::string EscapeControls(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        size_t n = PrintableLength(text);
        if (n > 0) {
            out.append(text.substr(0, n));
        } else {
            const auto c = static_cast<unsigned char>(text[0]);
            out += "\\x";
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
            n = 1;
        }
        text.remove_prefix(n);
    }
    return out;
}

}  // namespace eng
