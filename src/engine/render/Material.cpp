/*
 * Keeps textures in a short list searched by slot name, with the main one mirrored for drawing.
 */
#include "engine/render/Material.h"

namespace eng {

void Material::SetTexture(std::string_view slot, TexturePtr texture) {
    // Copied here because the list below still moves from the same pointer.
    if (slot == "_MainTex") m_main = texture;
    for (auto& [name, tex] : m_textures)
        if (name == slot) {
            tex = std::move(texture);
            return;
        }
    m_textures.emplace_back(std::string(slot), std::move(texture));
}

TexturePtr Material::GetTexture(std::string_view slot) const {
    for (const auto& [name, tex] : m_textures)
        if (name == slot) return tex;
    return nullptr;
}

}  // namespace eng
