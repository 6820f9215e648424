/*
 * Runs the tournament screen: two maps, national and world, each with its own drawn opponent, list
 * of beaten territories and cooldown in the saved data. UpdateAllPage redraws everything for the
 * tournament that m_isInternational selects, and UpdateMenuState decides between offering the
 * match, showing the wait and drawing an opponent. A draw stores an index and calls
 * UpdateMenuState again, which then shows the opponent and its prize. Update runs the countdown
 * and, on the world map, glides towards the drawn nation. Animations and videos block clicks by
 * switching on a full-screen object. One index identifies a territory in the info table, on the
 * map and in the saved lists, so the three must keep the same order.
 */
#include "features/TournamentPanel.h"

#include <algorithm>
#include <cstdio>

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "app/MathHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Textures.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "features/FederationTerritory.h"
#include "features/TerritoryMapView.h"
#include "gameplay/GameManager.h"
#include "hud/UIParticles.h"
#include "screens/MainPanel.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

namespace {
GameDatas& Datas() { return ApplicationManager::datas(); }
const GameAssets& Assets() { return ApplicationManager::assets(); }
const GameSettings& Game() { return ApplicationManager::config().game; }

const std::vector<FederationInfo>& Table(bool international) {
    return international ? Assets().nationInfos : Assets().federationInfos;
}
const std::vector<int32_t>& Defeated(bool international) {
    return international ? Datas().nationsDefeated() : Datas().federationDefeated();
}
// The index is the position in Table(international), which is also what the saved list holds.
bool Beaten(bool international, int index) {
    const std::vector<int32_t>& d = Defeated(international);
    return std::find(d.begin(), d.end(), index) != d.end();
}

// A gold cup: bowl, stem and foot.
eng::TexturePtr CupPicture() {
    // Built on first use and shared afterwards. It is drawn in white so that the colour
    // UpdateTopInfos gives the icon decides how it looks.
    static const eng::TexturePtr cup = [] {
        auto t = std::make_shared<eng::Texture>(64, 64, eng::Color::clear());
        const eng::Color c = eng::Color::white();
        eng::Textures::DrawPolygon(*t, {{14, 58}, {50, 58}, {48, 40}, {40, 30}, {24, 30}, {16, 40}}, c);
        eng::Textures::DrawDisc(*t, {12, 48}, 7, c);
        eng::Textures::DrawDisc(*t, {52, 48}, 7, c);
        eng::Textures::DrawPolygon(*t, {{28, 30}, {36, 30}, {36, 16}, {28, 16}}, c);
        eng::Textures::DrawPolygon(*t, {{18, 16}, {46, 16}, {46, 8}, {18, 8}}, c);
        t->MarkChanged();
        return t;
    }();
    return cup;
}

W::PushButton& TabButton(eng::Transform& parent, const char* name, const char* label, float x, eng::Color face, eng::Color lip) {
    W::ButtonStyle s{face, lip, eng::Color::white(), 64, 50};
    return W::AddPushButton(parent, name, label, kTop, {x, -370}, {540, 140}, s);
}

// A red mark on the button's top right corner; UpdateTabBtns switches it on and off.
eng::GameObject& Badge(W::PushButton& button) {
    eng::Image& dot = Box(button.transform(), "Notification", W::Palette::kRed, {-16, -16}, {64, 64}, 32, {1, 1});
    Label(dot.transform(), "Mark", "!", 48, Palette::kWhite, {0, 2}, {60, 60});
    return dot.gameObject();
}

// The map under its area, fitted into `fit` canvas units; its territories as FederationTerritory.
eng::RectTransform& MapInto(eng::Transform& area, const char* name, const TerritoryMap& map,
                            const std::vector<FederationInfo>& table, eng::Vector2 fit, float flagHeight,
                            std::vector<FederationTerritory*>& out, bool centreOnOrigin) {
    // The tighter side decides, so the whole map fits: bounds of 2300 by 1100 in a fit of 1150 by
    // 1100 give the smaller of 0.5 and 1, which is 0.5.
    const float scale = std::min(fit.x / map.bounds.width, fit.y / map.bounds.height);
    TerritoryMapView view = BuildTerritoryMap(area, name, map, table, flagHeight);
    view.root->setLocalScale(eng::Vector3::one() * scale);
    // The root's pivot is the map's (0, 0). To centre the bounds it is moved by their scaled
    // centre: with centre (100, 50) and scale 0.5 it goes to (-50, -25). The world map keeps its
    // origin in the middle instead, and Update moves it from there.
    view.root->setAnchoredPosition(centreOnOrigin ? eng::Vector2{} : -map.bounds.center() * scale);
    for (size_t i = 0; i < view.territories.size(); ++i) {
        eng::GameObject& go = view.territories[i]->gameObject();
        auto* t = go.AddComponent<FederationTerritory>();
        t->m_rect = view.territories[i];
        t->m_flagGO = view.flags[i];
        t->m_tickGO = view.ticks[i];
        t->m_animator = go.AddComponent<eng::Animator>();
        t->m_animator->setController(TerritoryController());
        // Appended in table order, so a position in out is the federation or nation index used by
        // the draws and the saved data.
        out.push_back(t);
    }
    return *view.root;
}
}  // namespace

