#include "ui_framework/ASceneManager.h"

#include "engine/core/Engine.h"
#include "ui_framework/AUIManager.h"

namespace Zolvar::Scene {

void ASceneManager::Awake() {
    if (!ApplicationManager::isInitialized()) {
        eng::Engine::Current().LoadScene(static_cast<int>(Scene::InitScene));
        return;
    }
    ApplicationManager::SetCurrentSceneManager(this);
    if (m_UIManager) m_UIManager->SetSceneManager(this);
}

void ASceneManager::Start() {
    // A scene opened without the application object is about to be replaced by the first scene.
    if (ApplicationManager::isInitialized()) StartManager();
}

}  // namespace Zolvar::Scene
