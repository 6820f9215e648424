#include "ui_framework/AUIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "services/PublisherServices.h"
#include "ui_framework/ASceneManager.h"
#include "ui_framework/ProcessingPopup.h"

namespace Zolvar::UI {

namespace {
// Keys each screen by its class, hands it the manager and, unless told otherwise, hides it.
template <class T>
void Register(const std::vector<eng::ObjectPtr<T>>& authored, std::map<UIType, eng::ObjectPtr<T>>& registry,
              AUIManager* manager, bool deactivate) {
    for (const auto& entry : authored) {
        T* screen = entry.get();
        if (!screen) continue;
        registry[screen->GetType()] = screen;
        screen->UIManager = manager;
        if (deactivate) screen->gameObject().SetActive(false);
    }
}

void Activate(eng::Component& screen) {
    if (!screen.gameObject().activeSelf()) screen.gameObject().SetActive(true);
}
}  // namespace

void AUIManager::Awake() {
    Register(m_panels, m_panelMap, this, true);
    m_previousPanels.clear();
    Register(m_popups, m_popupMap, this, true);
    m_popupOpened = AUIPopup::onPopupOpened.Add([this](AUIPopup* popup) { SetActivePopup(popup); });
    m_popupClosed = AUIPopup::onPopupClosed.Add([this](AUIPopup* popup) { OnPopupClosed(popup); });
    Register(m_topCanvases, m_topCanvasMap, this, false);
    m_canvas = GetComponent<eng::Canvas>();
}

void AUIManager::Update() {
    if (eng::Input::GetKeyDown(eng::Key::Escape)) Back(false);
}

void AUIManager::SetSceneManager(Scene::ASceneManager* manager) { m_sceneManager = manager; }

template <class T>
T& AUIManager::Require(const Registry<T>& registry, UIType type, const char* kind) const {
    if (T* screen = Find(registry, type)) return *screen;
    throw UIError(ClassName(typeid(*this)) + " - Do not have " + kind + " [" + ClassName(type) + "].");
}

// ---------------------------------------------------------------- panels

AUIPanel* AUIManager::OpenPanel(UIType type, bool pushHistory, bool additive) {
    AUIPanel& panel = Require(m_panelMap, type, "panel");
    if (AUIPanel* current = m_currentPanel.get()) {
        if (pushHistory && !additive) current->gameObject().SetActive(false);
        if (pushHistory) m_previousPanels.push_back(current->GetType());
    } else {
        m_rootPanel = &panel;
    }
    panel.gameObject().SetActive(true);
    m_currentPanel = &panel;
    return &panel;
}

AUIPanel* AUIManager::OpenPanelAllTime(UIType type) {
    AUIPanel& panel = Require(m_panelMap, type, "panel");
    panel.gameObject().SetActive(true);
    return &panel;
}

void AUIManager::ClosePanel(UIType type) {
    AUIPanel& panel = Require(m_panelMap, type, "panel");
    if (m_previousPanels.empty() && m_currentPanel == &panel) {
        eng::Log::Warning(ClassName(typeid(*this)) + " - You attempting to close manually the root panel");
        return;
    }
    if (panel.gameObject().activeSelf()) panel.gameObject().SetActive(false);
    // Every entry goes: the history never leads back to a panel closed by hand.
    std::erase(m_previousPanels, type);
}

void AUIManager::ReOpenPreviousPanel() {
    if (AUIPanel* current = m_currentPanel.get()) ClosePanel(current->GetType());
    if (m_previousPanels.empty()) return;
    const UIType previous = m_previousPanels.back();
    m_previousPanels.pop_back();
    AUIPanel& panel = Require(m_panelMap, previous, "panel");
    Activate(panel);
    m_currentPanel = &panel;
}

void AUIManager::SetCurrentPanelAsRoot() {
    m_previousPanels.clear();
    m_rootPanel = m_currentPanel;
}

void AUIManager::Back(bool force) {
    // The video on screen owns the back key: closing what asked for it would strand its reward.
    if (PublisherServices::Get().rewardedVideoShowing()) return;
    if (m_processingPopup && m_processingPopup->gameObject().activeSelf()) {
        CloseProcessingPopup();
        return;
    }
    if (m_activePopup) {
        CloseActivePopup(false);
        return;
    }
    if (AUIPanel* current = m_currentPanel.get(); current && !current->OnBackAction() && !force) return;
    if (!m_previousPanels.empty())
        OnBackPreviousPanel();
    else
        OnLeaveRootPanel();
}

void AUIManager::OnLeaveRootPanel() {
    if (m_sceneManager) m_sceneManager->OnQuit();
}

// ---------------------------------------------------------------- popups

AUIPopup* AUIManager::OpenPopup(UIType type) {
    AUIPopup& popup = Require(m_popupMap, type, "popup");
    Activate(popup);  // raises onPopupOpened, which makes it the active popup
    return &popup;
}

void AUIManager::SetActivePopup(AUIPopup* popup) {
    if (Find(m_popupMap, popup->GetType()) != popup || m_activePopup == popup) return;
    // The popup under it stays as it is, with what it was showing (a gift not yet taken, a question
    // not yet answered), and comes back on top when this one closes. Closing it here instead would
    // run its own closing, which may open yet another popup behind this one's back.
    if (AUIPopup* covered = m_activePopup.get()) {
        m_coveredPopups.push_back(covered);
        eng::Transform& over = popup->transform();
        if (over.parent() == covered->transform().parent() && over.GetSiblingIndex() < covered->transform().GetSiblingIndex())
            over.SetSiblingIndex(covered->transform().GetSiblingIndex());  // drawn and touched over it
    }
    m_activePopup = popup;
}

void AUIManager::Forget(AUIPopup* popup) {
    std::erase_if(m_coveredPopups, [popup](const eng::ObjectPtr<AUIPopup>& p) { return !p || p == popup; });
    if (m_activePopup != popup) return;
    m_activePopup.reset();
    if (m_coveredPopups.empty()) return;
    m_activePopup = m_coveredPopups.back();
    m_coveredPopups.pop_back();
}

void AUIManager::OnPopupClosed(AUIPopup* popup) {
    Forget(popup);
    popup->gameObject().SetActive(false);
    if (AUIPanel* current = m_currentPanel.get()) Activate(*current);
}

void AUIManager::ClosePopup(UIType type) {
    AUIPopup& popup = Require(m_popupMap, type, "popup");
    if (popup.gameObject().activeSelf()) popup.Close();
    Forget(&popup);  // also when it was hidden with its parent, which tells nobody
}

void AUIManager::CloseActivePopup(bool forceClose) {
    AUIPopup* popup = m_activePopup.get();
    if (!popup || (!forceClose && !popup->IsClosable())) return;
    popup->Close();
    Forget(popup);
}

void AUIManager::OpenProcessingPopup(const std::string& message) {
    if (!m_processingPopup) return;
    m_processingPopup->gameObject().SetActive(true);
    m_processingPopup->SetMessage(message);
}

void AUIManager::CloseProcessingPopup() {
    eng::Log::Info("processingPopup must close !!!");
    if (m_processingPopup) m_processingPopup->gameObject().SetActive(false);
    eng::Log::Info("processingPopup closed !!!");
}

// ---------------------------------------------------------------- top canvases

AUITopCanvas* AUIManager::ShowTopCanvas(UIType type) {
    AUITopCanvas& topCanvas = Require(m_topCanvasMap, type, "topCanvas");
    topCanvas.SetVisible(true);
    return &topCanvas;
}

void AUIManager::HideTopCanvas(UIType type) { Require(m_topCanvasMap, type, "topCanvas").SetVisible(false); }

}  // namespace Zolvar::UI
