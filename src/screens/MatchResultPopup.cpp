/*
 * Builds and runs what a match result popup does whoever won. BuildCommon has to come first,
 * because it creates the card, the texts and the canvas group that the other steps dereference;
 * Awake then trims the tables to the configured number of bags. Showing the popup replays the
 * opening tween, whose end calls OnOpened. ShowHeader picks one of the two headers from
 * GameManager's current level and hands its texts to SetScoresAndNameTxt, so it must run while the
 * level just played is still the current one. The way out is either a countdown that closes the
 * popup or a fade that leads back to the menu.
 */
#include "screens/MatchResultPopup.h"

#include <numeric>

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/ClassicLevel.h"
#include "gameplay/FXManager.h"
#include "gameplay/GameManager.h"
#include "hud/UIParticles.h"
#include "screens/MainPanel.h"
#include "screens/Payout.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
constexpr float kNameWidth = 330, kCell = 110, kTotalWidth = 150, kRowHeight = 120;
constexpr float kNameRoom = 290;  // of the name's column: a long name stays clear of the bag cells

// One side's row: the name, a cell per bag and the total.
MatchResultPopup::ScoreTexts ScoreRow(eng::Transform& parent, const char* name, float y, eng::Color accent) {
    // 330 for the name, 4 x 110 for the bags, 150 for the total and 40 of margin make a row 960
    // wide. From here x is the left edge of the next column, starting at -460: the bag cells end
    // up centred at -75, 35, 145 and 255 and the total at 385, which leaves 20 free on the right.
    const float width = kNameWidth + 4 * kCell + kTotalWidth + 40;
    eng::Image& row = Box(parent, name, accent.WithAlpha(0.16f), {0, y}, {width, kRowHeight}, 36);
    MatchResultPopup::ScoreTexts texts{};
    float x = -width / 2 + 20;
    texts[0] = &Label(row.transform(), "Name", "", 56, Palette::kInk, {x + kNameRoom / 2, 0}, {kNameRoom, 90},
                      eng::TextAnchor::MiddleLeft);
    x += kNameWidth;
    // The bag cells are white digits on dark discs, so that they read on the light row.
    for (size_t i = 1; i <= 4; ++i, x += kCell) {
        eng::Image& disc = Box(row.transform(), "Bag" + std::to_string(i), Palette::kInk.WithAlpha(0.85f),
                               {x + kCell / 2, 0}, {92, 92}, 46);
        texts[i] = &Label(disc.transform(), "Score", "", 62, Palette::kWhite, {}, {kCell - 10, 90});
    }
    eng::Image& total = Box(row.transform(), "TotalBack", accent, {x + kTotalWidth / 2, 0}, {kTotalWidth, kRowHeight - 20}, 30);
    texts[5] = &Label(total.transform(), "Total", "", 70, Palette::kWhite, {}, {kTotalWidth - 10, 90});
    for (eng::Text* t : texts) t->effect = eng::Text::Effect::None;
    return texts;
}

// A header: its title and both tables; the tournament one has the opponent's flag.
eng::GameObject& Header(eng::Transform& card, const char* name, const std::string& title, const MatchResultPopup::Look& look,
                        MatchResultPopup::ScoreTexts& player, MatchResultPopup::ScoreTexts& enemy, eng::Image** flag,
                        eng::Text** badgeText) {
    const eng::Color accent = look.accent;
    eng::RectTransform& header = Node(card, name, {0, 0}, {1120, 760}, kTop);
    eng::Image& ribbon = Box(header, "Ribbon", accent, {0, 100}, {940, 200}, 100, kTop);
    eng::Text& caption = Label(ribbon.transform(), "Title", title, 110, Palette::kWhite, {}, {880, 180});
    caption.effect = eng::Text::Effect::Outline;
    caption.effectColor = Palette::kShadow;
    caption.effectDistance = {4, 4};
    // The flag pointer decides the variant: with one the header gets a picture and badgeText is
    // not touched, without one it gets the badge and badgeText is written through. A caller that
    // passes no flag must therefore pass badgeText.
    if (flag) {
        *flag = &Picture(header, "Flag", nullptr, {0, -150}, {240, 160}, kTop);
        Outline((*flag)->transform(), "Rim", Palette::kWhite, {}, {252, 172}, 14, 8);
    } else {
        eng::Text& badge = Label(header, "Badge", look.badge, 150, look.badgeColor, {0, -150}, {700, 170}, eng::TextAnchor::MiddleCenter, kTop);
        badge.effect = eng::Text::Effect::Outline;
        badge.effectColor = Palette::kShadow;
        badge.effectDistance = {4, 4};
        *badgeText = &badge;
    }
    player = ScoreRow(header, "PlayerRow", -180, Palette::kSky);
    enemy = ScoreRow(header, "EnemyRow", -320, Palette::kRed);
    return header.gameObject();
}
}  // namespace

