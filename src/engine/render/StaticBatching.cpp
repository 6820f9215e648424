/*
 * Merges meshes under a root that share material, shadow flags and layer, so that each group is
 * drawn by one renderer. A first pass sorts eligible renderers into groups; a second bakes each
 * group's geometry into a new child of the root and disables the source renderers. Baked parts no
 * longer follow their own transforms, so they must not move relative to the root afterwards.
 */
#include "engine/render/StaticBatching.h"

#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace eng {

int StaticBatching::Combine(GameObject& root) {
    if (!Renderer::Current()) return 0;  // merging what nothing draws would only cost time
    // Only whole single-material meshes of unmirrored parts: a sub-mesh range or a flipped winding
    // would need more than appending.
    using Key = std::tuple<const Material*, bool, bool, int>;
    struct Group {
        MaterialPtr material;
        std::vector<MeshRenderer*> parts;
    };
    std::map<Key, Group> groups;
    std::vector<Key> order;  // first seen first, so the result does not hang on pointer values
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || r->materials.size() != 1 || !r->materials[0]) continue;
        const MeshPtr& mesh = r->mesh();
        if (!mesh || mesh->indices.empty() || mesh->subMeshCount() != 1) continue;
        const Vector3 s = r->transform().lossyScale();
        // Two mirrored axes cancel out and pass: scale (-1, -1, 1) gives 1, while (-1, 1, 1) gives
        // -1 and is skipped, as is a zero scale.
        if (s.x * s.y * s.z <= 0) continue;
        Key key{r->materials[0].get(), r->castShadows, r->receiveShadows, r->gameObject().layer()};
        auto [it, added] = groups.try_emplace(key, Group{r->materials[0], {}});
        if (added) order.push_back(key);
        it->second.parts.push_back(r);
    }
    const Matrix4x4 toRoot = root.transform().worldToLocalMatrix();
    int merged = 0;
    for (const Key& key : order) {
        Group& g = groups[key];
        // A lone part gains nothing from merging and keeps its own renderer.
        if (g.parts.size() < 2) continue;
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "Combined";
        size_t vertices = 0, indices = 0;
        for (const MeshRenderer* r : g.parts) {
            vertices += r->mesh()->vertices.size();
            indices += r->mesh()->indices.size();
        }
        mesh->Reserve(vertices, indices);
        for (MeshRenderer* r : g.parts) {
            // Vertices go into the root's space because the batch hangs under it.
            mesh->Append(*r->mesh(), toRoot * r->transform().localToWorldMatrix(), false);
            // Otherwise the part would be drawn twice.
            r->setEnabled(false);
        }
        // An empty list means one range over every index.
        mesh->subMeshes.clear();
        mesh->MarkChanged();
        GameObject* batch = GameObject::Create("Combined", &root.transform());
        batch->setLayer(std::get<3>(key));
        batch->AddComponent<MeshFilter>(std::move(mesh));
        auto* renderer = batch->AddComponent<MeshRenderer>(g.material);
        renderer->castShadows = std::get<1>(key);
        renderer->receiveShadows = std::get<2>(key);
        // Counts parts, not batches: groups of 3, 2 and 1 give 5.
        merged += static_cast<int>(g.parts.size());
    }
    return merged;
}

}  // namespace eng
