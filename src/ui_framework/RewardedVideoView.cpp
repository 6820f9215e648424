/*
 * Builds a full-screen video overlay in code and keeps it in step with PublisherServices by
 * polling. Each Update shows or hides the screen child to match the service, then redraws the
 * seconds and the ring from the time that remains. The close button only asks the service to close
 * the video; the overlay goes away once the service reports that nothing is showing.
 */
#include "ui_framework/RewardedVideoView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/PublisherServices.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::UI {

namespace {
constexpr int kSortingOrder = 1000;
constexpr eng::Color kScreenColor = eng::Color::FromBytes(0x10, 0x12, 0x24);
}  // namespace

RewardedVideoView* RewardedVideoView::Create() {
    eng::GameObject* canvas = CreateCanvas("RewardedVideoCanvas", kSortingOrder);
    auto* view = canvas->AddComponent<RewardedVideoView>();
    eng::RectTransform& screen = Fill(canvas->transform(), "Video");
    AddImage(screen, kScreenColor);
    AddText(Node(screen, "Title", {0, 900}, {1100, 160}), "Rewarded video", 96, Palette::kGold);
    eng::RectTransform& ring = Node(screen, "Ring", {0, 120}, {560, 560});
    view->m_progress = &AddRing(ring, 48, Palette::kSky, kScreenColor);
    view->m_countdown = &AddText(Fill(ring, "Seconds"), "", 260, eng::Color::white());
    AddText(Node(screen, "Hint", {0, -420}, {1100, 200}), "Watch to the end\nto earn your reward", 64,
            eng::Color::white().WithAlpha(0.8f));
    ButtonStyle close{Palette::kRed, Palette::kRedLip, eng::Color::white(), 90, 70};
    view->m_closeButton = &AddPushButton(screen, "CloseVideoButton", "X", {1, 1}, {-140, -200}, {160, 160}, close);
    view->m_screen = &screen.gameObject();
    // Only this child is switched off. The component sits on the canvas above it, so Update can go
    // on polling and switch it on again.
    screen.gameObject().SetActive(false);
    return view;
}

// The button is read once, here: if m_closeButton is still null, no click is ever wired. Create
// sets it after AddComponent, so waking has to be held back until Create returns.
void RewardedVideoView::Awake() {
    if (m_closeButton) m_closeClick = m_closeButton->onClick.Add([] { PublisherServices::Get().CloseRewardedVideo(); });
}

void RewardedVideoView::Update() {
    const PublisherServices& ads = PublisherServices::Get();
    const bool showing = ads.rewardedVideoShowing();
    if (m_screen && m_screen->activeSelf() != showing) m_screen->SetActive(showing);
    if (!showing) {
        m_length = 0;
        return;
    }
    const float remaining = ads.rewardedVideoRemainingSeconds();
    // The first reading of a showing stands for its full length: after a first 30, a remaining 7.5
    // leaves a quarter of the ring. Hiding resets it to 0, so the next video is measured afresh.
    if (m_length <= 0) m_length = remaining;
    // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only when the time is over.
    if (m_countdown) m_countdown->setText(std::to_string(static_cast<int>(std::ceil(remaining))));
    if (m_progress) m_progress->fillAmount = m_length > 0 ? remaining / m_length : 0;
}

}  // namespace Zolvar::UI
