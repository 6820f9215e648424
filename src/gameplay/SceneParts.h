#pragma once
// Small builders for the pieces that models and scenery are made of: a node, a mesh part with its
// materials, flat and textured materials, and unit meshes shared by every part that scales them.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Zolvar::SceneParts {

eng::MaterialPtr Solid(eng::Color color, float smoothness = 0.2f);
eng::MaterialPtr Textured(eng::TexturePtr texture, eng::Color tint = eng::Color::white());
// Unlit and glowing: lamps, screens, the sun's glints.
eng::MaterialPtr Glow(eng::Color color);

// An empty object placed under parent.
eng::GameObject* Node(const std::string& name, eng::Transform* parent, eng::Vector3 position = {},
                      eng::Vector3 euler = {});
// A drawn mesh placed under parent.
eng::GameObject* Part(const std::string& name, eng::Transform* parent, const eng::MeshPtr& mesh,
                      std::vector<eng::MaterialPtr> materials, eng::Vector3 position = {}, eng::Vector3 euler = {},
                      eng::Vector3 scale = eng::Vector3::one());

// Meshes of size 1 (a box of 1 x 1 x 1, a sphere and a cylinder of diameter 1 and height 1), built
// once and shared; parts scale them.
const eng::MeshPtr& UnitBox();
const eng::MeshPtr& UnitSphere();
const eng::MeshPtr& UnitCylinder();
const eng::MeshPtr& UnitPlane();

}  // namespace Zolvar::SceneParts
