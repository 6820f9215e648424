/*
 * Shows which page is current as a row of dots. Create sets up the row and a template that builds
 * one dot per call; SetPageCount makes, shows and centres the dots, and SetPageIndex fills one.
 * The index should be set after the count, because dots made later start empty.
 */
#include "features/PagePointManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

namespace W = Zolvar::UI;

namespace {
constexpr float kDot = 44, kGap = 26;
}

void PagePoint::SetIsCurrent(bool value) {
    m_isCurrent = value;
    // Halts the earlier tween, which would otherwise go on scaling the same centre against the new
    // one.
    if (m_tweener) m_tweener->Pause();
    const float scale = value ? 1.0f : 0.0f;
    if (gameObject().activeInHierarchy()) {
        m_tweener = eng::Tweens::Scale(*m_inner, scale, 0.5f);
    } else {
        m_inner->setLocalScale(eng::Vector3::one() * scale);
    }
}

PagePointManager* PagePointManager::Create(eng::Transform& parent, eng::Vector2 position) {
    eng::RectTransform& row = W::Node(parent, "PagePoints", position, {600, kDot});
    auto* manager = row.gameObject().AddComponent<PagePointManager>();
    manager->m_template = [](eng::Transform* at) {
        eng::RectTransform& dot = W::Node(*at, "PagePoint", {}, {kDot, kDot});
        W::AddImage(dot, eng::Color::white().WithAlpha(0.5f), static_cast<int>(kDot / 2)).raycastTarget = false;
        eng::RectTransform& inner = W::Node(dot, "Inner", {}, {kDot - 12, kDot - 12});
        W::AddImage(inner, W::Palette::kOrange, static_cast<int>(kDot / 2 - 6)).raycastTarget = false;
        // Starts empty to match m_isCurrent, which is false in a new dot.
        inner.setLocalScale(eng::Vector3::zero());
        auto* point = dot.gameObject().AddComponent<PagePoint>();
        point->m_rectTransform = &dot;
        point->m_inner = &inner;
        return &dot.gameObject();
    };
    return manager;
}

void PagePointManager::SetPageCount(int pageCount) {
    while (static_cast<int>(m_points.size()) < pageCount)
        m_points.push_back(eng::Instantiate(m_template, &transform())->GetComponent<PagePoint>());
    // The shown dots sit in a centred row.
    const float width = static_cast<float>(pageCount) * kDot + static_cast<float>(pageCount - 1) * kGap;
    // Three pages make a row 3 * 44 + 2 * 26 = 184 wide, with dots at -70, 0 and 70. Surplus dots
    // are hidden and reused when the count grows.
    for (int i = 0; i < static_cast<int>(m_points.size()); ++i) {
        PagePoint& point = *m_points[static_cast<size_t>(i)];
        point.gameObject().SetActive(i < pageCount);
        point.m_rectTransform->setAnchoredPosition({-width / 2 + kDot / 2 + static_cast<float>(i) * (kDot + kGap), 0});
    }
}

void PagePointManager::SetPageIndex(int pageIndex) {
    // An index outside the row leaves no dot filled.
    for (int i = 0; i < static_cast<int>(m_points.size()); ++i) m_points[static_cast<size_t>(i)]->SetIsCurrent(i == pageIndex);
}

}  // namespace Zolvar::Scene::MainScene::UI
