#include "engine/core/Random.h"

namespace eng {

namespace {
// xoshiro128** seeded through splitmix64: small, fast and the same everywhere.
uint32_t g_s[4];
uint64_t g_seed = 0;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

struct AutoSeed {
    AutoSeed() { Random::InitState(0x5EED); }
} g_autoSeed;
}  // namespace

void Random::InitState(uint64_t seed) {
    g_seed = seed;
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    g_s[0] = static_cast<uint32_t>(a);
    g_s[1] = static_cast<uint32_t>(a >> 32);
    g_s[2] = static_cast<uint32_t>(b);
    g_s[3] = static_cast<uint32_t>(b >> 32);
}

uint64_t Random::seed() { return g_seed; }

uint32_t Random::NextUInt() {
    uint32_t result = Rotl(g_s[1] * 5, 7) * 9;
    uint32_t t = g_s[1] << 9;
    g_s[2] ^= g_s[0];
    g_s[3] ^= g_s[1];
    g_s[1] ^= g_s[2];
    g_s[0] ^= g_s[3];
    g_s[2] ^= t;
    g_s[3] = Rotl(g_s[3], 11);
    return result;
}

float Random::value() { return ToUnit(NextUInt()); }

float Random::Range(float min, float max) {
    float t = value();
    if (t >= 1.0f) return max;  // exact upper bound despite rounding in the lerp
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        if (v.sqrMagnitude() > 1e-4f) return v.normalized();
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

}  // namespace eng
