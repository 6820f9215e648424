#pragma once
// Batched 2D geometry drawn over the 3D view (the UI). Producers (the UI toolkit) fill a list each
// frame; the renderer draws the lists it is given in order, one draw call per command.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Texture;

struct Vertex2D {
    Vector2 position;  // window pixels, origin bottom-left, y up
    Vector2 uv;
    Color color;
};

struct DrawCommand2D {
    const Texture* texture = nullptr;  // nullptr: plain white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Rect clip;  // window pixels; zero width or height: no clipping
    bool additive = false;
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand2D> commands;
    // Something in the list paints every pixel of the screen opaque: nothing drawn under the list
    // (the 3D view) can be seen.
    bool coversScreen = false;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        coversScreen = false;
    }
};

}  // namespace eng