// Builds the whole screen and leaves it inactive. The buttons and boxes must be assigned before
// Awake and OnEnable, which use them without a null check.
TournamentPanel* TournamentPanel::Create(eng::Transform& canvas) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());
    eng::RectTransform& root = Fill(canvas, "TournamentPanel");
    auto* panel = root.gameObject().AddComponent<TournamentPanel>();
    FillBox(root, "Background", Palette::kNight);
    Box(root, "Glow", Palette::kPanelLight.WithAlpha(0.45f), {0, -380}, {1500, 1500}, 750, kTop);
    // Index 0 is the national colour and 1 the international one, as UpdateTopInfos picks them.
    panel->m_cupIconColors = {Palette::kCyan, Palette::kGold};
    // Maps the time since the draw began to the pause between two ticks, both in seconds: 0.04 at
    // the start, 0.08 at 1.2 and 0.4 at 2.5, so the selector slows down towards the end.
    panel->m_tickSelectorFrqCurve = eng::AnimationCurve(
        {{0.0f, 0.04f}, {1.2f, 0.08f}, {2.0f, 0.18f}, {2.5f, 0.4f}});

    // Top: home, title, the cup counter.
    eng::RectTransform& top = Node(root, "TopContainer", {0, 0}, {1242, 520}, kTop);
    top.setPivot({0.5f, 1});
    panel->m_topContainer = &top;
    W::ButtonStyle home{W::Palette::kSky, W::Palette::kSkyDeep, eng::Color::white(), 80, 50};
    panel->m_homeBtn = &W::AddPushButton(top, "TournamentPanel_HomeBtn", "<", {0, 1}, {130, -190}, {170, 150}, home);
    Label(top, "Title", "TOURNAMENT", 80, Palette::kWhite, {-40, -125}, {560, 130}, eng::TextAnchor::MiddleCenter, kTop);
    panel->m_cupCounterImage = &Box(top, "CupCounter", Palette::kWhite, {-30, -125}, {300, 130}, 65, {1, 1});
    Box(panel->m_cupCounterImage->transform(), "Inner", Palette::kPanel, {}, {284, 114}, 57);
    panel->m_cupCounterIcon = &Picture(panel->m_cupCounterImage->transform(), "Cup", CupPicture(), {-90, 0}, {90, 90});
    panel->m_cupCounterTxt = &Label(panel->m_cupCounterImage->transform(), "Count", "0/0", 64, Palette::kWhite, {40, 0},
                                    {190, 110});

    panel->m_usTabBtn = &TabButton(top, "TournamentPanel_USTabBtn", "NATIONAL", -285, Palette::kBlue, W::Palette::kSkyDeep);
    panel->m_worldTabBtn = &TabButton(top, "TournamentPanel_WorldTabBtn", "WORLD", 285, W::Palette::kOrange,
                                      W::Palette::kOrangeLip);
    panel->m_usNotification = &Badge(*panel->m_usTabBtn);
    panel->m_worldNotification = &Badge(*panel->m_worldTabBtn);
    // Opaque: while locked the tab reads only the rank that opens it.
    eng::Image& veil = Box(panel->m_worldTabBtn->transform(), "LockVeil", Palette::kNight, {}, {540, 140}, 50);
    veil.raycastTarget = true;
    panel->m_lockWorldTournamentBlackVeilGO = &veil.gameObject();
    panel->m_lockWorldTournamentBlackVeilText = &Label(veil.transform(), "Rank", "RANK 19", 60, Palette::kWhite, {}, {520, 130});
    eng::Image& glow = Outline(panel->m_worldTabBtn->transform(), "UnlockGlow", Palette::kYellow, {}, {600, 190}, 70, 16);
    panel->m_unlockTournamentFXGO = &glow.gameObject();
    panel->m_unlockTournamentPS = Node(panel->m_worldTabBtn->transform(), "UnlockBurst").gameObject().AddComponent<UIParticles>();
    panel->m_unlockTournamentPS->burstCount = 60;
    panel->m_unlockTournamentPS->colors = {Palette::kYellow, W::Palette::kOrange, Palette::kWhite};

    // The two maps, each in its frame.
    const GameAssets& assets = Assets();
    eng::RectTransform& mapArea = Node(root, "MapArea", {0, -540}, {1200, 1160}, kTop);
    eng::RectTransform& national = Node(mapArea, "NationalMap", {}, {1200, 1160});
    Box(national, "Sea", Palette::kBlue.WithAlpha(0.35f), {}, {1200, 1160}, 60);
    MapInto(national, "Map", assets.nationalMap, assets.federationInfos, {1150, 1100}, 44, panel->m_territories, false);
    eng::RectTransform& world = Node(mapArea, "WorldMap", {}, {1200, 1160});
    Box(world, "Sea", Palette::kBlue.WithAlpha(0.35f), {}, {1200, 1160}, 60);
    // Update zooms and moves this map, so what passes the edge of the frame has to be clipped.
    world.gameObject().AddComponent<eng::RectMask>();
    panel->m_worldMapRect = &MapInto(world, "Map", assets.worldMap, assets.nationInfos, {1180, 1100}, 9, panel->m_states, true);
    // The order matters to UpdateAllPage: national first, world second.
    panel->m_mapContainers = {&national.gameObject(), &world.gameObject()};

    // Bottom: the drawn opponent and its prize, play, another draw, the wait.
    eng::RectTransform& bottom = Node(root, "BottomContainer", {0, 0}, {1242, 1000}, kBottom);
    bottom.setPivot({0.5f, 0});
    panel->m_bottomContainer = &bottom;
    // This box and the reward box start on the same spot; ShowOpponentChosenFederationInfo slides
    // them apart.
    eng::RectTransform& fed = Node(bottom, "OpponentBox", {0, 320}, {520, 260});
    panel->m_opponentFedRect = &fed;
    panel->m_opponentFedCanvasGr = fed.gameObject().AddComponent<eng::CanvasGroup>();
    Box(fed, "Back", Palette::kWhite, {}, {520, 260}, 50);
    Label(fed, "Vs", "VS", 56, W::Palette::kRed, {0, 92}, {400, 70}).effect = eng::Text::Effect::None;
    panel->m_opponentFedImage = &Picture(fed, "Flag", nullptr, {0, 5}, {180, 120});
    panel->m_opponentFedName = &Label(fed, "Name", "", 46, W::Palette::kInk, {0, -92}, {500, 64});
    panel->m_opponentFedName->effect = eng::Text::Effect::None;
    eng::RectTransform& reward = Node(bottom, "RewardBox", {0, 320}, {360, 260});
    panel->m_rewardRect = &reward;
    panel->m_rewardCanvasGr = reward.gameObject().AddComponent<eng::CanvasGroup>();
    Box(reward, "Back", W::Palette::kGold, {}, {360, 260}, 50);
    Label(reward, "Caption", "PRIZE", 52, Palette::kWhite, {0, 92}, {340, 70});
    panel->m_rewardImg = &Picture(reward, "Item", nullptr, {0, -25}, {170, 170});
    eng::RectTransform& coins = Node(reward, "Coins", {0, -20}, {340, 200});
    Box(coins, "Coin", Palette::kYellow, {-90, 0}, {110, 110}, 55);
    // Written once here, at three times the setting: a gain of 100 reads 300. UpdateMenuState only
    // leads to this box being shown or hidden, never to a new amount.
    Label(coins, "Amount", std::to_string(Game().softCurrencyGainOnTournament * 3), 64, Palette::kWhite, {60, 0}, {200, 110});
    panel->m_rewardMoneyContainer = &coins.gameObject();

    W::ButtonStyle play{W::Palette::kGreen, W::Palette::kGreenLip, eng::Color::white(), 120, 100};
    panel->m_playBtn = &W::AddPushButton(bottom, "TournamentPanel_PlayBtn", "PLAY", kBottom, {0, 420}, {760, 240}, play);
    panel->m_playBtn->m_isShining = true;
    W::ButtonStyle video{Palette::kPurple, eng::Color(0.36f, 0.18f, 0.7f, 1), eng::Color::white(), 58, 50};
    panel->m_RV_ChangeFederationBtn =
        &W::AddPushButton(bottom, "TournamentPanel_RV_RerollBtn", "NEW OPPONENT", kBottom, {0, 200}, {640, 150}, video);
    panel->m_RV_ChangeFederationBtn->m_adButton = true;
    AddVideoMark(*panel->m_RV_ChangeFederationBtn, Palette::kPurple);
    W::ButtonStyle skip{W::Palette::kOrange, W::Palette::kOrangeLip, eng::Color::white(), 90, 100};
    // Has the same place and size as the play button; UpdateMenuState shows one of the two at
    // most.
    panel->m_RV_skipCooldownBtn =
        &W::AddPushButton(bottom, "TournamentPanel_RV_SkipBtn", "00:00:00", kBottom, {0, 420}, {760, 240}, skip);
    panel->m_RV_skipCooldownBtn->m_adButton = true;
    AddVideoMark(*panel->m_RV_skipCooldownBtn, W::Palette::kOrange);
    panel->m_RV_skipCooldownBtn->m_isBouncing = true;
    // Placed relative to the bottom container, then moved under the skip button so that it appears
    // and disappears with it.
    Label(bottom, "SkipHint", "NEXT MATCH IN", 54, Palette::kWhite, {0, 680}, {800, 80}, eng::TextAnchor::MiddleCenter,
          kBottom)
        .transform()
        .SetParent(&panel->m_RV_skipCooldownBtn->transform(), true);

    // Clear but still a target for touches, and the last child added to the root. Its active state
    // is the only record of whether clicks are allowed: CanClick reads it and SetCanClick writes
    // it.
    eng::Image& blocker = FillBox(root, "BlockClick", eng::Color::clear());
    blocker.raycastTarget = true;
    panel->m_blockClickGO = &blocker.gameObject();
    panel->m_blockClickGO->SetActive(false);
    root.gameObject().SetActive(false);
    return panel;
}

