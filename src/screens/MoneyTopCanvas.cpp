/*
 * Shows the coin and gem amounts in a bar and counts each from its old value to its new one.
 * Create builds both pills and hands their parts to the component, and Awake shows the saved
 * amounts and subscribes to the currency events. A change goes through UpdateDisplay, which writes
 * the start, difference and clock of one Lane; a CountCR routine then draws that count frame by
 * frame. The routine reads the same fields on each pass, so a change that arrives in mid-count
 * redirects it and needs no second routine.
 */
#include "screens/MoneyTopCanvas.h"

#include <cmath>
#include <string>

#include "app/ApplicationManager.h"
#include "app/MathHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "hud/UIParticles.h"
#include "screens/CurrencyMotion.h"
#include "ui_framework/SoundPlayer.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
// The longest of the three times, and also the limit by which UpdateDisplay tells a running clock
// from kIdle. A longer count would look idle near its end and get a second routine.
constexpr float kCountSeconds = 1.75f;
constexpr float kSpendSeconds = 1.0f;
constexpr float kOneGemSeconds = 0.5f;

std::string Short(uint64_t value) { return Helpers::MathHelper::ConvertToEngineeringNotation(value, 3, 3); }

// A pill with an icon, its pulse, the amount and its pulse, a burst and a shake.
struct Pill {
    eng::Text* text;
    ScalePulse* iconPulse;
    ScalePulse* textPulse;
    UIParticles* burst;
    ShakeRectTfm* shake;
};

Pill MakePill(eng::Transform& bar, const char* name, float x, eng::Color iconColor, int iconRadius,
              std::vector<eng::Color> burstColors) {
    eng::Image& back = Box(bar, name, Palette::kInk.WithAlpha(0.78f), {x, 0}, {470, 130}, 65);
    Outline(back.transform(), "Rim", Palette::kWhite.WithAlpha(0.25f), {}, {470, 130}, 65, 5);
    eng::Image& icon = Box(back.transform(), "Icon", iconColor, {25, 0}, {118, 118}, iconRadius, {0, 0.5f});
    Box(icon.transform(), "Shine", Palette::kWhite.WithAlpha(0.45f), {-14, 16}, {36, 36}, 18);
    eng::Text& text = Label(back.transform(), "Amount", "0", 72, Palette::kWhite, {-36, 0}, {290, 110},
                            eng::TextAnchor::MiddleRight, {1, 0.5f});
    auto* burst = Node(icon.transform(), "Burst").gameObject().AddComponent<UIParticles>();
    // With no initial burst and a steady rate, particles come for as long as the system plays, so
    // each count has to stop it.
    burst->burstCount = 0;
    burst->emissionRate = 30;
    burst->lifetime = 0.7f;
    burst->speedRange = {300, 650};
    burst->colors = std::move(burstColors);
    // Filled by position: the two ScalePulse pointers share a type, so swapping them would compile
    // and pulse the wrong part.
    return {&text, icon.gameObject().AddComponent<ScalePulse>(), text.gameObject().AddComponent<ScalePulse>(), burst,
            back.gameObject().AddComponent<ShakeRectTfm>()};
}
}  // namespace

// One currency's view of the canvas. The floats are references to members, so copies of a Lane
// still write to the canvas, and none may outlive it.
struct MoneyTopCanvas::Lane {
    float& start;
    float& inc;
    float& current;
    float& t;
    eng::Text* text;
    ScalePulse* iconPulse;
    ScalePulse* textPulse;
    UIParticles* burst;
    uint64_t (*saved)();
};

MoneyTopCanvas::Lane MoneyTopCanvas::CoinLane() {
    return {m_startCoin,         m_incCoin,           m_currentCoin,        m_coinT, m_coinText,
            m_IconAutoScaleLoop, m_TextAutoScaleLoop, m_coinParticleSystem, [] { return ApplicationManager::datas().softCurrency(); }};
}

MoneyTopCanvas::Lane MoneyTopCanvas::HardLane() {
    return {m_startHard,         m_incHard,           m_currentHard,        m_hardT, m_hardText,
            m_hardIconScaleLoop, m_hardTextScaleLoop, m_hardParticleSystem, [] { return ApplicationManager::datas().hardCurrency(); }};
}

MoneyTopCanvas* MoneyTopCanvas::Create(eng::Transform& canvas) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::RectTransform& bar = Node(canvas, "MoneyTopCanvas", {0, 300}, {1100, 150}, kTop);
    auto* top = bar.gameObject().AddComponent<MoneyTopCanvas>();
    top->m_posLerp = bar.gameObject().AddComponent<PositionSwitcher>();
    // Index 0 parks the bar 300 above its top anchor and index 1 puts it 70 below; SetPos takes
    // these indices.
    top->m_posLerp->positions = {{0, 300}, {0, -70}};
    const Pill coins = MakePill(bar, "Coins", -250, Palette::kGold, 59, {Palette::kGold, Palette::kYellow});
    const Pill gems = MakePill(bar, "Gems", 250, Palette::kPink, 30, {Palette::kPink, Palette::kCyan});
    top->m_coinText = coins.text;
    top->m_IconAutoScaleLoop = coins.iconPulse;
    top->m_TextAutoScaleLoop = coins.textPulse;
    top->m_coinParticleSystem = coins.burst;
    top->m_coinShake = coins.shake;
    top->m_hardText = gems.text;
    top->m_hardIconScaleLoop = gems.iconPulse;
    top->m_hardTextScaleLoop = gems.textPulse;
    top->m_hardParticleSystem = gems.burst;
    top->m_hardShake = gems.shake;
    return top;
}

