/*
 * Builds a simple main panel and a leave-game popup out of plain widgets, and gives them their
 * behaviour. BuildPlaceholderScreens creates both and stores them where the two managers look for
 * them. The panel's texts are filled by Init, not while building. A press on the watch button goes
 * through the UI manager to the scene manager, and the outcome comes back to OnRewardedVideo,
 * which reopens the button and shows the result.
 */
#include "ui_framework/PlaceholderScreens.h"

#include <string>

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::UI {

namespace {
std::string WatchedText() {
    return "Videos watched: " + std::to_string(ApplicationManager::datas().totalRewardWatchedCount());
}

// A bean bag lying at an angle.
void AddBag(eng::RectTransform& parent, eng::Vector2 position, float angle, eng::Color color) {
    eng::RectTransform& bag = Node(parent, "Bag", position, {130, 120});
    bag.setLocalEulerAngles({0, 0, angle});
    // The base is a darker shade of the same colour. Scaling by 0.75 also lowers alpha, so 0.25 is
    // added back: an opaque colour ends at 0.75 + 0.25 = 1.
    AddImage(bag, color * 0.75f + eng::Color{0, 0, 0, 0.25f}, 34);
    eng::RectTransform& top = Fill(bag, "Top");
    // Raising only the lower edge by 12 leaves a strip of the darker base showing as the bag's
    // thickness.
    top.setOffsetMin({0, 12});
    AddImage(top, color, 34);
}

// The game in one picture: a board with its hole on the grass, bags around it.
void AddBoardPicture(eng::RectTransform& root) {
    // Centred 6 units below the bottom edge of the screen, so of its 1100 units of height only 550
    // - 6 = 544 rise into view, as a rounded hill.
    AddImage(Node(root, "Ground", {0, -6}, {1500, 1100}, {0.5f, 0}, kCenter), Palette::kGrass, 200);
    eng::RectTransform& board = Node(root, "Board", {0, 290}, {380, 470}, {0.5f, 0}, kCenter);
    eng::RectTransform& edge = Fill(board, "Edge");
    // Moving both offsets by the same amount shifts the rectangle down without resizing it; the
    // part below the board's top reads as its front edge. The card's shadow uses the same trick.
    edge.setOffsetMin({0, -28});
    edge.setOffsetMax({0, -28});
    AddImage(edge, eng::Color::FromBytes(0xB8, 0x6A, 0x2E), 40);
    AddImage(Fill(board, "Top"), eng::Color::FromBytes(0xF2, 0xA6, 0x5A), 40);
    AddImage(Node(board, "Hole", {0, 120}, {140, 140}), eng::Color::FromBytes(0x4A, 0x2C, 0x14), 70);
    AddBag(board, {60, -90}, 28, Palette::kRed);
    AddBag(board, {-370, -60}, -18, Palette::kGold);
    AddBag(board, {380, -130}, 14, Palette::kSkyDeep);
}

BuildInfoPanel* BuildPanel(eng::Transform& canvas) {
    eng::RectTransform& root = Fill(canvas, "BuildInfoPanel");
    auto* panel = root.gameObject().AddComponent<BuildInfoPanel>();
    AddImage(root, Palette::kSky);
    // Big soft circles give the sky some depth.
    AddImage(Node(root, "Bubble", {60, -420}, {900, 900}, {0, 1}, kCenter), eng::Color::white().WithAlpha(0.10f), 450);
    AddImage(Node(root, "Bubble", {-40, 0}, {640, 640}, {1, 0.55f}, kCenter), eng::Color::white().WithAlpha(0.08f), 320);
    AddBoardPicture(root);

    AddText(Node(root, "Title", {0, 860}, {1200, 300}), "RINGER", 250, eng::Color::white());
    AddText(Node(root, "Tagline", {0, 660}, {1100, 120}), "bean-bag toss", 80,
            eng::Color::white().WithAlpha(0.85f));

    eng::RectTransform& card = Node(root, "Card", {0, 180}, {1000, 440});
    eng::RectTransform& shadow = Fill(card, "Shadow");
    shadow.setOffsetMin({0, -26});
    shadow.setOffsetMax({0, -26});
    AddImage(shadow, eng::Color{0, 0, 0, 0.18f}, 80);
    AddImage(Fill(card, "Face"), Palette::kWhite, 80);
    panel->m_versionText = &AddText(Node(card, "Version", {0, 70}, {900, 160}), "", 120, Palette::kInk);
    AddText(Node(card, "Note", {0, -95}, {900, 120}), "The menus are on their way", 58,
            Palette::kInk.WithAlpha(0.6f));

    ButtonStyle orange{Palette::kOrange, Palette::kOrangeLip};
    PushButton& watch = AddPushButton(root, "WatchVideoButton", "WATCH A VIDEO", {0.5f, 0.5f}, {0, -330}, {920, 240}, orange);
    // An advert button follows video availability as well as the panel's own setIsInteractable
    // calls.
    watch.m_adButton = true;
    watch.m_isBouncing = true;
    watch.m_isShining = true;
    panel->m_watchButton = &watch;
    // Stays empty until Init writes the count, and later shows the outcome of a video.
    panel->m_rewardText = &AddText(Node(root, "Rewards", {0, -570}, {1100, 120}), "", 68, eng::Color::white());

    ButtonStyle red{Palette::kRed, Palette::kRedLip, eng::Color::white(), 64, 50};
    panel->m_backButton = &AddPushButton(root, "ExitButton", "EXIT", {0, 1}, {190, -190}, {280, 150}, red);
    return panel;
}

// Created after the panel under the same canvas, so it lies over it. The three buttons are handed
// to the popup's fields, which the confirm-popup base declares.
QuitConfirmPopup* BuildQuitPopup(eng::Transform& canvas) {
    eng::RectTransform& root = Fill(canvas, "QuitConfirmPopup");
    auto* popup = root.gameObject().AddComponent<QuitConfirmPopup>();
    eng::RectTransform& card = AddPopupFrame(root, {1040, 820});
    AddText(Node(card, "Question", {0, 200}, {940, 160}), "Leave the game?", 100, Palette::kInk);
    AddText(Node(card, "Note", {0, 50}, {940, 110}), "Your progress is saved", 60,
            Palette::kInk.WithAlpha(0.6f));
    popup->m_acceptButton =
        &AddPushButton(card, "LeaveYesButton", "YES", {0.5f, 0.5f}, {-230, -210}, {400, 210}, {Palette::kRed, Palette::kRedLip});
    popup->m_declineButton = &AddPushButton(card, "LeaveNoButton", "NO", {0.5f, 0.5f}, {230, -210}, {400, 210});
    popup->m_closeButton = &AddCloseButton(card, "LeaveCloseButton");
    return popup;
}
}  // namespace

void BuildInfoPanel::Awake() {
    AUIPanel::Awake();
    if (m_watchButton) m_watchClick = m_watchButton->onClick.Add([this] { OnClickWatchVideo(); });
}

// MainSceneManager calls this after opening the panel, once the configuration is initialized.
// Calling it again refreshes both texts and replaces a shown outcome with the count.
void BuildInfoPanel::Init() {
    if (m_versionText) m_versionText->setText("Build " + ApplicationManager::applicationVersion());
    if (m_rewardText) m_rewardText->setText(WatchedText());
}

void BuildInfoPanel::OnClickWatchVideo() {
    // Without a UI manager, or under a scene manager of another type, the press does nothing and
    // the button stays open.
    auto* scene = dynamic_cast<Scene::MainSceneManager*>(UIManager ? UIManager->sceneManager() : nullptr);
    if (!scene) return;
    // One request at a time: the button stays shut until the outcome arrives, which may be at once.
    m_watchButton->setIsInteractable(false);
    // False means the request was refused and no outcome will follow, so the button has to be
    // reopened here.
    if (!scene->ShowRewardedVideo([this](RewardedVideoEvent outcome) { OnRewardedVideo(outcome); }, "RV_BuildInfo"))
        m_watchButton->setIsInteractable(true);
}

void BuildInfoPanel::OnRewardedVideo(RewardedVideoEvent outcome) {
    // This restores only the panel's wish; as an advert button it still stays shut while no video
    // is available.
    if (m_watchButton) m_watchButton->setIsInteractable(true);
    if (!m_rewardText) return;
    // The scene manager raises the watched count after this callback returns. With 9 videos
    // stored, WatchedText() would still say 9 here, not 10.
    m_rewardText->setText(outcome == RewardedVideoEvent::Rewarded ? "Reward earned!" : "Closed early: no reward");
}

void QuitConfirmPopup::OnAcceptButtonPressed() {
    // The base class handles the acceptance first; quitting comes last.
    AConfirmPopup::OnAcceptButtonPressed();
    ApplicationManager::singleton()->Quit();
}

// Both managers depend on these assignments: MainSceneManager::InitMainPanel opens m_mainPanel and
// does nothing without it, and OnLeaveRootPanel opens m_leaveGamePopup. The popup also goes into
// m_popups, since the leave-game popup has to be one of the listed ones.
void BuildPlaceholderScreens(Scene::MainSceneManager& scene, Scene::MainSceneUIManager& ui, eng::Transform& canvas) {
    BuildInfoPanel* panel = BuildPanel(canvas);
    QuitConfirmPopup* quit = BuildQuitPopup(canvas);
    ui.m_panels.push_back(panel);
    ui.m_popups.push_back(quit);
    ui.m_leaveGamePopup = quit;
    scene.m_mainPanel = panel;
}

}  // namespace Zolvar::UI
