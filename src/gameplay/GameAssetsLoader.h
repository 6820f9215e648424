#pragma once
// Reads the asset tables from the content folder (ContentFile::SetFolder) and builds what they
// describe: item models and icons, flags, level templates. A missing or malformed file throws
// ContentError naming the file, the field and what was expected; the mission reward lists are
// checked against the goal lists of config.
#include "app/GameAssets.h"

namespace Zolvar {

GameAssets LoadGameAssets(const GameConfig& config);

}  // namespace Zolvar
