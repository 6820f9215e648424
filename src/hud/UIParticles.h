#pragma once
// A burst of small pictures over the UI (coins, confetti, sparks): they leave the centre in every
// direction, fall, spin and fade. Drawn by the canvas like any image, simulated in Update, so headless
// runs count them too; it draws from the looks stream (eng::Random::looks()), so a burst never
// changes the game. The game's UI effects use it where a 3D particle effect would sit behind the
// interface.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace Zolvar {

class UIParticles : public eng::Component {
public:
    ENG_COMPONENT(UIParticles)

    // Authored values; canvas units and seconds.
    int burstCount = 24;             // pictures sent out by Play
    float emissionRate = 0;          // pictures per second while playing, after the burst
    float lifetime = 0.9f;
    eng::Vector2 speedRange{500, 1100};
    eng::Vector2 sizeRange{22, 44};
    float gravity = -1800;           // units per second squared, y up
    float spinDegrees = 360;         // at most, per second
    // Not from an initializer list: g++ 12 at -O3 takes its array for an uninitialised read.
    std::vector<eng::Color> colors = std::vector<eng::Color>(1, eng::Color::white());
    eng::SpritePtr sprite;           // none: a round dot

    // Starts again: the pictures in flight go, a fresh burst leaves on the next frame (so that a
    // parent enabling itself may call it before its children are active).
    void Play();
    // No new pictures; with clear the ones in flight go too.
    void Stop(bool clear = false);
    bool isPlaying() const { return m_playing; }
    int particleCount() const;

protected:
    void OnDisable() override { Stop(true); }
    void Update() override;

private:
    struct Piece {
        eng::Image* image = nullptr;
        eng::Vector2 velocity;
        float age = 0, life = 1, spin = 0;
        float turn = 0;  // degrees about the screen's normal, kept here rather than read back from the rotation
        eng::Color color;
        bool alive = false;
    };
    void Emit(int count);
    Piece& FreePiece();

    std::vector<Piece> m_pieces;
    bool m_playing = false;
    bool m_burstDue = false;
    float m_rateCarry = 0;
};

}  // namespace Zolvar
