/*
 * Gives a renderer its own first material on demand and reads its mesh from the MeshFilter beside
 * it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace eng {

Material& MeshRenderer::material() {
    if (materials.empty()) {
        materials.push_back(std::make_shared<Material>());
        m_ownsFirst = true;
    }
    // The flag limits copying to once; a shared first material must not be null here.
    if (!m_ownsFirst) {
        materials[0] = std::make_shared<Material>(*materials[0]);
        m_ownsFirst = true;
    }
    return *materials[0];
}

const MeshPtr& MeshRenderer::mesh() const {
    // A lasting null pointer, so a reference can be returned without a filter.
    static const MeshPtr none;
    const MeshFilter* f = GetComponent<MeshFilter>();
    return f ? f->mesh : none;
}

Bounds MeshRenderer::worldBounds() const {
    const MeshPtr& m = mesh();
    return m ? TransformBounds(m->bounds(), transform().localToWorldMatrix()) : Bounds{transform().position(), {}};
}

Color MeshRenderer::GetTint() const { return materials.empty() ? Color::white() : materials[0]->color; }

}  // namespace eng