bool TournamentPanel::CanClick() const { return !m_blockClickGO->activeSelf(); }
void TournamentPanel::SetCanClick(bool value) { m_blockClickGO->SetActive(!value); }

void TournamentPanel::Awake() {
    AUIPanel::Awake();
    m_subscriptions.push_back(m_homeBtn->onClick.Add([this] { OnClickHomeBtn(); }));
    m_subscriptions.push_back(m_RV_skipCooldownBtn->onClick.Add([this] { OnClickSkipCoolDownRV(); }));
    m_subscriptions.push_back(m_RV_ChangeFederationBtn->onClick.Add([this] { OnClickRerollSelectedOpponentRV(); }));
    m_subscriptions.push_back(m_playBtn->onClick.Add([this] { OnClickPlayAgainstSelectedOpponent(); }));
    // Both tabs share one handler that flips the tournament. This works because UpdateTabBtns
    // disables the tab already shown, leaving only the other to press.
    m_subscriptions.push_back(m_usTabBtn->onClick.Add([this] { OnClickUSWorldTab(); }));
    m_subscriptions.push_back(m_worldTabBtn->onClick.Add([this] { OnClickUSWorldTab(); }));
}

void TournamentPanel::OnEnable() {
    // An alpha of 0 also tells ShowOpponentChosenFederationInfo to play the full entrance, so it
    // has to be set before UpdateAllPage.
    for (eng::CanvasGroup* box : {m_opponentFedCanvasGr, m_rewardCanvasGr}) box->alpha = 0;
    for (eng::RectTransform* box : {m_opponentFedRect, m_rewardRect})
        box->setAnchoredPosition({0, box->anchoredPosition().y});
    // A save may show the world while it is still locked (edited, or from before a rank fell): the
    // national tournament is shown then, and kept.
    m_isInternational = Datas().tournamentModeIsInternational() && Datas().tournamentInternationalIsUnlocked();
    Datas().setTournamentModeIsInternational(m_isInternational);
    // The flags are worked out from the saved end times at each opening; after that only CountDown
    // and DoSkipCoolDown change them.
    m_isCoolDownUSAFinished = ApplicationManager::SecondsUntil(Datas().tournamentUSACooldownRemainingTime()) <= 0;
    m_isCoolDownInternationalFinished = ApplicationManager::SecondsUntil(Datas().tournamentInternationalCooldownRemainingTime()) <= 0;
    m_unlockTournamentFXGO->SetActive(false);
    m_unlockTournamentPS->Stop();
    UpdateAllPage();
}

