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

// A plain four-cornered shape (corners in order round it), merged into the last command when that
// one is plain and unclipped too.
inline void AddQuad(DrawList2D& list, const Vector2 (&corners)[4], Color color) {
    const auto base = static_cast<uint32_t>(list.vertices.size());
    for (const Vector2& c : corners) list.vertices.push_back({c, {0, 0}, color});
    const auto first = static_cast<uint32_t>(list.indices.size());
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + k);
    DrawCommand2D* prev = list.commands.empty() ? nullptr : &list.commands.back();
    if (prev && !prev->texture && prev->clip.width <= 0 && !prev->additive && prev->firstIndex + prev->indexCount == first)
        prev->indexCount += 6;
    else
        list.commands.push_back({nullptr, first, 6, {}, false});
}

}  // namespace eng
