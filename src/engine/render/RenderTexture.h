#pragma once
// An image a camera draws into (item icons drawn from their 3D models). Its texture() is what
// materials and 2D draw lists show; its pixels live on the GPU only.
#include <memory>

#include "engine/render/Texture.h"

namespace eng {

class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return m_texture->width(); }
    int height() const { return m_texture->height(); }
    const TexturePtr& texture() const { return m_texture; }

private:
    TexturePtr m_texture;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace eng
