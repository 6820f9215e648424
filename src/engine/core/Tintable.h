#pragma once
// Implemented by components that carry a colour (UI graphics, mesh renderers, fade groups through
// alpha), so that animations and tweens can drive colour without knowing the concrete type.
#include "engine/core/Math.h"

namespace eng {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color GetTint() const = 0;
    virtual void SetTint(Color c) = 0;
};

}  // namespace eng
