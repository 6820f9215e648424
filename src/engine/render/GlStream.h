#pragma once
// Geometry rebuilt every frame (particles, 2D lists): one vertex array whose buffers are refilled for
// every batch.
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

namespace eng {

struct GlStream {
    GLuint vao = 0, vbo = 0, ibo = 0;

    GlStream();
    ~GlStream();
    GlStream(const GlStream&) = delete;
    GlStream& operator=(const GlStream&) = delete;

    // Vertices start with positionComponents floats, then 2 floats of uv, then 4 of colour.
    void Upload(const void* vertices, size_t vertexBytes, int positionComponents, const uint32_t* indices,
                size_t indexCount);
};

}  // namespace eng
