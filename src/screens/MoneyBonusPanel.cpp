/*
 * Shows the running coin total of a money bonus stage and then pays out its prize. Create builds
 * the whole tree and leaves it inactive, Awake connects the stage's events, and OnEnable puts
 * every animated part back to its starting state, because the same panel serves one stage after
 * another. During play the events feed the total and the bag counter. The end of the stage books
 * it with the Referee and slides in the button, and a tap there starts the payout coroutine. The
 * total kept here is for display: the amount on the button and the amount counted down both come
 * from the Referee.
 */
#include "screens/MoneyBonusPanel.h"

#include <cmath>
#include <string>

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/WorldSpaceAnchor.h"
#include "gameplay/CollectibleMoney.h"
#include "gameplay/Cornbag.h"
#include "gameplay/CornholeMoney.h"
#include "gameplay/FXManager.h"
#include "gameplay/MoneyBonusLevel.h"
#include "gameplay/Referee.h"
#include "hud/BannerUI.h"
#include "hud/ScoreFeedback.h"
#include "hud/UIParticles.h"
#include "screens/Payout.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;

namespace {
// Anchored y of the top area: above the screen, in play, and lower and larger over the payout.
constexpr float kTopHiddenY = 400, kTopShownY = -120, kTopPayoutY = -230;
// The hidden offset is larger than the 900 height of the payout block, so no part of it shows
// during play.
constexpr float kBottomHiddenY = -1000, kBottomShownY = 0;

// 'x' as a char: a literal string before a temporary one trips a false -Wrestrict in g++ 12 at -O3.
std::string BagsLeft(int32_t count) { return 'x' + std::to_string(count); }

// Cuts the fraction off instead of rounding, so the display never runs ahead of what was earned:
// 12.9 reads "12".
std::string Whole(float coins) { return std::to_string(static_cast<int64_t>(std::trunc(coins))); }

// A coin: a gold disc with a darker rim.
void Coin(eng::Transform& parent, eng::Vector2 at, float size) {
    // Half the size as corner radius turns the square box into a disc. For the 130 coin that is a
    // radius of 65 and a rim of 10, cut down from 10.4.
    const int r = static_cast<int>(size * 0.5f);
    eng::Image& coin = Box(parent, "Coin", Palette::kGold, at, {size, size}, r);
    Outline(coin.transform(), "Rim", Palette::kOrangeLip, {}, {size, size}, r, static_cast<int>(size * 0.08f));
}
}  // namespace

MoneyBonusPanel* MoneyBonusPanel::Create(eng::Transform& canvas) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::RectTransform& root = Fill(canvas, "MoneyBonusPanel");
    auto* panel = root.gameObject().AddComponent<MoneyBonusPanel>();

    panel->m_scoreFeedbackParent = &Fill(root, "ScoreFeedbacks");
    panel->m_scoreFeedbackPrefab = ScoreFeedback::Template();
    panel->m_modalImg = &FillBox(root, "Modal", eng::Color(0, 0, 0, 0));

    // The total in a gold-rimmed pill, the bags left under it.
    eng::RectTransform& top = Node(root, "Top", {0, kTopShownY}, {900, 420}, kTop, kTop);
    panel->m_topContainer = &top;
    eng::RectTransform& money = Node(top, "Money", {0, -100}, {640, 180}, kTop);
    panel->m_moneyContainer = &money;
    Box(money, "Back", Palette::kInk.WithAlpha(0.82f), {}, {640, 180}, 90);
    Outline(money, "Rim", Palette::kGold, {}, {640, 180}, 90, 10);
    Coin(money, {-220, 0}, 130);
    panel->m_moneyText = &Label(money, "Total", "0", 120, Palette::kWhite, {70, 0}, {420, 160});
    // Lies exactly over the total with the same size and font size, and starts fully transparent;
    // UpdateMoneyText lights it up. SetTotalTexts writes both texts, so the two digits always
    // match.
    panel->m_moneyTextFx = &Label(money, "TotalEcho", "0", 120, eng::Color(1, 1, 1, 0), {70, 0}, {420, 160});
    panel->m_moneyTextFx->effect = eng::Text::Effect::None;
    panel->m_moneyPS = &Burst(money, "MoneyBurst", 24, {Palette::kGold, Palette::kYellow, Palette::kWhite});

    eng::RectTransform& bags = Node(top, "BagCount", {0, -300}, {300, 130}, kTop);
    // The group lets the backing, the bag symbol and the number fade out together when the stage
    // ends.
    panel->m_bagCountCanvasGr = bags.gameObject().AddComponent<eng::CanvasGroup>();
    Box(bags, "Back", Palette::kInk.WithAlpha(0.7f), {}, {300, 130}, 65);
    Box(bags, "Bag", Palette::kRed, {-75, 0}, {110, 80}, 24);
    panel->m_bagCountText = &Label(bags, "Count", "x4", 96, Palette::kWhite, {50, 0}, {170, 120});

    // The payout: three times the total, below the screen until the stage ends.
    eng::RectTransform& bottom = Node(root, "Bottom", {0, kBottomHiddenY}, {1242, 900}, kBottom, kBottom);
    panel->m_bottomContainer = &bottom;
    Label(bottom, "Title", "BONUS COMPLETE!", 100, Palette::kGold, {0, 720}, {1100, 140}, eng::TextAnchor::MiddleCenter,
          kBottom);
    eng::RectTransform& buttons = Node(bottom, "Buttons", {}, {1242, 900}, kBottom, kBottom);
    panel->m_btnContainerCanvasGr = buttons.gameObject().AddComponent<eng::CanvasGroup>();
    panel->m_VIPCollectBtn = &CollectButton(buttons, "MoneyBonus_VIPCollectBtn", {0, 420}, "COLLECT \u00d7 3");
    panel->m_VIPCollectBtn->m_isShining = true;
    panel->m_collectPS = &Burst(panel->m_VIPCollectBtn->transform(), "CollectBurst", 0, {Palette::kGold, Palette::kYellow});
    // This effect has to last as long as the countdown, so it gets an emission rate, and PayoutCR
    // starts and stops it.
    panel->m_collectPS->emissionRate = 60;

    panel->m_banner = BannerUI::Create(root);
    root.gameObject().SetActive(false);
    return panel;
}

