/*
 * Runs a pool of images as particles. Play only arms a burst; Update then emits it, adds the
 * steady stream, and moves, fades and retires the pieces. A retired piece keeps its hidden image
 * and Emit takes it again through FreePiece, so the pool grows only when every piece is in flight.
 */
#include "hud/UIParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "ui_framework/CanvasFit.h"
#include "ui_framework/Widgets.h"

namespace Zolvar {

void UIParticles::Play() {
    Stop(true);
    m_playing = true;
    m_rateCarry = 0;
    m_burstDue = true;
}

void UIParticles::Stop(bool clear) {
    m_playing = false;
    m_burstDue = false;
    if (!clear) return;
    for (Piece& p : m_pieces) {
        p.alive = false;
        if (p.image) p.image->gameObject().SetActive(false);
    }
}

int UIParticles::particleCount() const {
    return static_cast<int>(std::count_if(m_pieces.begin(), m_pieces.end(), [](const Piece& p) { return p.alive; }));
}

// The reference holds only until the next call, as emplace_back may move the elements. The caller
// must set alive, or the next call hands out the same piece.
UIParticles::Piece& UIParticles::FreePiece() {
    for (Piece& p : m_pieces)
        if (!p.alive) return p;
    Piece& p = m_pieces.emplace_back();
    p.image = &Zolvar::UI::Box(transform(), "Particle", eng::Color::white(), {}, {10, 10}, 0);
    if (!sprite) {
        p.image->sprite = eng::Sprite::RoundedRect(16, CanvasFit::PaintDensity());
        p.image->type = eng::Image::Type::Sliced;
    }
    return p;
}

void UIParticles::Emit(int count) {
    eng::RandomStream& looks = eng::Random::looks();
    for (int i = 0; i < count; ++i) {
        Piece& p = FreePiece();
        const float angle = looks.Range(0.0f, 2.0f * eng::Mathf::PI);
        const float speed = looks.Range(speedRange.x, speedRange.y);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0;
        p.life = lifetime * looks.Range(0.7f, 1.0f);
        p.spin = looks.Range(-spinDegrees, spinDegrees);
        p.color = colors.empty() ? eng::Color::white()
                                 : colors[static_cast<size_t>(looks.Range(0, static_cast<int>(colors.size())))];
        p.alive = true;
        if (sprite) p.image->sprite = sprite;
        const float size = looks.Range(sizeRange.x, sizeRange.y);
        eng::RectTransform& rect = p.image->rectTransform();
        rect.setSizeDelta({size, size});
        rect.setAnchoredPosition({});
        p.turn = looks.Range(0.0f, 360.0f);
        rect.setLocalRotation(eng::Quaternion::AngleAxis(p.turn, eng::Vector3::forward()));
        p.image->setColor(p.color);
        p.image->gameObject().SetActive(true);
    }
}

void UIParticles::Update() {
    const float dt = eng::Time::deltaTime();
    if (m_burstDue) {
        m_burstDue = false;
        Emit(burstCount);
    }
    if (m_playing && emissionRate > 0) {
        // The fraction is carried over so that low rates still emit: at 20 per second and 0.016 s
        // frames each adds 0.32, and the fourth, at 1.28, sends one and keeps 0.28.
        m_rateCarry += emissionRate * dt;
        const int due = static_cast<int>(m_rateCarry);
        m_rateCarry -= static_cast<float>(due);
        Emit(due);
    }
    // Pieces emitted above are aged and moved in this same frame.
    for (Piece& p : m_pieces) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            p.image->gameObject().SetActive(false);
            continue;
        }
        p.velocity.y += gravity * dt;
        eng::RectTransform& rect = p.image->rectTransform();
        rect.setAnchoredPosition(rect.anchoredPosition() + p.velocity * dt);
        p.turn += p.spin * dt;
        rect.setLocalRotation(eng::Quaternion::AngleAxis(p.turn, eng::Vector3::forward()));
        const float t = p.age / p.life;
        // Full alpha for the first 60 percent of life, then a straight line to zero: at t = 0.8 it
        // is 1 - 0.2 / 0.4, half the piece's own alpha.
        p.image->setColor(p.color.WithAlpha(p.color.a * (t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f)));
    }
}

}  // namespace Zolvar