void TournamentPanel::OnDisable() { HideOpponentInfos(); }

// Called on opening, on a change of tab and when a countdown ends. m_isInternational and the
// cooldown flags must be up to date before the call, as each step reads them.
void TournamentPanel::UpdateAllPage() {
    m_mapContainers[0]->SetActive(!m_isInternational);
    m_mapContainers[1]->SetActive(m_isInternational);
    UpdateTopInfos();
    StartCoroutine(SetTerritoriesStatusCR());
    UpdateMenuState();
    UpdateTabBtns();
}

// Pads 1 to 9 with a zero but leaves 0 alone: 0 of 50 reads "0/50", 7 reads "07/50" and 12 reads
// "12/50".
std::string TournamentPanel::CupCounterText(size_t beaten, size_t total) {
    char text[48];
    std::snprintf(text, sizeof text, beaten >= 1 && beaten <= 9 ? "%02zu/%zu" : "%zu/%zu", beaten, total);
    return text;
}

void TournamentPanel::UpdateTopInfos() {
    m_cupCounterIcon->setColor(m_cupIconColors[m_isInternational ? 1 : 0]);
    // Counts the entries of the saved list, so the total is right only while that list holds no
    // index twice.
    const size_t beaten = Defeated(m_isInternational).size(), total = Table(m_isInternational).size();
    m_cupCounterTxt->setText(CupCounterText(beaten, total));
    const eng::Color colour = beaten == total ? Palette::kYellow : Palette::kWhite;
    m_cupCounterTxt->setColor(colour);
    m_cupCounterImage->setColor(colour);
}