bool MoneyBonusPanel::CanClick() const { return m_btnContainerCanvasGr->interactable; }
void MoneyBonusPanel::SetCanClick(bool value) { m_btnContainerCanvasGr->interactable = value; }

// Listened to from the start and never left: a stage's news arrives whatever the panel shows.
void MoneyBonusPanel::Awake() {
    AUIPanel::Awake();
    // Both kinds of money report to the same handler, so their gains add up in one total.
    m_subscriptions.push_back(
        CollectibleMoney::OnMoneyEarned.Add([this](float value, eng::Vector3 at) { UpdateMoneyText(value, at); }));
    m_subscriptions.push_back(
        CornholeMoney::OnMoneyEarned.Add([this](float value, eng::Vector3 at) { UpdateMoneyText(value, at); }));
    m_subscriptions.push_back(MoneyBonusLevel::OnBonusStageFinished.Add([this] { OnBonusStageFinished(); }));
    m_subscriptions.push_back(Cornbag::OnCornbagLanded.Add(
        [this](Cornbag* bag, bool isPlayer, float delay) { OnCornbagLanded(bag, isPlayer, delay); }));
    m_subscriptions.push_back(m_VIPCollectBtn->onClick.Add([this] { OnClickVIPCollect(); }));
}

void MoneyBonusPanel::OnEnable() {
    // PayoutCR closes the gate and does not open it again, so without this the next stage's prize
    // could not be collected.
    SetCanClick(true);
    m_totalMoney = 0;
    SetTotalTexts();
    // The tweens are stopped before the values they drive are reset; a running one would overwrite
    // the reset on its next step.
    StopTween(m_fadeTween);
    StopTween(m_scaleTween);
    m_moneyTextFx->setColor(eng::Color(1, 1, 1, 0));
    m_moneyContainer->setLocalScale(eng::Vector3::one());

    // The area tweens of the last payout may still be moving the same containers, so they go
    // before the new positions are set.
    for (eng::TweenPtr& t : m_areaTweens) t->Kill();
    m_areaTweens.clear();
    m_topContainer->setAnchoredPosition({0, kTopHiddenY});
    m_areaTweens.push_back(eng::Tweens::AnchorPosY(*m_topContainer, kTopShownY, 0.7f));
    // The payout enlarges the top area to 1.5, which has to be undone for the next stage.
    m_topContainer->setLocalScale(eng::Vector3::one());
    m_bottomContainer->setAnchoredPosition({0, kBottomHiddenY});
    // Nothing to collect before the stage is over.
    m_VIPCollectBtn->gameObject().SetActive(false);

    m_bagCountCanvasGr->alpha = 1;
    m_bagCount = ApplicationManager::config().game.throwCount();
    m_bagCountText->setText(BagsLeft(m_bagCount));
    m_modalImg->setColor(eng::Color(0, 0, 0, 0));
    m_banner->ShowBonusLevel();
}

void MoneyBonusPanel::SetTotalTexts() {
    const std::string total = Whole(m_totalMoney);
    m_moneyText->setText(total);
    m_moneyTextFx->setText(total);
}

