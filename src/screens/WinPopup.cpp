/*
 * Runs the popup of a won match from its layout to the return to the menu. Create builds the tree
 * once, and Init resets it for each win and fills it from the prize held by the Referee. Opening
 * it starts AnimateGaugeAE, which plays the gauge where there is one and then brings in the
 * buttons. A collect button takes the prize and counts it down, while the tournament button opens
 * the item popup, whose closing closes this one. OnClose then covers the screen and goes on to the
 * menu.
 */
#include "screens/WinPopup.h"

#include <cmath>
#include <memory>

#include "app/ApplicationManager.h"
#include "app/RatingPrompt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/Referee.h"
#include "hud/UIParticles.h"
#include "screens/ItemUnlockPopup.h"
#include "screens/MoneyTopCanvas.h"
#include "screens/Payout.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/SoundPlayer.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
constexpr float kGaugeWidth = 840, kGaugeHeight = 64;

// A white-to-clear gloss, top to bottom, laid over the gauge fill.
eng::TexturePtr GlossTexture() {
    // Built on the first call and shared from then on.
    static const eng::TexturePtr texture = [] {
        auto t = std::make_shared<eng::Texture>(1, 16, eng::Color::clear());
        // Alpha grows from 0 in row 0 to 0.7 in row 15; row 15 is the top edge.
        for (int y = 0; y < 16; ++y) t->SetPixel(0, y, eng::Color::white().WithAlpha(static_cast<float>(y) / 15.0f * 0.7f));
        return t;
    }();
    return texture;
}

}  // namespace

WinPopup* WinPopup::Create(eng::Transform& canvas) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("WinPopup", &canvas);
    auto* popup = go->AddComponent<WinPopup>();
    popup->BuildCommon({"YOU WIN!", "VICTORY!", Palette::kGreen, "\u2605\u2605\u2605", Palette::kGold});
    eng::RectTransform& card = *popup->m_card;
    // BuildCommon must have run by now: both bursts hang on a child found by the name Ribbon, and
    // the result is dereferenced directly.
    popup->m_titlePS = &Burst(*popup->m_topClassicContainer->transform().Find("Ribbon"), "TitleBurst", 50,
                              {Palette::kGold, Palette::kGreen, Palette::kWhite});
    popup->m_titleTournamentPS = &Burst(*popup->m_topTournamentContainer->transform().Find("Ribbon"), "TitleBurst", 70,
                                        {Palette::kGold, Palette::kPurple, Palette::kWhite});

    // The gauge: a title, a track and a fill whose width runs 0 to 100 in a row scaled to the track.
    eng::RectTransform& gauge = Node(card, "Gauge", {0, -800}, {900, 220}, kTop);
    popup->m_gaugeUnlockParent = &gauge;
    eng::Text& filling = Label(gauge, "TitleFilling", "STAGE PROGRESS", 60, Palette::kInk, {0, 0}, {900, 80},
                               eng::TextAnchor::MiddleCenter, kTop);
    eng::Text& complete = Label(gauge, "TitleComplete", "STAGE COMPLETE!", 64, Palette::kOrange, {0, 0}, {900, 80},
                                eng::TextAnchor::MiddleCenter, kTop);
    popup->m_gaugeTitleTexts = {&filling.gameObject(), &complete.gameObject()};
    // What a completed stage gives: the next one, shown with the completed gauge.
    popup->m_stageUnlockText = &Label(gauge, "StageUnlocked", "", 56, Palette::kGreen, {0, -190}, {900, 80},
                                      eng::TextAnchor::MiddleCenter, kTop);
    // The track is 24 larger than the fill each way, which leaves a rim of 12 on every side.
    eng::Image& track = Box(gauge, "Track", Palette::kInk.WithAlpha(0.85f), {0, -30}, {kGaugeWidth + 24, kGaugeHeight + 24}, 44);
    eng::RectTransform& row = Node(track.transform(), "FillRow", {12, 0}, {100, kGaugeHeight}, {0, 0.5f});
    // Lets the fill's width be a plain percentage: the row is 100 wide and stretched 8.4 times, so
    // a width of 50 covers 420 of the 840.
    row.setLocalScale({kGaugeWidth / 100, 1, 1});
    eng::Image& fill = Box(row, "Fill", Palette::kGreen, {}, {0, kGaugeHeight}, 0, {0, 0.5f});
    popup->m_gaugeRect = &fill.rectTransform();
    // A child of the fill, so it grows with it.
    auto* gloss = Fill(fill.transform(), "Gloss").gameObject().AddComponent<eng::RawImage>();
    gloss->texture = GlossTexture();
    gloss->raycastTarget = false;
    popup->m_gaugeGradientRawImg = gloss;
    popup->m_completeInnerGaugeGO = &Outline(track.transform(), "Complete", Palette::kGold, {},
                                             {kGaugeWidth + 24, kGaugeHeight + 24}, 44, 10).gameObject();
    popup->m_gaugeText = &Label(track.transform(), "Percent", "0%", 56, Palette::kWhite, {}, {300, 80});
    popup->m_unlockCompletePS = &Burst(track.transform(), "CompleteBurst", 60, {Palette::kGold, Palette::kYellow});

    eng::Transform& buttons = popup->m_btnContainerCanvasGr->transform();
    popup->m_btnContainer = eng::AsRect(buttons);
    // This button and the two after it stand in the same place; Init leaves exactly one of them
    // active.
    popup->m_VIPCollectBtn = &CollectButton(buttons, "WinPopUp_VIPCollectBtn", {0, 280});
    popup->m_VIPTournamentCollectBtn = &CollectButton(buttons, "WinPopUp_Tournament_CollectBtn", {0, 280});
    ButtonStyle next{Palette::kPurple, eng::Color(0.36f, 0.18f, 0.7f, 1), eng::Color::white(), 100, 90};
    popup->m_nextToItemUnlockBtn = &AddPushButton(buttons, "WinPopUp_Tournament_NextBtn", "YOUR PRIZE", kBottom,
                                                     {0, 280}, {760, 250}, next);
    for (size_t i = 0; i < popup->m_collectPSs.size(); ++i)
        popup->m_collectPSs[i] = &Burst(buttons, "CollectBurst", 0, {Palette::kGold, Palette::kYellow});
    for (UIParticles* ps : popup->m_collectPSs) {
        // The burst count is 0, so what is seen comes from this rate while the system plays.
        ps->emissionRate = 60;
        RectOf(*ps).setAnchoredPosition({0, -90});
    }

    popup->m_unlockPopUp = ItemUnlockPopup::Create<ItemUnlockPopup>(go->transform(), "TournamentItemPopup", "YOUR PRIZE", false);
    go->SetActive(false);
    return popup;
}

