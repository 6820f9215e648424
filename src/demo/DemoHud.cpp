#include "demo/DemoHud.h"

#include "demo/BagThrows.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"

using namespace eng;

namespace demo {

void DemoHud::OnEnable() {
    if (Renderer* r = Renderer::Current())
        m_overlay = r->AddOverlaySource([this](DrawList2D& list, Vector2 size) { Draw(list, size); });
}

void DemoHud::Update() {
    if (Input::GetKeyDown(Key::Escape)) Engine::Current().RequestQuit();
}

void DemoHud::Panel(DrawList2D& list, Rect r, float radius, Color color) {
    int w = std::max(1, Mathf::RoundToInt(r.width)), h = std::max(1, Mathf::RoundToInt(r.height));
    int rad = std::min({Mathf::RoundToInt(radius), w / 2, h / 2});
    TexturePtr& tex = m_shapes[{w, h, rad}];
    if (!tex) tex = Textures::RoundedRect(w, h, static_cast<float>(rad));
    auto base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({{r.xMin(), r.yMin()}, {0, 0}, color});
    list.vertices.push_back({{r.xMax(), r.yMin()}, {1, 0}, color});
    list.vertices.push_back({{r.xMax(), r.yMax()}, {1, 1}, color});
    list.vertices.push_back({{r.xMin(), r.yMax()}, {0, 1}, color});
    auto first = static_cast<uint32_t>(list.indices.size());
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list.commands.push_back({tex.get(), first, 6, {}, false});
}

void DemoHud::Draw(DrawList2D& list, Vector2 size) {
    const float u = size.x / 540.0f;  // laid out for a 540 pixel wide portrait screen
    const float top = size.y - 16 * u;
    // Score bar: a card per side, a slot per throw.
    Panel(list, {12 * u, top - 118 * u, size.x - 24 * u, 118 * u}, 30 * u, Color(0.07f, 0.09f, 0.2f, 0.5f));
    const Color sides[2] = {{0.25f, 0.55f, 1.0f, 0.95f}, {1.0f, 0.35f, 0.35f, 0.95f}};
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? 26 * u : size.x - 26 * u - 230 * u;
        Panel(list, {x, top - 104 * u + 4 * u, 230 * u, 90 * u}, 22 * u, sides[side]);
        for (int slot = 0; slot < 4; ++slot) {
            bool scored = side == 0 && throws && slot < 2 && throws->scores[static_cast<size_t>(slot)] > 0;
            Rect r{x + (18 + static_cast<float>(slot) * 52) * u, top - 84 * u, 40 * u, 40 * u};
            Panel(list, r, 20 * u, scored ? Color(1.0f, 0.85f, 0.2f, 1.0f) : Color(1, 1, 1, 0.35f));
        }
    }
    // A big button with a drop shadow and a sheen on its upper half.
    Rect button{size.x * 0.5f - 170 * u, 70 * u, 340 * u, 110 * u};
    Panel(list, {button.x, button.y - 9 * u, button.width, button.height}, 40 * u, Color(0, 0, 0, 0.3f));
    Panel(list, button, 40 * u, Color(1.0f, 0.58f, 0.15f, 1.0f));
    Panel(list, {button.x + 14 * u, button.y + button.height * 0.52f, button.width - 28 * u, button.height * 0.36f}, 26 * u,
          Color(1, 1, 1, 0.2f));
    // A power gauge that swings like the one of a throw.
    Rect gauge{size.x - 60 * u, size.y * 0.32f, 34 * u, size.y * 0.3f};
    Panel(list, gauge, 17 * u, Color(0.07f, 0.09f, 0.2f, 0.5f));
    float fill = 0.5f + 0.5f * std::sin(Time::time() * 2.5f);
    float inner = (gauge.height - 12 * u) * std::max(fill, 0.12f);
    Panel(list, {gauge.x + 6 * u, gauge.y + 6 * u, gauge.width - 12 * u, inner}, 11 * u,
          Color::Lerp(Color(0.3f, 0.9f, 0.4f), Color(1.0f, 0.3f, 0.2f), fill));
}

}  // namespace demo
