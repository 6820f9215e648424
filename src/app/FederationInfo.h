#pragma once
// One tournament territory: a federation of the national tournament (also the player's own flag
// choice) or a nation of the international one, with the item won by beating it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Zolvar {

class UnlockableContentScriptable;

// How a flag is painted: a layout (see ItemPainter) and its colours, first to last.
struct FlagRecipe {
    std::string pattern;
    std::vector<eng::Color> colors;
};

class FederationInfo {
public:
    std::string name;
    std::string shortName;
    eng::TexturePtr sprite;          // the flag
    eng::TexturePtr texture;         // the flag as painted on models
    eng::TexturePtr miniFlagSprite;  // a small flag for lists and the map
    eng::TexturePtr boardSprite;     // the board decoration of a tournament level
    eng::Color color;                // the territory on the map
    const UnlockableContentScriptable* unlockableContent = nullptr;  // the prize
    FlagRecipe flag;
};

}  // namespace Zolvar
