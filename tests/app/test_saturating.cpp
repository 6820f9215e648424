// Counters and amounts stop at the ends of their range instead of wrapping or overflowing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/MathHelper.h"

namespace Zolvar::Helpers {
namespace {

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr uint64_t kMax64 = std::numeric_limits<uint64_t>::max();

TEST(Saturating, AddStopsAtTheTypesEndOrTheCeilingGiven) {
    EXPECT_EQ(MathHelper::SaturatingAdd(kMax32 - 1, 1), kMax32);
    EXPECT_EQ(MathHelper::SaturatingAdd(kMax32, 1), kMax32);
    // Plain addition would wrap to 0 here, since the sum is one past the largest uint64.
    EXPECT_EQ(MathHelper::SaturatingAdd(kMax64 - 2, uint64_t{3}), kMax64);
    EXPECT_EQ(MathHelper::SaturatingAdd(uint64_t{5}, uint64_t{3}), 8u);
    const uint64_t rankCeiling = 2147483647;
    // The sum, 2147483649, fits easily in 64 bits, so only the ceiling passed as third argument
    // stops it.
    EXPECT_EQ(MathHelper::SaturatingAdd(uint64_t{2147483646}, uint64_t{3}, rankCeiling), rankCeiling);
    EXPECT_EQ(MathHelper::SaturatingAdd(rankCeiling, uint64_t{1}, rankCeiling), rankCeiling);
    EXPECT_EQ(MathHelper::SaturatingAdd(uint64_t{10}, uint64_t{3}, rankCeiling), 13u);
    // Unsigned 3 - 5 would wrap to a huge number, so the result stops at 0.
    EXPECT_EQ(MathHelper::SaturatingSubtract(uint64_t{3}, uint64_t{5}), 0u);
}

// A float made from the largest int32 is 2^31, one past it: exactly the value that used to overflow.
TEST(Saturating, CastFromFloatsAndWiderIntegersStopsAtTheEnds) {
    const float rank = static_cast<float>(kMax32);
    EXPECT_EQ(MathHelper::SaturatingCast<int32_t>(rank), kMax32);
    EXPECT_EQ(MathHelper::SaturatingCast<int32_t>(rank * 11.0f), kMax32);
    EXPECT_EQ(MathHelper::SaturatingCast<int32_t>(-rank * 2.0f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(MathHelper::SaturatingCast<int32_t>(2147483520.0f), 2147483520);  // the largest float below 2^31
    EXPECT_EQ(MathHelper::SaturatingCast<int32_t>(1234.9f), 1234);
    // NaN compares false with both ends of the range, so clamping alone would not catch it.
    EXPECT_EQ(MathHelper::SaturatingCast<int32_t>(std::nanf("")), 0);
    EXPECT_EQ(MathHelper::SaturatingCast<int32_t>(std::numeric_limits<double>::infinity()), kMax32);
    // The float rounds up to 2^64, one past the largest uint64.
    EXPECT_EQ(MathHelper::SaturatingCast<uint64_t>(static_cast<float>(kMax64)), kMax64);
    EXPECT_EQ(MathHelper::SaturatingCast<uint64_t>(-3.5f), 0u);
    EXPECT_EQ(MathHelper::SaturatingCast<uint32_t>(int64_t{4300000000}), 4294967295u);
    // Converted to unsigned before the comparison, -1 would look like a huge value and end at the
    // wrong limit.
    EXPECT_EQ(MathHelper::SaturatingCast<uint32_t>(int64_t{-1}), 0u);
    // Above the int32 range but within uint32, so it must pass unchanged.
    EXPECT_EQ(MathHelper::SaturatingCast<uint32_t>(int64_t{2200000000}), 2200000000u);
    EXPECT_EQ(MathHelper::SaturatingCast<int32_t>(kMax64), kMax32);
}

}  // namespace
}  // namespace Zolvar::Helpers