void MatchResultPopup::BuildCommon(const Look& look) {
    eng::RectTransform& root = RectOf(*this);
    root.Stretch();
    m_card = &AddPopupFrame(root, {1160, 1500});
    // As a raycast target the image takes the taps that land on it instead of letting them through
    // to what lies behind.
    root.GetComponentInChildren<eng::Image>()->raycastTarget = true;
    m_topClassicContainer = &Header(*m_card, "ClassicHeader", look.classicTitle, look, m_playerScoreTexts,
                                    m_enemyScoreTexts, nullptr, &m_badge);
    m_topTournamentContainer = &Header(*m_card, "TournamentHeader", look.tournamentTitle, look,
                                       m_tournamentPlayerScoreTexts, m_tournamentEnemyScoreTexts, &m_tournamentFedImg, nullptr);
    m_LevelComplete = &Label(*m_card, "LevelCaption", "Level 1", 84, Palette::kInk, {0, -340}, {900, 110},
                             eng::TextAnchor::MiddleCenter, kTop);
    m_LevelComplete->effect = eng::Text::Effect::None;
    eng::RectTransform& buttons = Node(*m_card, "Buttons", {0, 0}, {1160, 520}, kBottom);
    // Buttons placed under this node share one canvas group, so a single flag, read and set by
    // CanClick and SetCanClick, gates them together.
    m_btnContainerCanvasGr = buttons.gameObject().AddComponent<eng::CanvasGroup>();
}

bool MatchResultPopup::CanClick() const { return m_btnContainerCanvasGr->interactable; }
void MatchResultPopup::SetCanClick(bool value) { m_btnContainerCanvasGr->interactable = value; }

// Needs the tables from BuildCommon, since it dereferences their cells. Columns above the
// configured throw count are hidden in all four tables: with 3 throws, columns 1 to 3 stay and
// column 4 disappears together with its disc. The layout does not close up, so the total keeps its
// place.
void MatchResultPopup::Awake() {
    AClosablePopup::Awake();
    const int throwCount = ApplicationManager::config().game.throwCount();
    for (const ScoreTexts* table : {&m_playerScoreTexts, &m_enemyScoreTexts, &m_tournamentPlayerScoreTexts,
                                    &m_tournamentEnemyScoreTexts})
        for (int column = 1; column <= 4; ++column) {
            eng::Text& cell = *(*table)[static_cast<size_t>(column)];
            const bool used = column <= throwCount;
            cell.setColor(used ? eng::Color(1, 1, 1, 1) : eng::Color(0, 0, 0, 0));
            cell.transform().parent()->gameObject().SetActive(used);  // its disc goes with it
        }
}

void MatchResultPopup::OnEnable() {
    AClosablePopup::OnEnable();
    // A tween left from an earlier opening would go on driving the same scale, so it is stopped
    // before the card is set back to 0.6. OutBack overshoots full size a little before it settles.
    Zolvar::UI::StopTween(m_openTween);
    m_card->setLocalScale(eng::Vector3::one() * 0.6f);
    m_openTween = eng::Tweens::Scale(*m_card, 1.0f, 0.4f);
    m_openTween->SetEase(eng::Ease::OutBack).OnComplete([this] { OnOpened(); });
}

