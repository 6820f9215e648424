#pragma once
// A tournament map as widgets: the land and, over it, one territory per entry of its table (in table
// order), each in its colour with its flag and a check mark for when it is beaten. Territories play
// the same looks on every map: they pop on "Tick" and "Set" and pulse while "selected".
#include <memory>
#include <string>
#include <vector>

#include "app/FederationInfo.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class AnimatorController;
}

namespace Zolvar::Scene::MainScene::UI {

struct TerritoryMapView {
    eng::RectTransform* root = nullptr;  // pivot on the map's (0, 0), one canvas unit per map unit
    std::vector<eng::RectTransform*> territories;
    std::vector<eng::GameObject*> flags, ticks;
};

TerritoryMapView BuildTerritoryMap(eng::Transform& parent, const std::string& name, const TerritoryMap& map,
                                   const std::vector<FederationInfo>& table, float flagHeight);

// Parameters: bool "selected", triggers "Set" and "Tick".
std::shared_ptr<const eng::AnimatorController> TerritoryController();

}  // namespace Zolvar::Scene::MainScene::UI
