#pragma once
// The manager of a scene: registers with the application object, or, when the scene was opened
// without one, loads the first scene so that the application always starts from there.
#include "app/ApplicationManager.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Zolvar::UI {
class AUIManager;
}

namespace Zolvar::Scene {

class ASceneManager : public eng::Component {
public:
    ENG_COMPONENT(ASceneManager)

    using Scene = SceneId;

    // Raised once a scene manager has set its scene up.
    static inline eng::Event<> onSceneReady;

    // Scene value.
    eng::ObjectPtr<UI::AUIManager> m_UIManager;

    virtual void StartManager() {}
    virtual void OnQuit() {}

    void SetSceneReady() { onSceneReady.Raise(); }

protected:
    // Derived managers that need their own Awake or Start call these first.
    void Awake() override;
    void Start() override;
};

}  // namespace Zolvar::Scene
