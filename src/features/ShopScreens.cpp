#include "features/ShopScreens.h"

#include "engine/core/GameObject.h"
#include "features/ShopStage.h"
#include "features/ShopV2Panel.h"
#include "features/SkinBtn.h"
#include "gameplay/GameManager.h"
#include "ui_framework/MainSceneUIManager.h"

namespace Zolvar::Scene::MainScene::UI {

void BuildShopScreens(MainSceneManager& /*scene*/, MainSceneUIManager& ui, eng::Transform& canvas) {
    // The level manager is built but not awake yet: it is reached through its object.
    eng::GameObject::Find("GameManager")->GetComponent<GameManager>()->AddEquipSource(SkinBtn::EquipUnlockableContentAction);
    ShopStage* stage = ShopStage::Create();
    ShopV2Panel* shop = ShopV2Panel::Create(canvas, *stage);
    ui.m_panels.push_back(shop);
}

}  // namespace Zolvar::Scene::MainScene::UI