// Sets the territories one at a time, 0.05 s apart, with clicks blocked meanwhile: 20 of them take
// about 1.05 s.
eng::Routine TournamentPanel::SetTerritoriesStatusCR() {
    SetCanClick(false);
    co_await eng::WaitForSeconds(0.05f);
    // Copied together with the matching list, so that a sweep keeps to one tournament even if the
    // tab changes while it waits.
    const bool international = m_isInternational;
    const std::vector<FederationTerritory*>& territories = Territories();
    for (size_t i = 0; i < territories.size(); ++i) {
        territories[i]->SetStatus(Beaten(international, static_cast<int>(i)));
        co_await eng::WaitForSeconds(0.05f);
    }
    SetCanClick(true);
}

// Each tournament saves its own draw, with -1 for none, so changing tabs does not lose the other's
// opponent.
int32_t TournamentPanel::DrawnIndex() const {
    return m_isInternational ? Datas().lastRndOpponentNationIndex() : Datas().lastRndOpponentFederationIndex();
}

void TournamentPanel::SetDrawnIndex(int32_t index) {
    if (m_isInternational)
        Datas().setLastRndOpponentNationIndex(index);
    else
        Datas().setLastRndOpponentFederationIndex(index);
}

// Null both when nothing is drawn and when the saved index lies beyond the map's territories.
FederationTerritory* TournamentPanel::DrawnTerritory() const {
    const int32_t k = DrawnIndex();
    const auto& territories = Territories();
    return k >= 0 && static_cast<size_t>(k) < territories.size() ? territories[static_cast<size_t>(k)] : nullptr;
}

// Tests only for -1: a saved index of 60 on a map of 50 counts as selected until UpdateMenuState
// resets it.
bool TournamentPanel::HasOpponentSelected() const { return DrawnIndex() != -1; }

bool TournamentPanel::IsCoolDownFinished() const {
    return m_isInternational ? m_isCoolDownInternationalFinished : m_isCoolDownUSAFinished;
}

// Picks one of three states. A drawn opponent comes first and offers the match, even while a
// cooldown runs; without one, a running cooldown shows the skip button, and a finished one starts
// a draw. The draw calls back here once it has stored an index.
void TournamentPanel::UpdateMenuState() {
    // A drawn opponent today's table lacks is drawn again.
    if (HasOpponentSelected() && !DrawnTerritory()) SetDrawnIndex(-1);
    if (HasOpponentSelected()) {
        m_RV_skipCooldownBtn->gameObject().SetActive(false);
        m_playBtn->gameObject().SetActive(true);
        m_RV_ChangeFederationBtn->gameObject().SetActive(true);
        ShowOpponentChosenFederationInfo();
        // The pointer cannot be null here: the check at the top has reset any index without a
        // territory.
        DrawnTerritory()->SelectTerritory(true);
        return;
    }
    m_playBtn->gameObject().SetActive(false);
    m_RV_ChangeFederationBtn->gameObject().SetActive(false);
    HideOpponentInfos();
    if (IsCoolDownFinished()) {
        // The world draw ends within this call, which has by then run UpdateMenuState again and
        // shown the opponent. The national one goes on as a coroutine and does so later.
        OnClickRouletteBtn();
        m_RV_skipCooldownBtn->gameObject().SetActive(false);
    } else {
        m_RV_skipCooldownBtn->gameObject().SetActive(true);
    }
}

void TournamentPanel::UpdateTabBtns() {
    const GameDatas& d = Datas();
    m_usTabBtn->setIsInteractable(m_isInternational);
    m_worldTabBtn->setIsInteractable(!m_isInternational);
    const int32_t rank = Game().rankToUnlockInternationalTournament;
    m_lockWorldTournamentBlackVeilText->setText("RANK " + std::to_string(rank));
    m_lockWorldTournamentBlackVeilGO->SetActive(!d.tournamentInternationalIsUnlocked());
    // A badge marks only the tournament not on display, when its next match is ready. Update
    // counts down just the shown one, so the other's flag is as fresh as the last opening or
    // switch.
    m_worldNotification->SetActive(!m_isInternational && m_isCoolDownInternationalFinished &&
                                   d.tournamentInternationalIsUnlocked());
    m_usNotification->SetActive(m_isInternational && m_isCoolDownUSAFinished);
    // Ranks count upwards here. The max comes before the cast because a negative setting would
    // turn into a huge unsigned number, -1 into 2^64 - 1, that no rank reaches; as 0 it is met at
    // once.
    if (!d.tournamentInternationalIsUnlocked() && d.playerRank() >= static_cast<uint64_t>(std::max(rank, 0)))
        StartCoroutine(UnlockTournamentCR());
}

