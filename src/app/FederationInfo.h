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

// A territory's place on its map, in map units (the map's centre at 0, y up): its outline, and the
// outline painted on a texture covering `bounds`.
struct TerritoryShape {
    std::vector<eng::Vector2> outline;
    eng::Vector2 center;  // where its flag stands
    eng::Rect bounds;
    eng::TexturePtr picture;
};

// A tournament map: the land around the territories, painted as one picture covering `bounds`.
struct TerritoryMap {
    std::vector<std::vector<eng::Vector2>> land;
    eng::Rect bounds;
    eng::TexturePtr picture;
    // Its territories' pictures go in the shared atlas, so that the map is drawn in a few calls: for a
    // map whose pictures are small enough (the national one), as the world's would crowd it out.
    bool territoriesInAtlas = false;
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
    TerritoryShape shape;            // on the national or the world map
};

}  // namespace Zolvar
