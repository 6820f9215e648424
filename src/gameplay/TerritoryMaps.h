#pragma once
// The tournament maps' geometry: territories cut from the land by nearness to their sites, and the
// pictures of the land and of each territory, painted from their outlines.
#include <vector>

#include "app/FederationInfo.h"
#include "engine/core/Math.h"

namespace Zolvar::TerritoryMaps {

// Whether the point is inside the outline (even-odd rule).
bool Contains(const std::vector<eng::Vector2>& outline, eng::Vector2 point);
// The centre of the outline's area.
eng::Vector2 Centroid(const std::vector<eng::Vector2>& outline);
// The part of `land` nearer to sites[index] than to any other site.
std::vector<eng::Vector2> NearestRegion(const std::vector<eng::Vector2>& land, const std::vector<eng::Vector2>& sites,
                                        size_t index);

// The land of every polygon in one picture, in the land colours with a darker shore, at `density`
// pixels per map unit (at most 2048 pixels a side). Its bounds are set at once; its pixels are painted
// the first time the picture is drawn.
void Paint(TerritoryMap& map, float density);
// The territory in white with a grey rim, to be tinted in its colour where it is shown, at `density`
// pixels per map unit (the most its map is shown at on this screen); painted as the map is.
void Paint(TerritoryShape& shape, float density);

}  // namespace Zolvar::TerritoryMaps