// 3725 seconds read "01:02:05". Whole days are dropped, so 90061 seconds, a day and 1:01:01, read
// "01:01:01".
std::string TournamentPanel::CountdownText(int32_t seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return text;
}

// Finished is a reference to the panel's flag for the tournament being counted.
void TournamentPanel::CountDown(uint32_t end, bool& finished) {
    const int64_t left = ApplicationManager::SecondsUntil(end);
    if (left <= 0) {
        // Must be set before UpdateAllPage: UpdateMenuState reads the flag through
        // IsCoolDownFinished, and would otherwise keep showing the wait instead of drawing.
        finished = true;
        UpdateAllPage();
    } else {
        // The 64-bit remainder is held within the int32_t range, so a very distant end cannot wrap
        // to a negative count.
        m_RV_skipCooldownBtn->setText(CountdownText(Helpers::MathHelper::SaturatingCast<int32_t>(left)));
    }
}

// While the shown tournament's cooldown runs, only its countdown is updated. The world map starts
// to glide once that is over.
void TournamentPanel::Update() {
    const GameDatas& d = Datas();
    if (!m_isInternational) {
        if (!m_isCoolDownUSAFinished) CountDown(d.tournamentUSACooldownRemainingTime(), m_isCoolDownUSAFinished);
        return;
    }
    if (!m_isCoolDownInternationalFinished) {
        CountDown(d.tournamentInternationalCooldownRemainingTime(), m_isCoolDownInternationalFinished);
        return;
    }
    const int32_t k = d.lastRndOpponentNationIndex();
    const GameSettings& game = Game();
    // Covers no draw (-1) as well as a nation without a zoom level or offset in the settings; the
    // map then stays where it is.
    if (k < 0 || static_cast<size_t>(k) >= game.nationsZoomLvls.size() || static_cast<size_t>(k) >= game.nationsZoomOffsets.size())
        return;
    // The share of the remaining distance covered this frame: at 60 frames a second about 4 / 60 =
    // 0.067, which eases the motion out. A frame of 0.5 s would give 2, and the clamp to 1 makes
    // it land on the target rather than pass it.
    const float t = eng::Mathf::Clamp01(eng::Time::deltaTime() * 4);
    const eng::Vector2 at = m_worldMapRect->anchoredPosition();
    m_worldMapRect->setAnchoredPosition(at + (game.nationsZoomOffsets[static_cast<size_t>(k)] - at) * t);
    const eng::Vector3 scale = m_worldMapRect->localScale();
    m_worldMapRect->setLocalScale(scale + (eng::Vector3::one() * game.nationsZoomLvls[static_cast<size_t>(k)] - scale) * t);
}

// Called by UpdateMenuState, not by a button: the national draw is animated, the world one
// immediate.
void TournamentPanel::OnClickRouletteBtn() {
    if (m_isInternational)
        SelectRandomNational();
    else
        StartCoroutine(RandomTerritorySelectCR());
}

// Hops between territories at the pace of the curve until m_rndDuration has passed; the last one
// ticked is the opponent.
eng::Routine TournamentPanel::RandomTerritorySelectCR() {
    SetCanClick(false);
    float t = 0, tick = 0;
    int current = -1, previous = -1;
    const auto count = static_cast<int>(m_territories.size());
    while (t <= m_rndDuration) {
        t += eng::Time::deltaTime();
        tick += eng::Time::deltaTime();
        if (tick > m_tickSelectorFrqCurve.Evaluate(t)) {
            tick = 0;
            // Draws until the index differs from the last tick, so no territory ticks twice
            // running. That needs at least two territories; the initial -1 leaves the first draw
            // free.
            int index = previous;
            while (index == previous) index = eng::Random::Range(0, count);
            current = previous = index;
            m_territories[static_cast<size_t>(index)]->TickFromRandom();
        }
        co_await eng::NextFrame();
    }
    // Stored only at the end, and straight into the national index instead of through
    // SetDrawnIndex, so the result goes to the right tournament whichever tab is shown by then.
    // The duration has to outlast the first pause, or current is still -1, which means no
    // opponent.
    Datas().setLastRndOpponentFederationIndex(current);
    SetCanClick(true);
    UpdateMenuState();
}

// Despite the name it draws for the world map: m_states holds the nations. It picks any index but
// the last one, so it needs at least two; with -1 saved, all are open.
void TournamentPanel::SelectRandomNational() {
    const int32_t last = Datas().lastRndOpponentNationIndex();
    const auto count = static_cast<int>(m_states.size());
    int index = last;
    while (index == last) index = eng::Random::Range(0, count);
    m_states[static_cast<size_t>(index)]->TickFromRandom();
    // Written directly because UnlockTournamentCR calls this while the national tournament is
    // still shown, when SetDrawnIndex would write to the wrong one.
    Datas().setLastRndOpponentNationIndex(index);
    SetCanClick(true);
    UpdateMenuState();
}

