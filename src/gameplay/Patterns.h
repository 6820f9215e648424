#pragma once
// The patterns painted on items, flags and grounds, by the names the content tables use. Each pattern
// takes its colours in order, main colour first; missing colours fall back to white.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Zolvar::Patterns {

// "plain", "stripes", "checks", "dots", "stars", "wood", "camo", "chevron", "grass", "sand", "snow",
// "asphalt", "turf", and the flag layouts "bicolorH", "bicolorV", "tricolorH", "tricolorV", "disc",
// "star", "nordic", "saltire".
const std::vector<std::string>& Names();
bool IsKnown(std::string_view pattern);
// How many colours the pattern reads.
size_t ColorCount(std::string_view pattern);

// The pattern on a width x height texture; seed varies the patterns that look random.
eng::TexturePtr Paint(std::string_view pattern, const std::vector<eng::Color>& colors, int width, int height,
                      uint32_t seed = 1);
// The same picture, painted the first time its pixels are read: most are never shown in a session,
// and a headless run shows none.
eng::TexturePtr PaintWhenRead(std::string_view pattern, const std::vector<eng::Color>& colors, int width, int height,
                              uint32_t seed = 1);

}  // namespace Zolvar::Patterns