void MoneyBonusPanel::UpdateMoneyText(float value, eng::Vector3 position) {
    // The fraction is kept in the sum and dropped only in the text: two gains of 0.6 show "0" and
    // then "1", where adding truncated gains would stay at 0.
    m_totalMoney += value;
    SetTotalTexts();
    m_moneyPS->Play();

    // Gains can come faster than the 0.3 s bump lasts. The old bump is halted and the scale set
    // back to one first, so that the new bump does not start from a stretched container and leave
    // it distorted.
    if (m_scaleTween) m_scaleTween->Pause();
    m_moneyContainer->setLocalScale(eng::Vector3::one());
    m_scaleTween = eng::Tweens::PunchScale(*m_moneyContainer, {0, 0.2f, 0}, 0.3f, 0, 0);

    // One echo at a time: a gain while it fades lights it up again.
    StopTween(m_fadeTween);
    m_moneyTextFx->setColor(eng::Color::white());
    m_fadeTween = eng::Tweens::Fade(*m_moneyTextFx, 0, 1.5f);
    // The echo holds at full strength for 0.3 s and then fades for 1.5 s, so it is gone 1.8 s
    // after the last gain.
    m_fadeTween->SetEase(eng::Ease::Linear).SetDelay(0.3f);

    // Each gain gets its own copy, so several can float at once. The anchor takes the world
    // position of the gain, and the number is cut to whole coins like the total.
    eng::GameObject* copy = eng::Instantiate(m_scoreFeedbackPrefab, m_scoreFeedbackParent);
    copy->GetComponent<eng::WorldSpaceAnchor>()->worldPosition = position;
    copy->GetComponent<ScoreFeedback>()->ShowBonusMoneyFeedback(static_cast<int>(std::trunc(value)));
}

// False before the first gain too, when there is no fade tween yet.
bool MoneyBonusPanel::echoFading() const { return m_fadeTween && m_fadeTween->IsPlaying(); }

// Counts a landing whoever threw the bag and ignores the delay. The scale is reset before the
// punch for the same reason as in UpdateMoneyText.
void MoneyBonusPanel::OnCornbagLanded(Cornbag* /*bag*/, bool /*isPlayer*/, float /*delay*/) {
    StopTween(m_counterPunch);
    m_bagCountCanvasGr->transform().setLocalScale(eng::Vector3::one());
    m_counterPunch = eng::Tweens::PunchScale(m_bagCountCanvasGr->transform(), eng::Vector3::one() * 0.1f, 0.3f, 0, 0);
    --m_bagCount;
    m_bagCountText->setText(BagsLeft(m_bagCount));
}

void MoneyBonusPanel::OnBonusStageFinished() {
    Referee& referee = *Referee::Instance();
    // The stage is booked before the prize is read for the button's text.
    referee.BookBonusStage();
    m_VIPCollectBtn->gameObject().SetActive(true);
    m_VIPCollectBtn->setText(std::to_string(referee.prize().coins));

    // If the stage ends within 0.7 s of opening, the slide-in is still running and would fight the
    // new tween over the top area's height.
    for (eng::TweenPtr& t : m_areaTweens) t->Kill();
    m_areaTweens.clear();
    m_areaTweens.push_back(eng::Tweens::AnchorPosY(*m_topContainer, kTopPayoutY, 0.7f));
    // back() is the tween pushed just above, so each SetEase has to follow its own push_back
    // directly.
    m_areaTweens.back()->SetEase(eng::Ease::OutQuad);
    m_areaTweens.push_back(eng::Tweens::Scale(*m_topContainer, 1.5f, 0.5f));
    m_areaTweens.back()->SetEase(eng::Ease::OutQuad);
    m_areaTweens.push_back(eng::Tweens::AnchorPosY(*m_bottomContainer, kBottomShownY, 0.7f));
    m_areaTweens.push_back(eng::Tweens::Fade(*m_bagCountCanvasGr, 0, 0.3f));
    m_areaTweens.push_back(eng::Tweens::Fade(*m_modalImg, 0.5f, 1.0f));
}

void MoneyBonusPanel::OnClickVIPCollect() {
    if (CanClick()) StartCoroutine(PayoutCR());
}

eng::Routine MoneyBonusPanel::PayoutCR() {
    // Closed before anything else, so a second tap during the countdown is turned away by
    // OnClickVIPCollect and the prize is not collected twice.
    SetCanClick(false);
    // Collected before the first co_await: if the coroutine is cut short, only the animation is
    // lost. The returned amount is kept for the countdown.
    const uint64_t amount = Referee::Instance()->CollectPrize();
    // Switching the object off and on takes the button through its disable and enable steps before
    // the countdown begins.
    m_VIPCollectBtn->gameObject().SetActive(false);
    m_VIPCollectBtn->gameObject().SetActive(true);
    m_collectPS->Play();
    co_await CountDown(*m_VIPCollectBtn, amount);
    m_collectPS->Stop();
    co_await eng::WaitForSeconds(0.4f);
    // The callback runs after this coroutine has moved on, so it holds an ObjectPtr and tests it
    // instead of trusting a bare this.
    CoverScreenThen([self = eng::ObjectPtr<MoneyBonusPanel>(this)] {
        if (self) self->OnFadeInFinishedGetBackToMainPanel();
    });
}

// Called once the fade covers the screen, so the change of panels is not seen.
void MoneyBonusPanel::OnFadeInFinishedGetBackToMainPanel() { OpenMainPanelAndUncover(*UIManager); }

}  // namespace Zolvar::Scene::MainScene::UI
