/*
 * Builds the two-step rating popup and turns a button press or a Back into one reply to the
 * RatingPrompt. Create installs the popup as the prompt's display, and the prompt then opens it
 * through ShowRatingAlert. Each showing starts at the like step, and a yes there moves on to the
 * rate step. Replies go out through Give, which sets m_answered; Answer and OnClose check that
 * flag, so one showing sends at most one reply.
 */
#include "features/RatingPopup.h"

#include <string>

#include "app/ApplicationManager.h"
#include "app/MathHelper.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "hud/UIParticles.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
constexpr int kStarCount = 5;

// A step's question and its two answers, the yes above the no.
eng::GameObject& Step(eng::Transform& card, const char* name, const char* question, const char* detail,
                      const char* yes, const char* no, PushButton*& yesButton, PushButton*& noButton) {
    // Both steps are laid over the same card, so only one may be active at a time; OnEnable and
    // OpenRatePanel keep it so.
    eng::RectTransform& step = Fill(card, name);
    Label(step, "Question", question, 96, Palette::kInk, {0, -450}, {960, 150}, eng::TextAnchor::MiddleCenter, kTop);
    Label(step, "Detail", detail, 58, Palette::kInk, {0, -585}, {940, 140}, eng::TextAnchor::MiddleCenter, kTop)
        .effect = eng::Text::Effect::None;
    yesButton = &AddPushButton(step, std::string(name) + "_YesBtn", yes, kBottom, {0, 380}, {620, 190});
    ButtonStyle quiet{Palette::kPanelLight, Palette::kInk, eng::Color::white(), 72, 60};
    noButton = &AddPushButton(step, std::string(name) + "_NoBtn", no, kBottom, {0, 130}, {520, 160}, quiet);
    return step.gameObject();
}
}  // namespace

RatingPopup* RatingPopup::Create(eng::Transform& canvas) {
    PopupBuilder<RatingPopup> build(canvas, "RatingPopup", {{1100, 1240}, "RINGER", {Palette::kOrange}});
    RatingPopup* popup = &build.popup;
    eng::RectTransform& card = build.card;

    eng::RectTransform& top = Node(card, "Stars", {0, -250}, {900, 200}, kTop);
    // Five stars 180 apart centre on the row: x runs -360, -180, 0, 180, 360. Awake finds them
    // again by the "Star" prefix of their names.
    for (int i = 0; i < kStarCount; ++i)
        Label(top, "Star" + std::to_string(i), "\u2605", 170, Palette::kGold,
              {-360 + 180.0f * static_cast<float>(i), 0}, {180, 200});
    popup->m_topLayout = &top;

    auto* particles = Node(top, "LikeParticles", {}, {10, 10}).gameObject().AddComponent<UIParticles>();
    particles->burstCount = 30;
    particles->emissionRate = 6;
    particles->colors = {Palette::kGold, Palette::kPink, Palette::kSky};
    // A halo round the stars that fades before it falls onto the question.
    particles->speedRange = {250, 600};
    particles->lifetime = 0.6f;
    particles->gravity = -500;
    popup->m_likeParticles = particles;

    popup->m_likeLayout = &Step(card, "Like", "DO YOU LIKE RINGER?", "Tell us how the bags are landing.", "YES!",
                                "NOT REALLY", popup->m_yesLikeButton, popup->m_noLikeButton);
    popup->m_rateLayout = &Step(card, "Rate", "RATE US 5 STARS!", "A rating helps other players find the game.",
                                "RATE", "LATER", popup->m_yesRateButton, popup->m_noRateButton);
    if (RatingPrompt* prompt = ApplicationManager::ratingPrompt()) prompt->SetAlertDisplay(popup);
    return build.Hidden();
}

