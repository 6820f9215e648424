#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace eng {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

struct Streams {
    Streams() { Seed(0x5EED); }
    void Seed(uint64_t s) {
        seed = s;
        game.Seed(s);
        // The high half is drawn in its own statement because the operands of | have no set order;
        // in one expression, compilers could seed looks differently.
        const uint64_t high = game.NextUInt();
        looks.Seed(high << 32 | game.NextUInt());
    }
    uint64_t seed = 0;
    RandomStream game, looks;
    RandomStream* standIn = nullptr;  // a Random::StandIn's stream, while one lives
};
Streams& TheStreams() {
    static Streams streams;
    return streams;
}
}  // namespace

uint64_t Random::FreshSeed() {
    std::random_device entropy;
    uint64_t mix = (static_cast<uint64_t>(entropy()) << 32) ^ entropy() ^
                   static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return SplitMix(mix);
}

void RandomStream::Seed(uint64_t seed) {
    uint64_t x = seed;
    // SplitMix maps distinct inputs to distinct outputs, so a and b differ and the state is never
    // all zeros, which NextUInt could not leave.
    uint64_t a = SplitMix(x), b = SplitMix(x);
    m_s[0] = static_cast<uint32_t>(a);
    m_s[1] = static_cast<uint32_t>(a >> 32);
    m_s[2] = static_cast<uint32_t>(b);
    m_s[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t RandomStream::NextUInt() {
    uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
    uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 11);
    return result;
}

float RandomStream::value() { return Random::ToUnit(NextUInt()); }

float RandomStream::Range(float min, float max) {
    float t = value();
    if (t >= 1.0f) return max;  // exact upper bound despite rounding in the lerp
    return min + (max - min) * t;
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int. For Range(-3, 3) and a draw of
    // 0x80000000, span is 6, r is 3 and the result 0.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

Vector3 RandomStream::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 RandomStream::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // Vectors close to zero are drawn again, as rounding leaves them no dependable direction.
        if (v.sqrMagnitude() > 1e-4f) return v.normalized();
    }
}

Vector2 RandomStream::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

void Random::InitState(uint64_t seed) { TheStreams().Seed(seed); }
uint64_t Random::seed() { return TheStreams().seed; }
RandomStream& Random::game() {
    Streams& streams = TheStreams();
    return streams.standIn ? *streams.standIn : streams.game;
}

// Each scope restores the stream it found, so nested ones must end in reverse order, and the given
// stream must outlive its scope.
Random::StandIn::StandIn(RandomStream& stream) : m_previous(TheStreams().standIn) { TheStreams().standIn = &stream; }
Random::StandIn::~StandIn() { TheStreams().standIn = m_previous; }
RandomStream& Random::looks() { return TheStreams().looks; }

}  // namespace eng
