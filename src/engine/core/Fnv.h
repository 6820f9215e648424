#pragma once
// 64-bit FNV-1a: a short digest that stays the same from build to build and machine to machine, to tell
// whether two runs saw the same bytes (not a guard against anyone who means harm).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace eng {

constexpr uint64_t kFnvStart = 14695981039346656037ull;

constexpr uint64_t Fnv1a(std::string_view bytes, uint64_t hash = kFnvStart) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Sixteen hexadecimal digits.
inline std::string HexDigest(uint64_t hash) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace eng