// Has to run before Init, which paints the gloss with the colour remembered here.
void WinPopup::Awake() {
    MatchResultPopup::Awake();
    // GaugeCR fades the gloss to nothing, so its colour is kept at full opacity for Init to
    // restore.
    m_gradientColor = m_gaugeGradientRawImg->color().WithAlpha(1);
    m_subscriptions.push_back(m_VIPCollectBtn->onClick.Add([this] { OnClickVIPCollect(); }));
    m_subscriptions.push_back(m_nextToItemUnlockBtn->onClick.Add([this] { OnClickTournamentNextBtn(); }));
    m_subscriptions.push_back(m_VIPTournamentCollectBtn->onClick.Add([this] { OnClickVIPTournamentCollect(); }));
    // The way out for an item prize, which does not pass through CollectCoroutine.
    m_subscriptions.push_back(m_unlockPopUp->onClosePopupInTournamentAction.Add([this] { Close(); }));
}

// The index counts from 0: 0 to 3 show the gauge, 4 does not since 5 % 5 is 0, and 5 starts the
// next block.
bool WinPopup::ShowsGauge() const {
    return !IsTournamentLevel() && (GameManager::Instance()->CurrentLevelIndex() + 1) % 5 != 0;
}

// The same popup serves every win, so whatever the animations and clicks change is put back here.
// The tweens start from these values: the gauge at its old progress, the buttons lowered and
// clear.
void WinPopup::Init(const std::vector<int>& playerScores, const std::vector<int>& enemyScores) {
    SetCanClick(true);
    W::SoundPlayer::Play("win");
    UIManager->ShowTopCanvas<MoneyTopCanvas>();
    m_unlockPopUp->gameObject().SetActive(false);
    GameDatas& datas = ApplicationManager::datas();
    m_LevelComplete->setText("Level " + std::to_string(datas.totalLevelDoneCount()));
    // The starting point for ShowCollectBtns, which slides the container up to 0 and fades it in.
    m_btnContainer->setAnchoredPosition({0, -150});
    m_btnContainerCanvasGr->alpha = 0;
    m_btnContainer->gameObject().SetActive(false);

    ShowHeader(playerScores, enemyScores);
    // The lead is our total minus theirs; a popup without a badge skips the stars.
    if (m_badge) m_badge->setText(Stars(Total(playerScores) - Total(enemyScores)));
    // The referee has booked the win and its prize; the popup shows it.
    const Referee::Prize& prize = Referee::Instance()->prize();
    // A tournament win offers either the item, through the next button, or coins when prize.item
    // is null.
    if (IsTournamentLevel()) {
        m_unlockableContent = prize.item;
        m_titleTournamentPS->Play();
        m_VIPTournamentCollectBtn->setText(std::to_string(prize.baseCoins));
        m_nextToItemUnlockBtn->gameObject().SetActive(prize.item != nullptr);
        m_VIPTournamentCollectBtn->gameObject().SetActive(prize.item == nullptr);
        m_VIPCollectBtn->gameObject().SetActive(false);
    } else {
        m_titlePS->Play();
        m_VIPCollectBtn->gameObject().SetActive(true);
        m_nextToItemUnlockBtn->gameObject().SetActive(false);
        m_VIPTournamentCollectBtn->gameObject().SetActive(false);
        m_VIPCollectBtn->setText(std::to_string(prize.coins));
    }

    // The gauge values below keep their old contents in this case; AnimateGaugeAE makes the same
    // check and does not start GaugeCR, so they are not read.
    if (!ShowsGauge()) {
        m_gaugeUnlockParent->gameObject().SetActive(false);
        return;
    }
    m_gaugeUnlockParent->gameObject().SetActive(true);
    m_gaugeGradientRawImg->setColor(m_gradientColor);
    m_completeInnerGaugeGO->SetActive(false);
    m_gaugeTitleTexts[0]->SetActive(true);
    m_gaugeTitleTexts[1]->SetActive(false);
    m_stageUnlockText->gameObject().SetActive(false);
    // The place within the block, 0 to 3 here. Index 7 gives k = 2: the gauge starts at 0.5 with
    // the text at 50% and runs to 0.75 and 75%. Index 8 gives k = 3 and fills it to 1.
    const int k = GameManager::Instance()->CurrentLevelIndex() % 5;
    const float startRatio = static_cast<float>(k) * 0.25f;
    m_targetRatio = startRatio + 0.25f;
    m_gaugeTextValue = k * 25;
    m_targetTextValue = k * 25 + 25;
    m_gaugeRect->setSizeDelta({startRatio * 100, m_gaugeRect->sizeDelta().y});
    m_gaugeText->setText(std::to_string(m_gaugeTextValue) + "%");
}

