#pragma once
// The currency bar over the menus and reward popups: coins and the hard currency. Every change is
// counted from the old amount to the new one, with a pulse and, for a gain, a burst of coins or gems.
#include <cstdint>

#include "engine/core/Event.h"
#include "ui_framework/AUITopCanvas.h"

namespace eng {
class Text;
}

namespace Zolvar {
class UIParticles;
}

namespace Zolvar::Scene::MainScene::UI {

class PositionSwitcher;
class ScalePulse;
class ShakeRectTfm;

class MoneyTopCanvas : public Zolvar::UI::AUITopCanvas {
public:
    ENG_COMPONENT(MoneyTopCanvas)

    // A count that is not running.
    static constexpr float kIdle = 99;

    // Scene values.
    eng::Text* m_coinText = nullptr;
    eng::Text* m_hardText = nullptr;
    PositionSwitcher* m_posLerp = nullptr;  // 0 hidden, 1 shown
    ScalePulse* m_IconAutoScaleLoop = nullptr;
    ScalePulse* m_TextAutoScaleLoop = nullptr;
    UIParticles* m_coinParticleSystem = nullptr;
    ScalePulse* m_hardIconScaleLoop = nullptr;
    ScalePulse* m_hardTextScaleLoop = nullptr;
    UIParticles* m_hardParticleSystem = nullptr;
    ShakeRectTfm* m_coinShake = nullptr;
    ShakeRectTfm* m_hardShake = nullptr;

    float m_startCoin = 0, m_incCoin = 0, m_currentCoin = 0;
    float m_startHard = 0, m_incHard = 0, m_currentHard = 0;
    float m_timer = 0;  // seconds of the running count, shared by both
    float m_coinT = kIdle, m_hardT = kIdle;

    // The bar under the UI canvas, hidden above the screen.
    static MoneyTopCanvas* Create(eng::Transform& canvas);

    bool Visible() const override { return m_visible; }
    void SetVisible(bool visible) override;

    void InstantUpdateCoinDisplay();
    void UpdateCoinsDisplay(uint64_t oldCoin, uint64_t currentCoin);
    void UpdateHardDisplay(uint64_t oldHard, uint64_t currentHard);
    void ShakeCoinDisplay();
    void ShakeGemDisplay();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // One of the two counts: its fields, texts, pulses and burst.
    struct Lane;
    Lane CoinLane();
    Lane HardLane();
    void UpdateDisplay(Lane lane, uint64_t oldValue, uint64_t currentValue, float gainTimer);
    eng::Routine CountCR(bool coins);

    eng::Subscription m_coinsSub, m_hardSub;
};

}  // namespace Zolvar::Scene::MainScene::UI
