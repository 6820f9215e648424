#pragma once
// Small number helpers shared by the game.
#include <cstdint>
#include <limits>
#include <string>

namespace Zolvar::Helpers {

class MathHelper {
public:
    // A large amount in a few digits and a thousands suffix: 1234 -> "1.23K", 1234567 -> "1.23M".
    // significantNumbers digits at most, of which decimalCount at most after the point; amounts
    // short enough are written whole.
    static std::string ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount);

    // Money and counters stop at the ends of their type instead of wrapping round.
    // a + b for b >= 0.
    template <class T>
    static constexpr T SaturatingAdd(T a, T b) {
        return a > std::numeric_limits<T>::max() - b ? std::numeric_limits<T>::max() : static_cast<T>(a + b);
    }
    // a - b for unsigned values, at least 0.
    template <class T>
    static constexpr T SaturatingSubtract(T a, T b) {
        return a < b ? T{0} : static_cast<T>(a - b);
    }
};

}  // namespace Zolvar::Helpers
