#pragma once
// The game's icon, drawn in code like the rest of its art: the backyard board with its hole under a
// blue sky and a blue bag landing on it. The window shows it and the install ships it as PNG files.
#include "engine/render/Texture.h"

namespace Zolvar {

// A size x size picture, transparent outside its rounded square; rows bottom first like every texture.
eng::TexturePtr PaintGameIcon(int size);

}  // namespace Zolvar
