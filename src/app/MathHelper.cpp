/*
 * Shortens a large amount to its leading digits and a thousands suffix, working on the decimal
 * text, so surplus digits are cut off and not rounded.
 */
#include "app/MathHelper.h"

#include <algorithm>
#include <array>

namespace Zolvar::Helpers {

namespace {
constexpr std::array<const char*, 14> kSuffixes = {"",   "K",  "M",  "B",  "T",  "Qa", "Qi",
                                                   "Sx", "Sp", "Oc", "No", "Dc", "Un", "Du"};
}  // namespace

std::string MathHelper::ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount) {
    const std::string digits = std::to_string(value);
    const int n = static_cast<int>(digits.size());
    if (n <= significantNumbers) return digits;

    // One to three digits stand before the point: 1234567 has n = 7, so lead is 1 and the suffix
    // index (7 - 1) / 3 = 2 gives M.
    const int lead = n % 3 == 0 ? 3 : n % 3;
    std::string text = digits.substr(0, static_cast<size_t>(lead));
    const int rest = significantNumbers - lead;
    if (rest >= 1) {
        const int decimals = std::min(rest, decimalCount);
        std::string fraction = digits.substr(static_cast<size_t>(lead), static_cast<size_t>(std::max(decimals, 0)));
        // The shortest form of the number: no trailing zeros after the point, no bare point.
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        if (!fraction.empty()) text += "." + fraction;
    }
    // A uint64_t has at most 20 digits, so the index is at most 19 / 3 = 6 and stays inside the
    // table.
    return text + kSuffixes[static_cast<size_t>((n - 1) / 3)];
}

}  // namespace Zolvar::Helpers