std::string WinPopup::Stars(int lead) {
    // A lead of 4 gives two stars and 5 gives three. Zero or less still gives one, so the row is
    // never empty.
    const int filled = lead <= 0 ? 1 : lead <= 4 ? 2 : 3;
    std::string stars;
    for (int i = 0; i < 3; ++i) stars += i < filled ? "\u2605" : "\u2606";
    return stars;
}

// The buttons start hidden, so both branches must end in ShowCollectBtns, or the player could not
// leave the popup.
void WinPopup::AnimateGaugeAE() {
    if (ShowsGauge())
        StartCoroutine(GaugeCR());
    else
        ShowCollectBtns(0);
}

eng::Routine WinPopup::GaugeCR() {
    // Tweens left from an earlier showing would go on writing to the same width, text and colours
    // as the new ones.
    for (eng::TweenPtr& t : m_tweens) t->Kill();
    m_tweens.clear();
    m_tweens.push_back(eng::Tweens::SizeDelta(*m_gaugeRect, {m_targetRatio * 100, m_gaugeRect->sizeDelta().y}, 1));
    // Starts from the value Init stored and redraws the text at each step. It lasts 1 s, like the
    // width tween and the wait below, so number and bar arrive together.
    eng::TweenPtr count = eng::Tweens::To([this] { return m_gaugeTextValue; },
                                          [this](int v) {
                                              m_gaugeTextValue = v;
                                              m_gaugeText->setText(std::to_string(v) + "%");
                                          },
                                          m_targetTextValue, 1);
    count->SetTarget(m_gaugeText);
    m_tweens.push_back(count);
    co_await eng::WaitForSeconds(1);

    m_tweens.push_back(eng::Tweens::Fade(*m_gaugeGradientRawImg, 0, 0.5f));
    // True only for k = 3. Quarters are exact in binary, so 0.75 + 0.25 is exactly 1 and the
    // comparison needs no tolerance.
    if (m_targetRatio >= 1) {
        co_await eng::WaitForSeconds(0.2f);
        m_completeInnerGaugeGO->SetActive(true);
        m_gaugeTitleTexts[0]->SetActive(false);
        m_gaugeTitleTexts[1]->SetActive(true);
        // Index 3 ends the first stage, and 3 / 5 + 2 announces stage 2; index 8 announces stage
        // 3.
        m_stageUnlockText->setText("STAGE " + std::to_string(GameManager::Instance()->CurrentLevelIndex() / 5 + 2) +
                                   " UNLOCKED!");
        m_stageUnlockText->gameObject().SetActive(true);
        m_tweens.push_back(eng::Tweens::PunchScale(*m_gaugeUnlockParent, eng::Vector3::one() * 0.12f, 0.5f, 0, 0.3f));
        m_unlockCompletePS->Play();
        // Leaves time for the half-second punch and the burst before the buttons come in.
        co_await eng::WaitForSeconds(1);
    }
    ShowCollectBtns(0);
}

