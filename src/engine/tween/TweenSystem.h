#pragma once
// Runs every live tween once a frame, after Update and the routines, on the game clock or, for tweens
// set to unscaled time, on real time.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace eng {

class TweenSystem : public EngineSystem {
public:
    ~TweenSystem() override;

    // The engine's tween system, added on first use.
    static TweenSystem& Of(Engine& engine);

    // Starts running the tween on the next step (a tween made during a step waits for the next one).
    void Add(std::shared_ptr<Tween> tween);
    // Kills the top-level tweens tied to target, completing them first when asked; returns how many.
    int Kill(const Object* target, bool complete = false);
    // Advances every tween by the frame's game time or real time, in seconds.
    void Step(float deltaTime, float unscaledDeltaTime);
    // Tweens that are alive and not inside a sequence.
    size_t activeCount() const;

    void AfterUpdate() override;

private:
    // Drops killed tweens and those taken into sequences.
    void Sweep();

    std::vector<std::shared_ptr<Tween>> m_tweens;
    bool m_stepping = false;
};

}  // namespace eng
