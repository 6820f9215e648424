/*
 * Wraps a text in a fixed binary frame and takes it out again. Wrap writes the constant prefix,
 * the length in groups of 7 bits, the text and an end byte. Unwrap checks the same pieces in the
 * same order and reports the first that does not fit. Both take the prefix from Prefix(), so the
 * two directions cannot drift apart.
 */
#include "app/SaveEnvelope.h"

#include <array>
#include <cstdint>

namespace Zolvar {

namespace {
constexpr uint8_t kHeaderRecord = 0x00;
constexpr uint8_t kStringRecord = 0x06;
constexpr uint8_t kEndRecord = 0x0B;
constexpr int32_t kRootId = 1;

// Header record, then the string record's type and object id: everything before the length.
constexpr std::array<int32_t, 4> kHeaderValues = {kRootId, -1, 1, 0};  // root id, header id, major, minor
// 1 + 16 + 1 + 4 = 22 bytes: record type, four integers, record type, object id.
constexpr size_t kPrefixSize = 1 + 4 * kHeaderValues.size() + 1 + 4;

void PutInt32(std::string& out, int32_t value) {
    auto u = static_cast<uint32_t>(value);
    // Lowest byte first, whatever the machine's own byte order: 1 becomes 01 00 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

int32_t GetInt32(std::string_view bytes, size_t at) {
    uint32_t u = 0;
    // The cast through uint8_t stops a negative char from spreading its sign over the higher
    // bytes.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

std::string Prefix() {
    std::string out;
    out.push_back(static_cast<char>(kHeaderRecord));
    for (int32_t v : kHeaderValues) PutInt32(out, v);
    out.push_back(static_cast<char>(kStringRecord));
    PutInt32(out, kRootId);
    return out;
}
}  // namespace

std::string SaveEnvelope::Wrap(std::string_view text) {
    std::string out = Prefix();
    out.reserve(kPrefixSize + 5 + text.size() + 1);
    auto length = static_cast<uint32_t>(text.size());
    do {
        // Lowest group first, with the top bit set while more follow: 300 is written as AC 02. The
        // do loop gives an empty text its single 0 byte.
        uint8_t group = length & 0x7F;
        length >>= 7;
        out.push_back(static_cast<char>(length ? group | 0x80 : group));
    } while (length);
    out.append(text);
    out.push_back(static_cast<char>(kEndRecord));
    return out;
}

std::optional<std::string> SaveEnvelope::Unwrap(std::string_view bytes, std::string& error) {
    if (bytes.size() < kPrefixSize) {
        error = "too short for a save file";
        return std::nullopt;
    }
    const std::string prefix = Prefix();
    // Everything but the string record's type must match; a different record type is its own fault.
    if (bytes.substr(0, kPrefixSize - 5) != std::string_view(prefix).substr(0, kPrefixSize - 5)) {
        error = "not a save file header";
        return std::nullopt;
    }
    if (static_cast<uint8_t>(bytes[kPrefixSize - 5]) != kStringRecord) {
        error = "the saved object is not a string";
        return std::nullopt;
    }
    if (GetInt32(bytes, kPrefixSize - 4) != kRootId) {
        error = "the string is not the root object";
        return std::nullopt;
    }
    size_t at = kPrefixSize;
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Five groups are enough for a 32-bit length; a sixth is refused before the shift grows
        // further.
        if (shift > 28) {
            error = "the text length is malformed";
            return std::nullopt;
        }
        if (at >= bytes.size()) {
            error = "cut short in the text length";
            return std::nullopt;
        }
        auto byte = static_cast<uint8_t>(bytes[at++]);
        length |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) break;
    }
    if (length > INT32_MAX) {
        error = "the text length is malformed";
        return std::nullopt;
    }
    // The extra byte is the end record; counting it here keeps the read at at + length below
    // inside bytes.
    if (bytes.size() - at < length + 1) {
        error = "cut short: " + std::to_string(bytes.size() - at) + " bytes left for a text of " +
                std::to_string(length);
        return std::nullopt;
    }
    // Bytes after the end record are refused as well.
    if (static_cast<uint8_t>(bytes[at + length]) != kEndRecord || bytes.size() != at + length + 1) {
        error = "no end record after the text";
        return std::nullopt;
    }
    return std::string(bytes.substr(at, length));
}

}  // namespace Zolvar