// Uses m_posLerp and both texts at once, so Create must have assigned them before its construction
// scope ends.
void MoneyTopCanvas::Awake() {
    m_coinT = kIdle;
    m_hardT = kIdle;
    m_currentCoin = static_cast<float>(ApplicationManager::datas().softCurrency());
    m_posLerp->SetPos(m_visible ? 1 : 0, true);
    InstantUpdateCoinDisplay();
    m_coinsSub = ApplicationManager::onCoinsChange.Add([this](uint64_t o, uint64_t n) { UpdateCoinsDisplay(o, n); });
    m_hardSub = ApplicationManager::onHardChange.Add([this](uint64_t o, uint64_t n) { UpdateHardDisplay(o, n); });
}

// A count stopped with its object has no routine left: the next change starts one again.
void MoneyTopCanvas::OnDisable() {
    m_coinT = kIdle;
    m_hardT = kIdle;
}

void MoneyTopCanvas::SetVisible(bool visible) {
    m_visible = visible;
    m_posLerp->SetPos(visible ? 1 : 0, false);
    InstantUpdateCoinDisplay();
}

void MoneyTopCanvas::InstantUpdateCoinDisplay() {
    m_coinText->setText(Short(ApplicationManager::datas().softCurrency()));
    // ' ' as a char: a literal string before a temporary one trips a false -Wrestrict in g++ 12 at -O3.
    m_hardText->setText(' ' + std::to_string(ApplicationManager::datas().hardCurrency()));
}

void MoneyTopCanvas::UpdateCoinsDisplay(uint64_t oldCoin, uint64_t currentCoin) {
    UpdateDisplay(CoinLane(), oldCoin, currentCoin, kCountSeconds);
}

void MoneyTopCanvas::UpdateHardDisplay(uint64_t oldHard, uint64_t currentHard) {
    UpdateDisplay(HardLane(), oldHard, currentHard, currentHard == oldHard + 1 ? kOneGemSeconds : kCountSeconds);
}

void MoneyTopCanvas::UpdateDisplay(Lane lane, uint64_t oldValue, uint64_t currentValue, float gainTimer) {
    // Must be read before the clock is reset below. A count in progress stays under its timer, at
    // most 1.75, while an idle clock holds 99.
    const bool running = lane.t < kCountSeconds;
    lane.start = static_cast<float>(oldValue);
    // The amounts are unsigned, so subtracting them directly would wrap on a spend. Through
    // double, 500 to 200 gives -300.
    lane.inc = static_cast<float>(static_cast<double>(currentValue) - static_cast<double>(oldValue));
    m_timer = gainTimer;
    lane.t = 0;
    if (lane.inc > 0) {
        lane.burst->Play();
        // The Lane is a copy, but its reference still has the member's address, which tells coins
        // from gems.
        if (&lane.t == &m_coinT) W::SoundPlayer::Play("coins");
    } else {
        m_timer = kSpendSeconds;
        lane.burst->Stop();
    }
    // A running routine picks up the new start, difference and zeroed clock by itself; a second
    // one would advance the same clock twice per frame.
    if (!running && isActiveAndEnabled()) StartCoroutine(CountCR(&lane.t == &m_coinT));
}

eng::Routine MoneyTopCanvas::CountCR(bool coins) {
    Lane lane = coins ? CoinLane() : HardLane();
    lane.iconPulse->StartLoop();
    lane.textPulse->StartLoop();
    while (lane.t < m_timer) {
        // For 1000 to 1300 over 1.75 s, at t = 0.875 this is 1000 + 0.5 x 300 = 1150. A spend has
        // a negative difference and counts down.
        const float shown = std::trunc(lane.start + (lane.t / m_timer) * lane.inc);
        lane.current = shown;
        lane.text->setText(Short(Helpers::MathHelper::SaturatingCast<uint64_t>(shown)));
        co_await eng::NextFrame();
        lane.t += eng::Time::deltaTime();
    }
    lane.t = kIdle;
    // The last step drawn is short of the target, and a float cannot hold each whole number above
    // 16,777,216, so the exact saved amount ends the count.
    lane.text->setText(Short(lane.saved()));
    lane.iconPulse->StopLoop();
    lane.textPulse->StopLoop();
    lane.burst->Stop();
}

void MoneyTopCanvas::ShakeCoinDisplay() { m_coinShake->Shake(); }
void MoneyTopCanvas::ShakeGemDisplay() { m_hardShake->Shake(); }

}  // namespace Zolvar::Scene::MainScene::UI