// Shows a rewarded video and calls grant only if the reward was earned. Without a main scene
// manager it does nothing.
void TournamentPanel::RequestVideo(const char* location, void (TournamentPanel::*grant)()) {
    auto* scene = dynamic_cast<Scene::MainSceneManager*>(UIManager ? UIManager->sceneManager() : nullptr);
    if (!scene) return;
    // The panel may be destroyed before the outcome arrives, so the callback holds an object
    // pointer and tests it first.
    eng::ObjectPtr<TournamentPanel> self = this;
    const bool shown = scene->ShowRewardedVideo(
        [self, grant](RewardedVideoEvent outcome) {
            // Just these two outcomes give the clicks back; others are ignored and the block stays
            // until one of them comes.
            if (!self || (outcome != RewardedVideoEvent::Rewarded && outcome != RewardedVideoEvent::Failed)) return;
            self->SetCanClick(true);
            if (outcome == RewardedVideoEvent::Rewarded) (self.get()->*grant)();
        },
        location);
    if (shown) SetCanClick(false);
}

void TournamentPanel::OnClickSkipCoolDownRV() { RequestVideo("RV_Tournament_SkipCoolDown", &TournamentPanel::DoSkipCoolDown); }

// Both the saved end and the flag have to change: UpdateMenuState reads the flag, while the next
// opening works it out again from the save. With no opponent drawn, the call at the end starts a
// draw.
void TournamentPanel::DoSkipCoolDown() {
    if (m_isInternational) {
        Datas().setTournamentInternationalCooldownRemainingTime(0);
        m_isCoolDownInternationalFinished = true;
    } else {
        Datas().setTournamentUSACooldownRemainingTime(0);
        m_isCoolDownUSAFinished = true;
    }
    UpdateMenuState();
}

void TournamentPanel::OnClickRerollSelectedOpponentRV() {
    RequestVideo("RV_Tournament_RerollOpponent", &TournamentPanel::DoRerollSelectedOpponent);
}

// Lists each index once and the unbeaten ones twice, doubling their weight. With 4 territories and
// 1 beaten the list is 0, 0, 1, 2, 2, 3, 3; if 0 is the current opponent, the reroll picks 1 with
// a chance of 1 in 5 and 2 or 3 with 2 in 5 each.
std::vector<int> TournamentPanel::RerollCandidates(size_t count, const std::vector<int32_t>& defeated) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(count); ++i) {
        out.push_back(i);
        if (std::find(defeated.begin(), defeated.end(), i) == defeated.end()) out.push_back(i);
    }
    return out;
}

void TournamentPanel::DoRerollSelectedOpponent() {
    // The old territory is released before the index changes, since DrawnTerritory finds it
    // through that index. UpdateMenuState then selects the new one.
    if (FederationTerritory* drawn = DrawnTerritory()) drawn->SelectTerritory(false);
    const std::vector<int> candidates = RerollCandidates(Table(m_isInternational).size(), Defeated(m_isInternational));
    SetDrawnIndex(DrawOtherThan(candidates, DrawnIndex()));
    UpdateMenuState();
}

// Repeats the draw until the value differs from current, so the candidates must contain at least
// one other value.
int TournamentPanel::DrawOtherThan(const std::vector<int>& candidates, int current) {
    int value = current;
    while (value == current) value = candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
    return value;
}

// Needs a drawn index that is inside the table; UpdateMenuState checks that before calling.
void TournamentPanel::ShowOpponentChosenFederationInfo() {
    const FederationInfo& info = Table(m_isInternational)[static_cast<size_t>(DrawnIndex())];
    m_opponentFedImage->sprite = AtlasSpriteOf(info.sprite);
    m_opponentFedName->setText(Upper(info.name));
    const UnlockableContentScriptable* prize = info.unlockableContent;
    m_rewardImg->sprite = prize ? SpriteOf(prize->icon()) : nullptr;
    // Coins take the place of the item when the territory has none or the player already owns it.
    const bool owned = !prize || GameManager::Instance()->IsContentUnlocked(prize);
    m_rewardImg->gameObject().SetActive(!owned);
    m_rewardMoneyContainer->SetActive(owned);

    StopTween(m_fedPunch);
    // A punch stopped halfway leaves the box off its size, so the scale is put back before the
    // next one starts.
    m_opponentFedRect->setLocalScale(eng::Vector3::one());
    m_fedPunch = eng::Tweens::PunchScale(*m_opponentFedRect, eng::Vector3::one() * 0.15f, 0.4f, 3, 0.3f);
    // Boxes already visible, as after a reroll, keep their places and only get the punch and the
    // new contents.
    if (m_opponentFedCanvasGr->alpha != 0) return;
    StopTween(m_fedAlphaTween);
    // The opponent fades in for 0.4 s in the middle. At 0.5 s it slides left while the prize fades
    // in and slides right.
    m_fedAlphaTween = eng::Tweens::Fade(*m_opponentFedCanvasGr, 1, 0.4f);
    StopTween(m_fedMoveTween);
    m_fedMoveTween = eng::Tweens::AnchorPosX(*m_opponentFedRect, -175, 0.5f);
    m_fedMoveTween->SetDelay(0.5f);
    StopTween(m_rewardFadeTween);
    m_rewardFadeTween = eng::Tweens::Fade(*m_rewardCanvasGr, 1, 0.5f);
    m_rewardFadeTween->SetDelay(0.5f);
    StopTween(m_rewardMoveTween);
    // At rest the opponent box, 520 wide at -175, ends at x 85, and the prize, 360 wide at 305,
    // begins at 125, which leaves 40 between them.
    m_rewardMoveTween = eng::Tweens::AnchorPosX(*m_rewardRect, 305, 0.5f);
    m_rewardMoveTween->SetDelay(0.5f);
}

