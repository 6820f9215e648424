#pragma once
// Small number helpers shared by the screens.
#include <cstdint>
#include <string>

namespace Zolvar::Helpers {

class MathHelper {
public:
    // A large amount in a few digits and a thousands suffix: 1234 -> "1.23K", 1234567 -> "1.23M".
    // significantNumbers digits at most, of which decimalCount at most after the point; amounts
    // short enough are written whole.
    static std::string ConvertToEngineeringNotation(uint64_t value, int significantNumbers, int decimalCount);
};

}  // namespace Zolvar::Helpers
