#pragma once
// A mesh drawn with one material per sub-mesh (the last material serves any sub-mesh beyond the
// list). The mesh comes from the MeshFilter on the same object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/render/InstanceList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshFilter : public Component {
public:
    ENG_COMPONENT(MeshFilter)
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr m) : mesh(std::move(m)) {}
    MeshPtr mesh;
};

class MeshRenderer : public Component, public Tintable, public InstanceList<MeshRenderer> {
public:
    ENG_COMPONENT(MeshRenderer)
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr m) : materials{std::move(m)} {}
    explicit MeshRenderer(std::vector<MaterialPtr> m) : materials(std::move(m)) {}

    std::vector<MaterialPtr> materials;  // shared with whoever else holds them
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material, copied for this renderer on first use so that changing it changes only
    // this object.
    Material& material();
    const MeshPtr& mesh() const;
    // The mesh's box in world space; empty without a mesh.
    Bounds worldBounds() const;

    // Tintable: the first material's colour.
    Color GetTint() const override;
    void SetTint(Color c) override { material().color = c; }

protected:
    void OnEnable() override { AddInstance(); }
    void OnDisable() override { RemoveInstance(); }

private:
    bool m_ownsFirst = false;
};

}  // namespace eng
