#pragma once
// Colour along a normalised time 0..1: keys joined linearly, the end keys held beyond them.
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct GradientKey {
    float time = 0;
    Color color = Color::white();
};

class Gradient {
public:
    Gradient() = default;  // white all along
    Gradient(Color from, Color to) : m_keys{{0, from}, {1, to}} {}
    explicit Gradient(std::vector<GradientKey> keys);

    Color Evaluate(float t) const;
    const std::vector<GradientKey>& keys() const { return m_keys; }

private:
    std::vector<GradientKey> m_keys;
};

}  // namespace eng
