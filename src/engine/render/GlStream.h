#pragma once
// Geometry rebuilt every frame (particles, 2D lists): one vertex array whose buffers are refilled for
// every batch.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/render/Gl.h"

namespace eng {

struct GlStream {
    GLuint vao = 0, vbo = 0, ibo = 0;

    GlStream();
    ~GlStream();
    GlStream(const GlStream&) = delete;
    GlStream& operator=(const GlStream&) = delete;

    // Vertices of floats only; attribute i has floatsPerAttribute[i] of them, in that order.
    void Upload(const void* vertices, size_t vertexBytes, std::initializer_list<int> floatsPerAttribute,
                const uint32_t* indices, size_t indexCount);
};

}  // namespace eng
