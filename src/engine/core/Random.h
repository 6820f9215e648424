#pragma once
// Seedable random sources, deterministic for a seed on every platform. What decides the game's
// outcome draws from Random's own stream; what only looks (particles, idle motion, confetti) draws
// from Random::looks(), seeded from the first at InitState, so that a cosmetic change never changes
// what is played.
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

// One stream: xoshiro128** seeded through splitmix64, small, fast and the same everywhere.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0x5EED) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextUInt();
    // A float in [0, 1], both bounds included.
    float value();
    // A float in [min, max], both bounds included.
    float Range(float min, float max);
    // An integer in [min, max); min when max <= min.
    int Range(int min, int max);
    bool Bool() { return Range(0, 2) == 1; }
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();

private:
    uint32_t m_s[4];
};

class Random {
public:
    // Seeds the game's stream, then the looks stream from it.
    static void InitState(uint64_t seed);
    // A seed different every run, from the system's entropy (and the clock, should that be weak).
    static uint64_t FreshSeed();
    static uint64_t seed();
    static float value() { return game().value(); }
    static float Range(float min, float max) { return game().Range(min, max); }
    static int Range(int min, int max) { return game().Range(min, max); }
    static bool Bool() { return game().Bool(); }
    static Vector3 insideUnitSphere() { return game().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return game().onUnitSphere(); }
    static Vector2 insideUnitCircle() { return game().insideUnitCircle(); }
    static uint32_t NextUInt() { return game().NextUInt(); }
    // The stream of everything that only looks.
    static RandomStream& looks();
    // While one lives, what draws from the game's stream draws from the given one instead: a bot that
    // aims with the game's own tables keeps its draws out of the match, as a player's hand does.
    class StandIn {
    public:
        explicit StandIn(RandomStream& stream);
        ~StandIn();
        StandIn(const StandIn&) = delete;
        StandIn& operator=(const StandIn&) = delete;

    private:
        RandomStream* m_previous;
    };
    // The mapping value() uses from 32 random bits to [0, 1]: all-zero bits give 0, all-one bits 1.
    static float ToUnit(uint32_t bits) { return static_cast<float>(bits >> 8) / static_cast<float>((1u << 24) - 1u); }

private:
    static RandomStream& game();
};

}  // namespace eng
