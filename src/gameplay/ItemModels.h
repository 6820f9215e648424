#pragma once
// The models and icons of the cosmetic items, generated from their recipes: bags, boards (with the
// board's colliders), characters (animated, holding a bag) and landing effects; a line per item type
// says how its recipe reads and what it builds and paints.
#include <string>
#include <string_view>
#include <vector>

#include "app/UnlockableContentScriptable.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

namespace Zolvar {
class ContentNode;
}

namespace Zolvar::ItemModels {

// The shapes a recipe of the type may name.
const std::vector<std::string>& Shapes(UnlockableContentType type);
// A recipe of the type as content/items/ writes it: {"shape", "pattern", "colors", ...}.
ModelRecipe Recipe(UnlockableContentType type, const ContentNode& node);

// The item's model: built fresh under the given parent on every call.
eng::Prefab Model(UnlockableContentType type, const ModelRecipe& recipe);
// The item's icon for shops and popups: the model drawn flat, on a transparent background, painted
// the first time its pixels are read (a headless run never reads them).
eng::TexturePtr Icon(UnlockableContentType type, const ModelRecipe& recipe);

// The names of the character model's parts that other code reaches.
inline constexpr const char* kBagSocketPath = "Figure/Torso/ArmR/Hand/BagSocket";
inline constexpr const char* kTrophyPath = "Figure/Torso/ArmR/Hand/Trophy";

}  // namespace Zolvar::ItemModels
