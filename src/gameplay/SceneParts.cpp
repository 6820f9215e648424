/*
 * Assembles scene objects from small pieces. The material builders make a new material on each
 * call, so a caller can alter its own without touching others. Node creates and places an object,
 * and Part extends it with scale, mesh and materials. The unit meshes are the opposite of the
 * materials: every call returns the same one, so size belongs in a part's scale, and editing the
 * mesh would change every part that uses it.
 */
#include "gameplay/SceneParts.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"

namespace Zolvar::SceneParts {

eng::MaterialPtr Solid(eng::Color color, float smoothness) {
    auto m = std::make_shared<eng::Material>(color);
    m->smoothness = smoothness;
    return m;
}

eng::MaterialPtr Textured(eng::TexturePtr texture, eng::Color tint) {
    auto m = std::make_shared<eng::Material>(tint);
    m->setMainTexture(std::move(texture));
    return m;
}

eng::MaterialPtr Glow(eng::Color color) {
    auto m = std::make_shared<eng::Material>(color);
    // With lighting off, the colour does not depend on the scene's lights.
    m->lit = false;
    return m;
}

eng::GameObject* Node(const std::string& name, eng::Transform* parent, eng::Vector3 position, eng::Vector3 euler) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform().setLocalPosition(position);
    go->transform().setLocalEulerAngles(euler);
    return go;
}

eng::GameObject* Part(const std::string& name, eng::Transform* parent, const eng::MeshPtr& mesh,
                      std::vector<eng::MaterialPtr> materials, eng::Vector3 position, eng::Vector3 euler,
                      eng::Vector3 scale) {
    eng::GameObject* go = Node(name, parent, position, euler);
    go->transform().setLocalScale(scale);
    go->AddComponent<eng::MeshFilter>(mesh);
    go->AddComponent<eng::MeshRenderer>(std::move(materials));
    return go;
}

const eng::MeshPtr& UnitBox() {
    // Built on the first call rather than at program start, then kept until the program ends.
    static const eng::MeshPtr mesh = eng::Meshes::Box(eng::Vector3::one());
    return mesh;
}
const eng::MeshPtr& UnitSphere() {
    // A radius of 0.5 gives diameter 1, so a part's scale reads directly as its size.
    static const eng::MeshPtr mesh = eng::Meshes::Sphere(0.5f, 24, 12);
    return mesh;
}
const eng::MeshPtr& UnitCylinder() {
    static const eng::MeshPtr mesh = eng::Meshes::Cylinder(0.5f, 1.0f, 24);
    return mesh;
}
const eng::MeshPtr& UnitPlane() {
    static const eng::MeshPtr mesh = eng::Meshes::Plane(1.0f, 1.0f, 1);
    return mesh;
}

}  // namespace Zolvar::SceneParts
