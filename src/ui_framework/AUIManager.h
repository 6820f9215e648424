#pragma once
// The UI of one scene: its panels with their history, its popups, the waiting overlay and the top
// canvases. A popup opened while another is shown covers it until it closes: the one on top is the
// active popup, the only one that takes touches and Back. Screens are reached by their class; asking for one the scene does not
// register throws UIError. The system back key (Escape) goes back, not forced.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui_framework/AUIPanel.h"
#include "ui_framework/AUIPopup.h"
#include "ui_framework/AUITopCanvas.h"
#include "ui_framework/UIType.h"

namespace eng {
class Canvas;
}

namespace Zolvar::Scene {
class ASceneManager;
}

namespace Zolvar::UI {

class ProcessingPopup;

class AUIManager : public eng::Component {
public:
    ENG_COMPONENT(AUIManager)

    // Scene values, read once when the manager is created.
    std::vector<eng::ObjectPtr<AUIPanel>> m_panels;
    std::vector<eng::ObjectPtr<AUIPopup>> m_popups;
    std::vector<eng::ObjectPtr<AUITopCanvas>> m_topCanvases;
    eng::ObjectPtr<ProcessingPopup> m_processingPopup;

    // --- panels; the game always pushes history and never opens additively
    AUIPanel* OpenPanel(UIType type, bool pushHistory = true, bool additive = false);
    AUIPanel* OpenPanel(const AUIPanel& panel, bool pushHistory = true, bool additive = false) {
        return OpenPanel(panel.GetType(), pushHistory, additive);
    }
    template <class T>
    T* OpenPanel(bool pushHistory = true, bool additive = false) {
        return static_cast<T*>(OpenPanel(typeid(T), pushHistory, additive));
    }
    // Shows the panel without touching the history or the current panel.
    AUIPanel* OpenPanelAllTime(UIType type);
    void ClosePanel(UIType type);
    template <class T>
    void ClosePanel() {
        ClosePanel(typeid(T));
    }
    void ReOpenPreviousPanel();
    // Forgets the history: Back from here leaves the game.
    void SetCurrentPanelAsRoot();
    void Back(bool force);

    // The registered instance of a class, or nullptr.
    template <class T>
    T* GetPanel() const {
        return static_cast<T*>(Find(m_panelMap, typeid(T)));
    }
    template <class T>
    T* GetPopup() const {
        return static_cast<T*>(Find(m_popupMap, typeid(T)));
    }

    // --- popups
    AUIPopup* OpenPopup(UIType type);
    AUIPopup* OpenPopup(const AUIPopup& popup) { return OpenPopup(typeid(popup)); }
    template <class T>
    T* OpenPopup() {
        return static_cast<T*>(OpenPopup(typeid(T)));
    }
    void ClosePopup(UIType type);
    template <class T>
    void ClosePopup() {
        ClosePopup(typeid(T));
    }
    // Without forceClose, a popup that is not closable stays.
    void CloseActivePopup(bool forceClose);

    void OpenProcessingPopup(const std::string& message);
    void CloseProcessingPopup();

    // --- top canvases
    AUITopCanvas* ShowTopCanvas(UIType type);
    AUITopCanvas* ShowTopCanvas(const AUITopCanvas& topCanvas) { return ShowTopCanvas(topCanvas.GetType()); }
    template <class T>
    T* ShowTopCanvas() {
        return static_cast<T*>(ShowTopCanvas(typeid(T)));
    }
    void HideTopCanvas(UIType type);
    template <class T>
    void HideTopCanvas() {
        HideTopCanvas(typeid(T));
    }

    void SetSceneManager(Scene::ASceneManager* manager);

    // The manager's state, for screens that need to know where they are.
    Scene::ASceneManager* sceneManager() const { return m_sceneManager.get(); }
    AUIPanel* currentPanel() const { return m_currentPanel.get(); }
    AUIPanel* rootPanel() const { return m_rootPanel.get(); }
    // The popup on top, or none.
    AUIPopup* activePopup() const { return m_activePopup.get(); }
    // The classes Back returns to, the most recent last.
    const std::vector<UIType>& previousPanels() const { return m_previousPanels; }
    eng::Canvas* canvas() const { return m_canvas.get(); }

    // Leaving the root panel with Back; the base asks the scene manager to quit.
    virtual void OnLeaveRootPanel();
    virtual void OnBackPreviousPanel() { ReOpenPreviousPanel(); }

protected:
    // Derived managers that need their own Awake call this one first.
    void Awake() override;
    void Update() override;

private:
    template <class T>
    using Registry = std::map<UIType, eng::ObjectPtr<T>>;
    template <class T>
    static T* Find(const Registry<T>& registry, UIType type) {
        auto it = registry.find(type);
        return it == registry.end() ? nullptr : it->second.get();
    }
    // The registered instance, or UIError naming what is missing ("panel", "popup", "topCanvas").
    template <class T>
    T& Require(const Registry<T>& registry, UIType type, const char* kind) const;

    void SetActivePopup(AUIPopup* popup);
    void OnPopupClosed(AUIPopup* popup);
    // Takes a closed popup off the pile; the one it covered, if any, is on top again.
    void Forget(AUIPopup* popup);

    Registry<AUIPanel> m_panelMap;
    Registry<AUIPopup> m_popupMap;
    Registry<AUITopCanvas> m_topCanvasMap;
    std::vector<UIType> m_previousPanels;
    eng::ObjectPtr<AUIPanel> m_currentPanel;
    eng::ObjectPtr<AUIPanel> m_rootPanel;
    eng::ObjectPtr<AUIPopup> m_activePopup;
    std::vector<eng::ObjectPtr<AUIPopup>> m_coveredPopups;  // shown under the active one, the top last
    eng::ObjectPtr<Scene::ASceneManager> m_sceneManager;
    eng::ObjectPtr<eng::Canvas> m_canvas;
    eng::Subscription m_popupOpened;
    eng::Subscription m_popupClosed;
};

}  // namespace Zolvar::UI
