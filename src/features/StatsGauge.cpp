/*
 * Builds and updates a card that measures a count against a goal. Create lays the states over one
 * another: the plain bar with its lock, the golden bar with its claim button, and the medal for a
 * finished list. UpdateGauge then chooses between them by switching whole objects. The claim is
 * not decided here; a press is passed on to a callback that the owner sets.
 */
#include "features/StatsGauge.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
constexpr eng::Vector2 kCard{1160, 262};
// Shared by the track, the bar and the golden bar, which also sit at the same place, so the golden
// one covers the others exactly.
constexpr eng::Vector2 kTrack{760, 76};
constexpr float kSlotX = -165;  // the reward's slot, from the card's right edge

// A padlock: a shackle over a body.
void AddPadlock(eng::Transform& parent) {
    Box(parent, "Disc", Palette::kInk, {}, {96, 96}, 48);
    Outline(parent, "Shackle", Palette::kWhite, {0, 14}, {40, 52}, 20, 9);
    Box(parent, "Body", Palette::kWhite, {0, -12}, {54, 40}, 8);
    Box(parent, "Keyhole", Palette::kInk, {0, -12}, {10, 16}, 5);
}
}  // namespace

// Rounds to a whole number. The largest float has 39 digits, which fits the 48 characters with
// sign and terminator. Above 2^24 single precision skips whole numbers: 16777217 arrives here as
// 16777216.
std::string GaugeNumber(float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
}

StatsGauge* StatsGauge::Create(eng::Transform& parent, const std::string& name, const std::string& title, float y) {
    // Awake uses m_RVbtn, which is set only further down; woken as soon as it was added, the gauge
    // would find it null.
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::RectTransform& root = Node(parent, name, {0, y}, kCard, kTop);
    auto* gauge = root.gameObject().AddComponent<StatsGauge>();
    Box(root, "Shadow", Palette::kShadow.WithAlpha(0.22f), {0, -10}, kCard, 56);
    Box(root, "Face", Palette::kWhite, {}, kCard, 56);

    // Title and count over the bar.
    Label(root, "Title", title, 58, W::Palette::kInk, {44, -34}, {560, 80}, eng::TextAnchor::MiddleLeft, {0, 1})
        .effect = eng::Text::Effect::None;
    gauge->m_valueTxt = &Label(root, "Value", "", 54, W::Palette::kInk.WithAlpha(0.7f), {44 + kTrack.x, -34}, {360, 80},
                               eng::TextAnchor::MiddleRight, {0, 1});
    gauge->m_valueTxt->effect = eng::Text::Effect::None;
    // With the pivot on the right edge, the text ends at x = 44 + 760 = 804, the track's right
    // end, and longer counts grow to the left.
    gauge->m_valueTxt->rectTransform().setPivot({1, 1});

    eng::Image& track = Box(root, "Track", W::Palette::kInk.WithAlpha(0.12f), {44, -58}, kTrack, 38, {0, 0.5f});
    // Made at full width and anchored on the left; UpdateGauge shortens it through its x scale,
    // which shrinks the shine inside it as well.
    eng::Image& fill = Box(track.transform(), "Bar", W::Palette::kSky, {}, kTrack, 38, {0, 0.5f});
    Box(fill.transform(), "Shine", eng::Color::white().WithAlpha(0.28f), {0, 14}, {kTrack.x - 40, 18}, 9);
    gauge->m_gaugeRect = &fill.rectTransform();

    // The reward's slot, with the lock until the goal is met.
    eng::RectTransform& slot = Node(root, "Reward", {kSlotX, 0}, {224, 224}, {1, 0.5f});
    // Makes kSlotX the position of the slot's centre: 165 - 112 leaves 53 units between the slot
    // and the card's right edge.
    slot.setPivot({0.5f, 0.5f});
    Box(slot, "Back", W::Palette::kSky.WithAlpha(0.16f), {}, {224, 224}, 44);
    gauge->m_rewardIcon = &Picture(slot, "Icon", nullptr, {}, {196, 196});
    eng::RectTransform& lock = Node(slot, "Lock", {-8, 8}, {96, 96}, {1, 0});
    lock.setPivot({0.5f, 0.5f});
    AddPadlock(lock);
    gauge->m_lockGO = &lock.gameObject();

    // The goal met: a golden bar and frame, and the claim.
    eng::RectTransform& full = Fill(root, "FullGauge");
    Outline(full, "Glow", W::Palette::kGold, {}, kCard + eng::Vector2{12, 12}, 62, 12);
    eng::Image& gold = Box(full, "GoldBar", W::Palette::kGold, {44, -58}, kTrack, 38, {0, 0.5f});
    Box(gold.transform(), "Shine", eng::Color::white().WithAlpha(0.4f), {0, 14}, {kTrack.x - 40, 18}, 9);
    Label(gold.transform(), "Done", "GOAL REACHED!", 46, Palette::kWhite, {}, {kTrack.x, kTrack.y});
    W::ButtonStyle green{W::Palette::kGreen, W::Palette::kGreenLip, eng::Color::white(), 56, 44};
    gauge->m_RVbtn = &W::AddPushButton(full, "ClaimBtn", "CLAIM", {1, 0.5f}, {kSlotX, -88}, {250, 104}, green);
    gauge->m_RVbtn->m_isBouncing = true;
    eng::Image& video = Box(gauge->m_RVbtn->transform(), "VideoIcon", Palette::kWhite, {-96, 0}, {40, 30}, 6);
    gauge->m_RVIconGOs.push_back(&video.gameObject());
    gauge->m_fullGaugeGO = &full.gameObject();

    // Every mission cleared: a medal over the slot.
    eng::RectTransform& done = Node(root, "AllDone", {kSlotX, 0}, {224, 224}, {1, 0.5f});
    done.setPivot({0.5f, 0.5f});
    Box(done, "Medal", W::Palette::kGreen, {}, {210, 210}, 105);
    Outline(done, "Rim", Palette::kWhite, {}, {210, 210}, 105, 10);
    Label(done, "Tick", "\u2713", 110, Palette::kWhite, {0, 22}, {180, 120});
    Label(done, "Caption", "ALL DONE", 38, Palette::kWhite, {0, -52}, {200, 50});
    gauge->m_allDoneGO = &done.gameObject();
    // The lock, the golden state and the medal are all still active here; the first UpdateGauge
    // settles which of them show.
    return gauge;
}

