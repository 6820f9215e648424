#pragma once
// The page dots under the shop's cards: one per page, the current one filled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace eng {
class RectTransform;
}

namespace Zolvar::Scene::MainScene::UI {

class PagePoint : public eng::Component {
public:
    ENG_COMPONENT(PagePoint)

    // Scene values.
    eng::RectTransform* m_rectTransform = nullptr;
    eng::Transform* m_inner = nullptr;  // the filled centre

    bool IsCurrent() const { return m_isCurrent; }
    // The centre grows in (or shrinks away) over 0.5 s; at once while the dot is not shown.
    void SetIsCurrent(bool value);

private:
    eng::TweenPtr m_tweener;
    bool m_isCurrent = false;
};

class PagePointManager : public eng::Component {
public:
    ENG_COMPONENT(PagePointManager)

    // Scene values.
    eng::Prefab m_template;  // one dot

    // Dots are made as needed and never destroyed; the first pageCount are shown.
    void SetPageCount(int pageCount);
    void SetPageIndex(int pageIndex);

    static PagePointManager* Create(eng::Transform& parent, eng::Vector2 position);
    const std::vector<PagePoint*>& points() const { return m_points; }

private:
    std::vector<PagePoint*> m_points;
};

}  // namespace Zolvar::Scene::MainScene::UI