void MatchResultPopup::OnDisable() {
    // Hiding the popup in the middle of its opening must not leave a tween at work on the card of
    // a hidden popup.
    Zolvar::UI::StopTween(m_openTween);
    AClosablePopup::OnDisable();
}

// With no current level this is false, so the classic header is the fallback.
bool MatchResultPopup::IsTournamentLevel() {
    Level* level = GameManager::Instance()->CurrentLevel();
    return level && level->levelType() == Level::LevelType::TournamentLevel;
}

const FederationInfo* MatchResultPopup::OpponentInfo() {
    // The cast yields null for a missing level as well as for one that is not a ClassicLevel; the
    // lookup then uses index 0. The result can be null, and ShowHeader checks for that before it
    // reads the sprite.
    const auto* level = dynamic_cast<const ClassicLevel*>(GameManager::Instance()->CurrentLevel());
    return ApplicationManager::assets().Territory(ApplicationManager::datas().tournamentModeIsInternational(),
                                                  level ? level->opponentFederationNationIndex : 0);
}

void MatchResultPopup::ShowHeader(const std::vector<int>& playerScores, const std::vector<int>& enemyScores) {
    const bool tournament = IsTournamentLevel();
    // Both containers are set on each call, so a header left over from an earlier match cannot
    // stay visible beside the new one.
    m_topTournamentContainer->SetActive(tournament);
    m_topClassicContainer->SetActive(!tournament);
    if (tournament) {
        const FederationInfo* opponent = OpponentInfo();
        m_tournamentFedImg->sprite = AtlasSpriteOf(opponent ? opponent->sprite : nullptr);
        SetScoresAndNameTxt(m_tournamentPlayerScoreTexts, m_tournamentEnemyScoreTexts, playerScores, enemyScores);
    } else {
        SetScoresAndNameTxt(m_playerScoreTexts, m_enemyScoreTexts, playerScores, enemyScores);
    }
}

void MatchResultPopup::SetScoresAndNameTxt(const ScoreTexts& playerTxts, const ScoreTexts& enemyTxts,
                                           const std::vector<int>& playerScores, const std::vector<int>& enemyScores) {
    const auto* level = dynamic_cast<const ClassicLevel*>(GameManager::Instance()->CurrentLevel());
    playerTxts[0]->setText(ApplicationManager::datas().playerName());
    enemyTxts[0]->setText(Upper(level ? level->opponentName : std::string()));
    // Texts are offset by one because index 0 holds the name. Scores {3, 1, 0} go to cells 1 to 3,
    // leave cell 4 as it was and give a total of 4. A fifth score would have no cell, yet it would
    // still count in the total.
    const auto fill = [](const ScoreTexts& texts, const std::vector<int>& scores) {
        for (size_t j = 0; j < scores.size() && j + 1 < 5; ++j) texts[j + 1]->setText(std::to_string(scores[j]));
        texts[5]->setText(std::to_string(Total(scores)));
    };
    fill(playerTxts, playerScores);
    fill(enemyTxts, enemyScores);
}

int MatchResultPopup::Total(const std::vector<int>& scores) { return std::accumulate(scores.begin(), scores.end(), 0); }

// The steps run in order across frames, so the button and the particles must stay alive until the
// popup closes. Passing null for ps means there is no effect to stop. The short wait leaves the
// finished count on screen before Close.
eng::Routine MatchResultPopup::CountDownAndCloseCR(PushButton& button, uint64_t start, UIParticles* ps, bool disableButton) {
    co_await CountDown(button, start);
    if (disableButton) button.setIsInteractable(false);
    if (ps) ps->Stop();
    co_await eng::WaitForSeconds(0.4f);
    Close();
}

// CoverThen is a template and has to live in the header; going through this plain function spares
// the header a declaration of CoverScreenThen.
void MatchResultPopup::CoverScreen(std::function<void()> then) { CoverScreenThen(std::move(then)); }

// The UI:: qualifier is required: without it the name would resolve to this member, which hides
// the free function and takes no argument.
void MatchResultPopup::OpenMainPanelAndUncover() { UI::OpenMainPanelAndUncover(*UIManager); }

}  // namespace Zolvar::Scene::MainScene::UI
