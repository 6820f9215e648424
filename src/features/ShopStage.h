#pragma once
// The shops' preview studio, high above the levels: the worn bag turning on a plinth, the worn board
// under a soft light, the worn character posing, and a camera per tab (a line per item type) that the
// shop shown raises over the level's cameras. Its sky and fog are in force while a shop shows it.
#include <array>
#include <cstdint>

#include "app/UnlockableContentScriptable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class RenderSettings;
class VirtualCamera;
}  // namespace eng

namespace Zolvar::Scene::MainScene::UI {

class ShopStage : public eng::Component {
public:
    ENG_COMPONENT(ShopStage)

    static constexpr int kShownPriority = 400;

    // Scene values.
    std::array<eng::VirtualCamera*, kItemTypeCount> m_cams{};     // by UnlockableContentType
    std::array<eng::Transform*, kItemTypeCount> m_meshParents{};  // the previews' places; none for effects
    eng::RenderSettings* m_environment = nullptr;

    static ShopStage* Create();

    // The camera of the tab at 400, the others at 0; a tab of -1 lowers them all.
    void ShowTab(int tab);
    // The shop is shown or hidden: its sky and fog come and go with it; the first show builds the previews.
    void SetShown(bool shown);
    // Where the effect preview plays: over the bag preview.
    eng::Vector3 FxPosition() const;
    // The preview of a type built again from its worn item (no preview for effects).
    void Rebuild(UnlockableContentType type);
    eng::GameObject* preview(UnlockableContentType type) const;

protected:
    void Awake() override;

private:
    std::array<eng::ObjectPtr<eng::GameObject>, kItemTypeCount> m_meshes;
    bool m_built = false;  // the previews are made when a shop first shows them
    eng::Subscription m_equip;
};

}  // namespace Zolvar::Scene::MainScene::UI