// The callback is looked up at each press, so the owner may set it after this runs or clear it
// later; while it is empty a press does nothing.
void StatsGauge::Awake() {
    m_click = m_RVbtn->onClick.Add([this] {
        if (onClickRvUnlock) onClickRvUnlock();
    });
}

void StatsGauge::UpdateGauge(float current, float max, bool asTargetGiftAvailable) {
    for (eng::GameObject* icon : m_RVIconGOs) icon->SetActive(false);
    if (asTargetGiftAvailable) {
        m_allDoneGO->SetActive(false);
        m_valueTxt->setText(GaugeNumber(current) + "/" + GaugeNumber(max));
        // One flag drives both objects, so the lock and the claim button never show together. A
        // count of 30 against 50 keeps the lock and scales the bar to 0.6. With a goal of 0, any
        // count from 0 up is reached, and the division below is skipped.
        const bool reached = current >= max;
        m_fullGaugeGO->SetActive(reached);
        m_lockGO->SetActive(!reached);
        // Reached, the golden bar covers this one, which keeps the fill it had.
        if (!reached) m_gaugeRect->setLocalScale({current / max, 1, 1});
        return;
    }
    // No mission is left, so max is not read: the count stands alone, without a slash and a goal,
    // and the bar is emptied under the medal.
    m_valueTxt->setText(GaugeNumber(current));
    m_lockGO->SetActive(false);
    m_allDoneGO->SetActive(true);
    m_fullGaugeGO->SetActive(false);
    m_gaugeRect->setLocalScale({0, 1, 1});
}

}  // namespace Zolvar::Scene::MainScene::UI
