#pragma once
// How a surface looks: a colour, textures by slot name ("_MainTex" is the one drawn), emission and
// how it blends. Shared by every renderer that holds it; MeshRenderer::material() makes an own copy.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

enum class BlendMode { Opaque, Transparent, Additive };

class Material {
public:
    Material() = default;
    explicit Material(Color c) : color(c) {}

    std::string name;
    Color color = Color::white();
    Color emission = Color::black();  // added after lighting
    float smoothness = 0.2f;          // 0 matte to 1 glossy highlights
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;          // false: colour x texture, no light, shadows or fog
    bool doubleSided = false;

    void SetTexture(std::string_view slot, TexturePtr texture);
    TexturePtr GetTexture(std::string_view slot) const;
    const TexturePtr& mainTexture() const { return m_main; }
    void setMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }

private:
    std::vector<std::pair<std::string, TexturePtr>> m_textures;
    TexturePtr m_main;  // "_MainTex", looked up once per change rather than per draw
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
