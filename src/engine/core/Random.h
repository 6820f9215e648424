#pragma once
// The one seedable random source of the game. Deterministic for a seed on every platform.
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed();
    // A float in [0, 1], both bounds included.
    static float value();
    // A float in [min, max], both bounds included.
    static float Range(float min, float max);
    // An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    static bool Bool() { return Range(0, 2) == 1; }
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static uint32_t NextUInt();
    // The mapping value() uses from 32 random bits to [0, 1]: all-zero bits give 0, all-one bits 1.
    static float ToUnit(uint32_t bits) { return static_cast<float>(bits >> 8) / static_cast<float>((1u << 24) - 1u); }
};

}  // namespace eng
