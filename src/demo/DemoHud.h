#pragma once
// The demo's 2D layer, drawn straight into the renderer's overlay lists: a score bar with a slot
// per throw, a big button and a power gauge. Esc leaves the demo.
#include <map>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"

namespace demo {

class BagThrows;

class DemoHud : public eng::Component {
public:
    ENG_COMPONENT(DemoHud)

    const BagThrows* throws = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override { m_overlay.Reset(); }
    void Update() override;

private:
    void Draw(eng::DrawList2D& list, eng::Vector2 size);
    // A rounded panel: a white rounded rectangle of exactly this many pixels, tinted.
    void Panel(eng::DrawList2D& list, eng::Rect r, float radius, eng::Color color);

    eng::Subscription m_overlay;
    std::map<std::tuple<int, int, int>, eng::TexturePtr> m_shapes;
};

}  // namespace demo
