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

void GlStream::Upload(const void* vertices, size_t vertexBytes, int positionComponents, const uint32_t* indices,
                      size_t indexCount) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)), indices, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>((positionComponents + 6) * sizeof(float));
    const size_t pos = static_cast<size_t>(positionComponents) * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionComponents, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(pos));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(pos + 2 * sizeof(float)));
}

}  // namespace eng
