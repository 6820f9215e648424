/*
 * Checks how an opponent's throw is drawn, in two stages: first a throw class from a list of
 * weights or from a lead, then a swipe whose ranges depend on that class and on the board size.
 * The class tests compare exact boundaries and long-run shares. The swipe tests hold the table of
 * ranges twice, once as limits on x and y and once as the sequence of random calls, so a changed
 * range has to be changed in both. The random generator is shared global state, so tests that rely
 * on particular draws seed it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/core/Random.h"
#include "gameplay/OpponentThrow.h"

using eng::Random;
using eng::Vector2;
using Zolvar::ThrowType;
namespace OpponentThrow = Zolvar::OpponentThrow;

TEST(OpponentThrowClass, WeightsSplitTheDrawInThrowTypeOrder) {
    const std::vector<int32_t> weights{10, 20, 30, 40};
    EXPECT_EQ(OpponentThrow::WeightSum(weights), 100);
    struct Case {
        int r;
        ThrowType expected;
    };
    // The running sums are 10, 30, 60 and 100, and a draw belongs to the first class whose sum is
    // greater than it: 9 is still Bad, 10 already Good. A draw of 100 lies past every share and
    // falls back to Bad.
    for (Case c : {Case{0, ThrowType::Bad}, {9, ThrowType::Bad}, {10, ThrowType::Good}, {29, ThrowType::Good},
                   {30, ThrowType::VeryGood}, {59, ThrowType::VeryGood}, {60, ThrowType::Perfect},
                   {99, ThrowType::Perfect}, {100, ThrowType::Bad}})
        EXPECT_EQ(OpponentThrow::ClassForDraw(weights, c.r), c.expected) << "r = " << c.r;
}

TEST(OpponentThrowClass, ZeroWeightsAlwaysThrowBad) {
    const std::vector<int32_t> none{0, 0, 0, 0};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(OpponentThrow::DrawClass(none, OpponentThrow::WeightSum(none)), ThrowType::Bad);
    // A class with no weight is never drawn, whatever its neighbours hold.
    const std::vector<int32_t> onlyPerfect{0, 0, 0, 5};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(OpponentThrow::DrawClass(onlyPerfect, 5), ThrowType::Perfect);
}

TEST(OpponentThrowClass, DrawFollowsTheWeights) {
    Random::InitState(7);
    // The class value indexes both counts and weights, so ThrowType has to run from 0 to 3 in the
    // order of the weights.
    const std::vector<int32_t> weights{10, 20, 30, 40};
    int counts[4] = {};
    const int n = 20000;
    for (int i = 0; i < n; ++i) ++counts[static_cast<int>(OpponentThrow::DrawClass(weights, 100))];
    // With 20000 draws the share of a 40 % class has a standard deviation of about 0.0035, so
    // 0.015 leaves over four of them.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(counts[i] / double(n), weights[i] / 100.0, 0.015) << "class " << i;
}

TEST(OpponentThrowClass, LettingThePlayerWinNeverThrowsPerfect) {
    struct Case {
        int lead;
        ThrowType expected;
    };
    // The steps lie between 1 and 2 and between 2 and 3; below and above them the class stays the
    // same, negative leads included.
    for (Case c : {Case{-3, ThrowType::Bad}, {0, ThrowType::Bad}, {1, ThrowType::Bad}, {2, ThrowType::Good},
                   {3, ThrowType::VeryGood}, {9, ThrowType::VeryGood}})
        EXPECT_EQ(OpponentThrow::ClassToLetWin(c.lead), c.expected) << "lead " << c.lead;
}

namespace {

struct Range {
    float lo, hi;
    // Both ends count as inside, so a range with equal ends, such as 620 to 620, demands that
    // exact value.
    bool Contains(float v) const { return v >= lo && v <= hi; }
};
bool Whole(float v) { return std::floor(v) == v; }

}  // namespace

// Every draw of every table row stays in its ranges; every branch of a coin is reached.
TEST(OpponentThrowSwipe, DrawsStayInTheTableRanges) {
    // Seeded once for all rows, so adding or reordering rows changes the draws of those after
    // them.
    Random::InitState(42);
    struct Row {
        bool large;
        ThrowType type;
        std::vector<Range> xs;  // one per branch
        std::vector<Range> ys;
        bool wholeX;
    };
    const Row rows[] = {
        {false, ThrowType::Bad, {{-200, 199}}, {{700, 715}, {380, 460}}, true},
        {false, ThrowType::Good, {{-140, 140}}, {{665, 675}, {520, 550}}, false},
        {false, ThrowType::VeryGood, {{70, 120}, {-120, -70}, {-120, 120}}, {{640, 650}, {560, 590}}, false},
        {false, ThrowType::Perfect, {{-5, 5}}, {{620, 620}}, false},
        {true, ThrowType::Bad, {{-250, 250}}, {{740, 780}, {360, 390}}, false},
        {true, ThrowType::Good, {{-140, 140}}, {{545, 610}}, false},
        {true, ThrowType::VeryGood, {{50, 199}, {-200, -51}}, {{600, 650}}, true},
        {true, ThrowType::Perfect, {{-5, 5}}, {{640, 640}}, false},
    };
    for (const Row& row : rows) {
        std::set<size_t> xBranches, yBranches;
        for (int i = 0; i < 400; ++i) {
            Vector2 s = OpponentThrow::DrawSwipe(row.type, row.large);
            bool xIn = false, yIn = false;
            // Ranges may overlap, and a value marks each one that holds it: for the standard very
            // good throw x = 80 marks both 70 to 120 and -120 to 120.
            for (size_t b = 0; b < row.xs.size(); ++b)
                if (row.xs[b].Contains(s.x)) xIn = true, xBranches.insert(b);
            for (size_t b = 0; b < row.ys.size(); ++b)
                if (row.ys[b].Contains(s.y)) yIn = true, yBranches.insert(b);
            ASSERT_TRUE(xIn && yIn) << "large " << row.large << " type " << int(row.type) << ": " << s.x << ", " << s.y;
            if (row.wholeX) {
                ASSERT_TRUE(Whole(s.x)) << s.x;
            }
            // A long very good throw on the standard board goes to one side of the hole.
            if (!row.large && row.type == ThrowType::VeryGood) {
                // At y = 565 any x up to 120 either way is allowed; at y = 580 or 645 an x of 30
                // fails, though it lies within the widest range of the row.
                ASSERT_TRUE(s.y < 570 ? std::fabs(s.x) <= 120 : std::fabs(s.x) >= 70 && std::fabs(s.x) <= 120);
            }
        }
        EXPECT_EQ(yBranches.size(), row.ys.size()) << "large " << row.large << " type " << int(row.type);
        EXPECT_EQ(xBranches.size(), row.xs.size()) << "large " << row.large << " type " << int(row.type);
    }
}

// The same seed gives the same throw only when the draws come in the table's order.
TEST(OpponentThrowSwipe, DrawsComeInTheTableOrder) {
    auto U = [](float a, float b) { return Random::Range(a, b); };
    // The integer overload leaves out its upper bound, so I(-200, 200) gives -200 to 199, which is
    // why the range table ends at 199.
    auto I = [](int a, int b) { return float(Random::Range(a, b)); };
    auto coin = [] { return Random::Range(0, 2) == 1; };
    struct Row {
        bool large;
        ThrowType type;
        std::function<Vector2()> expected;
    };
    // Draws go into locals one statement at a time, because C++ does not fix the order in which
    // constructor arguments are evaluated.
    const Row rows[] = {
        {false, ThrowType::Bad, [&] { float x = I(-200, 200); float y = coin() ? U(700, 715) : U(380, 460); return Vector2(x, y); }},
        {false, ThrowType::Good, [&] { float x = U(-140, 140); float y = coin() ? U(665, 675) : U(520, 550); return Vector2(x, y); }},
        {false, ThrowType::VeryGood, [&] {
             // Here y comes first, since the range of x depends on it.
             float y = coin() ? U(640, 650) : U(560, 590);
             float x = y >= 570 ? (coin() ? U(70, 120) : U(-120, -70)) : U(-120, 120);
             return Vector2(x, y);
         }},
        {false, ThrowType::Perfect, [&] { return Vector2(U(-5, 5), 620); }},
        {true, ThrowType::Bad, [&] { float x = U(-250, 250); float y = coin() ? U(740, 780) : U(360, 390); return Vector2(x, y); }},
        {true, ThrowType::Good, [&] { float x = U(-140, 140); return Vector2(x, U(545, 610)); }},
        {true, ThrowType::VeryGood, [&] { float x = coin() ? I(50, 200) : I(-200, -50); return Vector2(x, U(600, 650)); }},
        {true, ThrowType::Perfect, [&] { return Vector2(U(-5, 5), 640); }},
    };
    for (const Row& row : rows) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            Random::InitState(seed);
            Vector2 expected = row.expected();
            // Seeding again rewinds the generator to where the expected draws began; without it
            // DrawSwipe would continue the sequence and differ.
            Random::InitState(seed);
            Vector2 got = OpponentThrow::DrawSwipe(row.type, row.large);
            ASSERT_EQ(got.x, expected.x) << "large " << row.large << " type " << int(row.type) << " seed " << seed;
            ASSERT_EQ(got.y, expected.y) << "large " << row.large << " type " << int(row.type) << " seed " << seed;
        }
    }
}
