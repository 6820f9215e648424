#pragma once
// Small number helpers shared by the game.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace Zolvar::Helpers {

class MathHelper {
public:
    // A large amount in a few digits and a thousands suffix: 1234 -> "1.23K", 1234567 -> "1.23M".
    // significantNumbers digits at most, of which decimalCount at most after the point; amounts
    // short enough are written whole.
    static std::string ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount);

    // Money and counters stop at the ends of their type instead of wrapping round.
    // a + b for b >= 0, at most ceiling (a counter whose screens read fewer digits than its type holds).
    template <class T>
    static constexpr T SaturatingAdd(T a, T b, T ceiling = std::numeric_limits<T>::max()) {
        return a >= ceiling || b > ceiling - a ? ceiling : static_cast<T>(a + b);
    }
    // a - b for unsigned values, at least 0.
    template <class T>
    static constexpr T SaturatingSubtract(T a, T b) {
        return a < b ? T{0} : static_cast<T>(a - b);
    }
    // value as a T: past either end of T it stops at that end, and NaN counts as 0. A float made from
    // T's largest value rounds up to the first value past it, so the comparison is on the safe side.
    template <class T, class From>
    static constexpr T SaturatingCast(From value) {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_floating_point_v<From>) {
            if (!(value == value)) return T{0};
            if (value >= static_cast<From>(Limits::max())) return Limits::max();
            if (value <= static_cast<From>(Limits::lowest())) return Limits::lowest();
        } else {
            if (std::cmp_greater(value, Limits::max())) return Limits::max();
            if (std::cmp_less(value, Limits::lowest())) return Limits::lowest();
        }
        return static_cast<T>(value);
    }
};

}  // namespace Zolvar::Helpers
