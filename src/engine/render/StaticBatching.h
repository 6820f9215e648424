#pragma once
// Scenery that never moves drawn in few calls: the meshes under a root that share a material (and the
// same shadow settings and layer) are merged into one mesh per material, on a new child of the root,
// and their own renderers are switched off. Call it once the scenery is built; moving a merged part
// afterwards no longer moves what is drawn.
namespace eng {

class GameObject;

namespace StaticBatching {
// Returns how many renderers were merged away: none headless, where nothing draws them.
int Combine(GameObject& root);
}  // namespace StaticBatching

}  // namespace eng
