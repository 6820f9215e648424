#pragma once
// A headless field for bag tests: the real physics, a standard board on its pitch, and a record of
// what the bags report through their class-wide events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/Board.h"
#include "gameplay/Cornbag.h"
#include "gameplay/CornbagTemplates.h"
#include "gameplay/EnemyCornbagScript.h"

namespace Zolvar::Test {

struct BagReport {
    std::string what;  // "landed" or "score"
    Cornbag* bag = nullptr;
    int player = -1, index = -1, score = -1;
    bool isPlayer = false;
    float delay = 0;
    eng::Vector3 position;
};

class BagField {
public:
    explicit BagField(bool largeBoard = false) : m_large(largeBoard) {
        eng::Log::SetEcho(false);
        m_engine.AddSystem<eng::PhysicsSystem>();
        eng::TweenSystem::Of(m_engine);
        root = eng::GameObject::Create("Level");
        pitch = Board::BuildPitch(root->transform(), Board::Shape(largeBoard));
        Board::BuildBoardModel(pitch.meshParent, Board::Shape(largeBoard));
        Board::ApplyBoardSize(*pitch.rig, largeBoard);
        m_landed = Cornbag::OnCornbagLanded.Add([this](Cornbag* bag, bool isPlayer, float delay) {
            reports.push_back({"landed", bag, -1, -1, -1, isPlayer, delay, {}});
        });
        m_scored = Cornbag::OnCornBagScoreAction.Add([this](int player, int index, int score, eng::Vector3 pos) {
            reports.push_back({"score", nullptr, player, index, score, false, 0, pos});
        });
    }

    eng::Engine& engine() { return m_engine; }

    // An opponent bag at rest at a local position of the spawn point, awake in the world.
    EnemyCornbagScript* Bag(eng::Vector3 local) {
        eng::GameObject* go = eng::Instantiate(CornbagTemplates::Enemy(m_large), pitch.spawn);
        go->transform().setLocalPosition(local);
        m_engine.RunFrame();
        return go->GetComponent<EnemyCornbagScript>();
    }
    // The height of the first solid surface under a local point of the spawn point, in its coordinates.
    float SurfaceBelow(float x, float z) {
        eng::Vector3 from = pitch.spawn->TransformPoint({x, 10, z});
        eng::RaycastHit hit;
        while (eng::Physics::Raycast(from, eng::Vector3::down(), 50, hit) && hit.collider->isTrigger())
            from = hit.point + eng::Vector3::down() * 1e-3f;
        EXPECT_NE(hit.collider, nullptr);
        return pitch.spawn->InverseTransformPoint(hit.point).y;
    }
    // A bag thrown with no swipe at all from high enough above the surface at (x, z) that it turns
    // level (the throw's second of turning) before it gets there.
    EnemyCornbagScript* Drop(float x, float z) {
        EnemyCornbagScript* bag = Bag({x, SurfaceBelow(x, z) + 6.0f, z});
        bag->ThrowWithInput({0, 0}, 0, false);
        return bag;
    }
    void RunSeconds(float seconds) { m_engine.RunFrames(static_cast<uint64_t>(seconds * 60 + 0.5f)); }
    // Frames until one more score than now has been reported, or the seconds are up.
    void RunUntilScored(float seconds) {
        const size_t before = Of("score").size();
        for (int i = 0; i < static_cast<int>(seconds * 60) && Of("score").size() == before; ++i) m_engine.RunFrame();
    }
    // Reports of one kind, in order.
    std::vector<BagReport> Of(const std::string& what) const {
        std::vector<BagReport> out;
        for (const BagReport& r : reports)
            if (r.what == what) out.push_back(r);
        return out;
    }

    eng::GameObject* root = nullptr;
    Board::Pitch pitch;
    std::vector<BagReport> reports;

private:
    bool m_large;
    eng::Engine m_engine{eng::Engine::Clock::Fixed};
    eng::Subscription m_landed, m_scored;
};

}  // namespace Zolvar::Test