void RatingPopup::Awake() {
    m_subscriptions.push_back(m_yesLikeButton->onClick.Add([this] { OpenRatePanel(); }));
    m_subscriptions.push_back(m_yesRateButton->onClick.Add([this] { YesRateButtonPressed(); }));
    // A player who does not like the game is not asked again; one who likes it but not now, later.
    m_subscriptions.push_back(m_noLikeButton->onClick.Add([this] { Answer(&RatingPrompt::AnswerNegative); }));
    m_subscriptions.push_back(m_noRateButton->onClick.Add([this] { Answer(&RatingPrompt::AnswerNeutral); }));
    // The particles are a child of the same row, so the prefix test keeps them out of m_stars. The
    // order of the children becomes the order of the animation.
    for (eng::Transform* child : m_topLayout->children())
        if (child->gameObject().name().starts_with("Star")) m_stars.push_back(child);
}

void RatingPopup::OnEnable() {
    AUIPopup::OnEnable();
    // The same popup serves later showings; a flag left set would make Answer ignore the buttons.
    m_answered = false;
    m_likeLayout->SetActive(true);
    m_rateLayout->SetActive(false);
    // An animation stopped part-way can leave stars shrunken, so full size is restored here.
    for (eng::Transform* star : m_stars) star->setLocalScale(eng::Vector3::one());
    m_likeParticles->gameObject().SetActive(true);
    m_likeParticles->Play();
}

void RatingPopup::OnDisable() {
    StopStars();
    AUIPopup::OnDisable();
}

void RatingPopup::ShowRatingAlert() {
    if (UIManager) UIManager->OpenPopup<RatingPopup>();
}

void RatingPopup::OpenRatePanel() {
    m_likeLayout->SetActive(false);
    m_rateLayout->SetActive(true);
    m_likeParticles->Stop();
    // Drops a sequence still running, so a second call does not leave two of them scaling the same
    // stars.
    StopStars();
    m_seq = eng::Tweens::Sequence();
    // Star i starts at 0.05 * i s, shrinks for 0.1 s and grows back for 1.5 s, overlapping its
    // neighbours. The last of five starts at 0.2 s and ends at 1.8 s; with the 1 s pause a loop
    // takes 2.8 s.
    for (size_t i = 0; i < m_stars.size(); ++i) {
        const float at = kStarStep * static_cast<float>(i);
        m_seq->Insert(at, eng::Tweens::Scale(*m_stars[i], 0.0f, 0.1f));
        auto grow = eng::Tweens::Scale(*m_stars[i], 1.0f, 1.5f);
        grow->SetEase(eng::Ease::OutElastic, 1.3f);
        m_seq->Insert(at + 0.1f, grow);
    }
    m_seq->AppendInterval(1);
    m_seq->SetLoops(-1).SetTarget(m_topLayout);
}

void RatingPopup::YesRateButtonPressed() {
    GameDatas& datas = ApplicationManager::datas();
    datas.setRateboxShown(Helpers::MathHelper::SaturatingAdd(datas.rateboxShown(), 1));
    Answer(&RatingPrompt::AnswerPositive);
}

void RatingPopup::OnBackAction() {
    if (auto answer = BackAnswer()) Answer(answer);
}

void RatingPopup::OnClose() {
    // Closed by the manager's Back rather than by an answer: the step's answer to Back.
    if (auto answer = BackAnswer(); answer && !m_answered) Give(answer);
}

// The active layout is the only record of the current step. Null means neither step is showing,
// and the callers then send nothing.
RatingPopup::Reply RatingPopup::BackAnswer() const {
    if (m_likeLayout->activeSelf()) return &RatingPrompt::AnswerNegative;
    if (m_rateLayout->activeSelf()) return &RatingPrompt::AnswerNeutral;
    return nullptr;
}

void RatingPopup::Give(Reply answer) {
    // Set before the prompt is called, so anything that comes back into the popup during the reply
    // already finds it answered.
    m_answered = true;
    if (RatingPrompt* prompt = ApplicationManager::ratingPrompt()) (prompt->*answer)();
}

// The reply must come before Close: closing leads to OnClose, which would otherwise send Back's
// reply. A press on RATE would then count as "later".
void RatingPopup::Answer(Reply answer) {
    if (m_answered) return;
    Give(answer);
    Close();
}

// The stars loop without end, so they run until killed here. Clearing the pointer makes a repeated
// call do nothing.
void RatingPopup::StopStars() {
    if (!m_seq) return;
    m_seq->Kill();
    m_seq.reset();
}

}  // namespace Zolvar::Scene::MainScene::UI
