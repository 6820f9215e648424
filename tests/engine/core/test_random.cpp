/*
 * Checks the bounds of the random ranges and that a seed repeats both streams, with cosmetic draws
 * kept apart from the game's.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using eng::Random;

namespace {

TEST(Random, FloatRangeIncludesBothBounds) {
    EXPECT_EQ(Random::ToUnit(0u), 0.0f);
    EXPECT_EQ(Random::ToUnit(0xFFFFFFFFu), 1.0f);
    Random::InitState(7);
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
    }
    EXPECT_EQ(Random::Range(4.5f, 4.5f), 4.5f);
}

TEST(Random, IntRangeExcludesTheUpperBound) {
    Random::InitState(11);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen[static_cast<size_t>(v)]++;
    }
    // Each value is expected about 2000 times in 10000 draws, so 1700 leaves room for chance.
    for (int n : seen) EXPECT_GT(n, 1700);
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(-2, -1), -2);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(Random, SameSeedSameSequenceAndTheLooksNeverShiftTheGame) {
    Random::InitState(42);
    std::vector<float> game, looks;
    for (int i = 0; i < 8; ++i) game.push_back(Random::value());
    for (int i = 0; i < 8; ++i) looks.push_back(Random::looks().value());
    Random::InitState(42);
    for (int i = 0; i < 8; ++i) {
        // Adds 0 to 7 draws per round, 28 in all, none of which may shift the game's sequence.
        for (int j = 0; j < i; ++j) Random::looks().Range(0.0f, 1.0f);  // any number of cosmetic draws between
        EXPECT_EQ(Random::value(), game[static_cast<size_t>(i)]);
    }
    Random::InitState(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::looks().value(), looks[static_cast<size_t>(i)]);
    EXPECT_NE(game, looks);
}

}  // namespace
