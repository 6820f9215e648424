/*
 * Turns a difficulty's weights into a single throw of the computer opponent. The class comes
 * first, from DrawClass or ClassToLetWin, and DrawSwipe then draws a swipe from that class's bands
 * in the table for the board size. No state is kept here between calls; only the random generator
 * moves on with each draw.
 */
#include "gameplay/OpponentThrow.h"

#include "engine/core/Random.h"

namespace Zolvar::OpponentThrow {

using eng::Random;

int32_t WeightSum(const std::vector<int32_t>& throwChance) {
    int32_t sum = 0;
    for (int32_t w : throwChance) sum += w;
    return sum;
}

// With weights {10, 30, 40, 20} a draw of 35 is not below 10, becomes 25, and is below 30: Good.
// Weights after the fourth are not read, as there are four classes.
ThrowType ClassForDraw(const std::vector<int32_t>& throwChance, int r) {
    for (size_t i = 0; i < 4 && i < throwChance.size(); ++i) {
        if (r < throwChance[i]) return static_cast<ThrowType>(i);
        r -= throwChance[i];
    }
    return ThrowType::Bad;
}

// A valueToRand above the sum of the weights enlarges the Bad share: with a sum of 100 and 120
// here, draws 100 to 119 fall past them all.
ThrowType DrawClass(const std::vector<int32_t>& throwChance, int valueToRand) {
    return ClassForDraw(throwChance, Random::Range(0, valueToRand));
}

// A tie or a deficit is below 2 as well, so it also gives Bad.
ThrowType ClassToLetWin(int lead) {
    if (lead < 2) return ThrowType::Bad;
    return lead == 2 ? ThrowType::Good : ThrowType::VeryGood;
}

namespace {
bool Coin() { return Random::Range(0, 2) == 1; }
float IntRange(int min, int max) { return static_cast<float>(Random::Range(min, max)); }

eng::Vector2 LargeBoardSwipe(ThrowType type) {
    switch (type) {
        case ThrowType::Bad: {
            float x = Random::Range(-250.0f, 250.0f);
            float y = Coin() ? Random::Range(740.0f, 780.0f) : Random::Range(360.0f, 390.0f);
            return {x, y};
        }
        case ThrowType::Good: {
            float x = Random::Range(-140.0f, 140.0f);
            return {x, Random::Range(545.0f, 610.0f)};
        }
        case ThrowType::VeryGood: {
            // The forward band below includes the perfect 640, so only this offset of at least 50
            // to either side sets the throw apart from a perfect one.
            float x = Coin() ? IntRange(50, 200) : IntRange(-200, -50);
            return {x, Random::Range(600.0f, 650.0f)};
        }
        case ThrowType::Perfect: break;
    }
    return {Random::Range(-5.0f, 5.0f), PerfectForward(true)};
}

eng::Vector2 StandardBoardSwipe(ThrowType type) {
    switch (type) {
        case ThrowType::Bad: {
            float x = IntRange(-200, 200);
            float y = Coin() ? Random::Range(700.0f, 715.0f) : Random::Range(380.0f, 460.0f);
            return {x, y};
        }
        case ThrowType::Good: {
            float x = Random::Range(-140.0f, 140.0f);
            float y = Coin() ? Random::Range(665.0f, 675.0f) : Random::Range(520.0f, 550.0f);
            return {x, y};
        }
        case ThrowType::VeryGood: {
            float y = Coin() ? Random::Range(640.0f, 650.0f) : Random::Range(560.0f, 590.0f);
            // A long throw goes to one side of the hole, a short one anywhere across.
            if (y >= 570.0f) return {Coin() ? Random::Range(70.0f, 120.0f) : Random::Range(-120.0f, -70.0f), y};
            // Only lengths from 560 up to 570 get here; the rest of the short band, 570 to 590,
            // has already gone to one side.
            return {Random::Range(-120.0f, 120.0f), y};
        }
        case ThrowType::Perfect: break;
    }
    return {Random::Range(-5.0f, 5.0f), PerfectForward(false)};
}
}  // namespace

float PerfectForward(bool largeBoard) { return largeBoard ? 640.0f : 620.0f; }

eng::Vector2 DrawSwipe(ThrowType type, bool largeBoard) {
    return largeBoard ? LargeBoardSwipe(type) : StandardBoardSwipe(type);
}

}  // namespace Zolvar::OpponentThrow