// The tweens are paused first, or they would go on changing the alpha and position reset below.
// With x back at 0 and alpha at 0, the next opponent gets the full entrance.
void TournamentPanel::HideOpponentInfos() {
    for (eng::TweenPtr* tween : {&m_fedAlphaTween, &m_fedMoveTween, &m_rewardFadeTween, &m_rewardMoveTween})
        if (*tween) (*tween)->Pause();
    for (eng::CanvasGroup* box : {m_opponentFedCanvasGr, m_rewardCanvasGr}) box->alpha = 0;
    for (eng::RectTransform* box : {m_opponentFedRect, m_rewardRect})
        box->setAnchoredPosition({0, box->anchoredPosition().y});
}

void TournamentPanel::OnClickPlayAgainstSelectedOpponent() {
    // The cooldown is counted from the press on play, not from the end of the match. The flag is
    // not touched here; OnEnable reads the new end at the next opening.
    const uint32_t end = ApplicationManager::TimeStampOf(ApplicationManager::utcTime() + Game().tournamentCoolDown);
    if (m_isInternational)
        Datas().setTournamentInternationalCooldownRemainingTime(end);
    else
        Datas().setTournamentUSACooldownRemainingTime(end);
    const bool international = m_isInternational;
    auto* main = UIManager->OpenPanel<MainPanel>(true, false);
    UIManager->SetCurrentPanelAsRoot();
    if (main) main->InitTournament(nullptr, international);
}

void TournamentPanel::OnClickUSWorldTab() {
    m_isInternational = !m_isInternational;
    // Saved at once, so the panel reopens on the same tournament, provided the world one is
    // unlocked.
    Datas().setTournamentModeIsInternational(m_isInternational);
    UpdateAllPage();
}

// The home action does the leaving itself; while clicks are blocked, a back press has no effect.
bool TournamentPanel::OnBackAction() {
    if (CanClick()) OnClickHomeBtn();
    return false;
}

void TournamentPanel::OnClickHomeBtn() { UIManager->OpenPanel<MainPanel>(true, false); }

// Opens the world tournament when UpdateTabBtns finds the rank reached: glow, burst, punch of the
// tab, then the switch to the world map, about 1.5 s in all with clicks blocked at the start.
eng::Routine TournamentPanel::UnlockTournamentCR() {
    SetCanClick(false);
    co_await eng::NextFrame();
    // Saved before the animation, so the unlock is kept if the panel closes midway, and a later
    // UpdateTabBtns does not start it again.
    Datas().setTournamentInternationalIsUnlocked(true);
    m_unlockTournamentFXGO->SetActive(true);
    co_await eng::WaitForSeconds(0.7f);
    m_unlockTournamentPS->Play();
    // Hidden by hand, since UpdateTabBtns does not run again until the tab changes.
    m_lockWorldTournamentBlackVeilGO->SetActive(false);
    co_await eng::WaitForSeconds(0.3f);
    StopTween(m_tabPunch);
    m_worldTabBtn->transform().setLocalScale(eng::Vector3::one());
    m_tabPunch = eng::Tweens::PunchScale(m_worldTabBtn->transform(), eng::Vector3::one() * 0.2f, 0.5f, 3, 0.3f);
    co_await eng::WaitForSeconds(0.5f);
    m_unlockTournamentFXGO->SetActive(false);
    if (!m_isInternational) {
        // The nation is drawn before the switch, so that UpdateMenuState finds an opponent when
        // the world tab opens and shows it at once.
        SelectRandomNational();
        OnClickUSWorldTab();
    }
    SetCanClick(true);
}

}  // namespace Zolvar::Scene::MainScene::UI