// Expects the container as Init left it, 150 down and clear; the slide and the fade share one
// delay and run together.
void WinPopup::ShowCollectBtns(float delay) {
    m_btnContainer->gameObject().SetActive(true);
    m_tweens.push_back(eng::Tweens::AnchorPosY(*m_btnContainer, 0, 0.5f));
    // back() is the tween just added, so each delay must be set before the next push.
    m_tweens.back()->SetDelay(delay);
    m_tweens.push_back(eng::Tweens::Fade(*m_btnContainerCanvasGr, 1, 0.5f));
    m_tweens.back()->SetDelay(delay);
}

// CollectCoroutine turns clicking off as its first step, so later presses do nothing until Init
// turns it on again.
void WinPopup::OnClickVIPCollect() {
    if (CanClick()) StartCoroutine(CollectCoroutine(m_VIPCollectBtn, m_collectPSs[2]));
}

void WinPopup::OnClickVIPTournamentCollect() {
    if (CanClick()) StartCoroutine(CollectCoroutine(m_VIPTournamentCollectBtn, m_collectPSs[2]));
}

void WinPopup::OnClickTournamentNextBtn() {
    // Takes the pressed button away, so it cannot open the prize a second time.
    m_btnContainer->gameObject().SetActive(false);
    m_unlockPopUp->gameObject().SetActive(true);
    m_unlockPopUp->Init(ClaimType::Tournament, m_unlockableContent, dynamic_cast<MainSceneUIManager*>(UIManager.get()));
}

eng::Routine WinPopup::CollectCoroutine(PushButton* btn, UIParticles* ps) {
    SetCanClick(false);
    // Taken once, before the first wait. The count-down runs on the amount returned here, not on
    // the button's text.
    const uint64_t whole = Referee::Instance()->CollectPrize();
    ps->Play();
    co_await CountDownAndCloseCR(*btn, whole, ps, false);
}

void WinPopup::OnClose() {
    MatchResultPopup::OnClose();
    // The menu must open behind the fade, so the rest waits in a callback until the screen is
    // covered.
    CoverThen(&WinPopup::OnFadeInFinishedGetBackToMainPanel);
}

void WinPopup::OnFadeInFinishedGetBackToMainPanel() {
    const GameDatas& datas = ApplicationManager::datas();
    const auto rank = datas.playerRank();
    const auto unlockRank = static_cast<uint64_t>(ApplicationManager::config().game.rankToUnlockTournament);
    OpenMainPanelAndUncover();
    // Asked over the menu, so that opening the menu does not close the prompt.
    if ((datas.tournamentIsUnlocked() || rank < unlockRank) && rank >= 5)
        if (RatingPrompt* prompt = ApplicationManager::ratingPrompt()) prompt->Show();
}

}  // namespace Zolvar::Scene::MainScene::UI
