/*
 * Wraps a shared Texture of at least 1x1, cleared and marked gpuOnly, for camera output.
 */
#include "engine/render/RenderTexture.h"

namespace eng {

RenderTexture::RenderTexture(int width, int height)
    : m_texture(std::make_shared<Texture>(std::max(1, width), std::max(1, height), Color::clear())) {
    m_texture->gpuOnly = true;
    m_texture->name = "RenderTexture";
}

}  // namespace eng
