// The short form of large amounts on the currency bar.
#include <gtest/gtest.h>

#include "app/MathHelper.h"

namespace Zolvar::Helpers {
namespace {

struct Case {
    uint64_t value;
    const char* text;
};

// Digits past the limit are cut, not rounded: 999999 gives 999K rather than 1M, and 12345 gives
// 12.3K. Zeros at the end of the decimals go too, so 10050 is 10K, not 10.0K. The last case is the
// largest uint64_t.
TEST(ShortNumbers, ThreeSignificantDigitsAndASuffix) {
    for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1K"}, Case{1234, "1.23K"}, Case{1500, "1.5K"},
                   Case{10050, "10K"}, Case{12345, "12.3K"}, Case{123456, "123K"}, Case{999999, "999K"},
                   Case{1234567, "1.23M"}, Case{10000000000ull, "10B"}, Case{18446744073709551615ull, "18.4Qi"}})
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, 3, 3), c.text) << c.value;
}

// The two limits work together: 1234567 may show four digits, but one decimal stops it at 1.2M.
TEST(ShortNumbers, DecimalsAreCappedAndLeadingDigitsNeverCut) {
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234567, 4, 1), "1.2M");
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(123456, 2, 3), "123K");  // all three leading digits stay
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(4321, 5, 3), "4321");
}

}  // namespace
}  // namespace Zolvar::Helpers
