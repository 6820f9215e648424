/*
 * Streams changing vertices and indices to the GPU through one vertex array. Upload replaces both
 * buffers, describes the layout and leaves the array bound, so the caller can draw straight away.
 */
#include "engine/render/GlStream.h"

namespace eng {

GlStream::GlStream() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
}

GlStream::~GlStream() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
}

void GlStream::Upload(const void* vertices, size_t vertexBytes, std::initializer_list<int> floatsPerAttribute,
                      const uint32_t* indices, size_t indexCount) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // New storage on each call lets earlier draws finish with their old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STREAM_DRAW);
    // The index buffer binding is stored in the vertex array, which must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)), indices, GL_STREAM_DRAW);
    int floats = 0;
    for (int n : floatsPerAttribute) floats += n;
    // {3, 2, 4} gives 36 bytes per vertex, with attributes at bytes 0, 12 and 20.
    const auto stride = static_cast<GLsizei>(static_cast<size_t>(floats) * sizeof(float));
    GLuint location = 0;
    size_t offset = 0;
    for (int n : floatsPerAttribute) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(n);
    }
}

}  // namespace eng
