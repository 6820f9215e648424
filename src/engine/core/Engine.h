#pragma once
// The frame loop and the registry of scene objects. One engine runs at a time; static facades
// (Time, GameObject::Find, Destroy, SceneManager) reach it through Engine::Current().
//
// One frame, in order:
//   pending scene load -> systems' BeginFrame (input) -> Start of new components ->
//   fixed steps (FixedUpdate, systems' FixedStep = physics, WaitForFixedUpdate routines) ->
//   Update -> routines -> systems' AfterUpdate (tweens) -> LateUpdate -> systems' LateFrame
//   (camera director, UI layout) -> end-of-frame destruction -> systems' Render.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace eng {

// A subsystem driven by the frame loop (physics, input, tweens, renderer...). Lower order runs first.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterUpdate() {}
    virtual void LateFrame() {}
    virtual void Render() {}
    // Every object of the old scene has been destroyed; the new one is about to be built.
    virtual void SceneUnloaded() {}
};

// A template: builds a fresh object tree under parent and returns its root.
using Prefab = std::function<GameObject*(Transform* parent)>;

class Engine {
public:
    enum class Clock { Fixed, Real };

    explicit Engine(Clock clock = Clock::Fixed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // --- frame loop
    void RunFrame();
    void RunFrames(uint64_t count) {
        for (uint64_t i = 0; i < count; ++i) RunFrame();
    }
    TimeState& time() { return m_time; }
    // Real seconds since the engine started (the fixed clock's own time when it runs one).
    double realtimeSinceStartup() const;
    Clock clock() const { return m_clock; }
    // Frame rate asked for by the game; 0 or less means as fast as vsync allows.
    int targetFrameRate() const { return m_targetFrameRate; }
    void setTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    bool quitRequested() const { return m_quitRequested; }
    // Ends the run after this frame; a non-zero status (a failure) stays the run's exit status.
    void RequestQuit(int exitStatus = 0) {
        m_quitRequested = true;
        if (exitStatus) m_exitStatus = exitStatus;
    }
    int exitStatus() const { return m_exitStatus; }

    // --- application state, forwarded to every component
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    void Quit();  // OnApplicationQuit on every component (once per run), then RequestQuit

    // --- systems
    template <class T, class... A>
    T& AddSystem(A&&... args) {
        auto sys = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *sys;
        InsertSystem(std::move(sys));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        // A frame asks for the same few systems many times: each is looked for once per set of systems.
        static struct {
            uint64_t systems = 0;
            T* system = nullptr;
        } found;
        if (found.systems != m_systemsStamp) {
            found.system = nullptr;
            for (auto* list : {&m_systems, &m_addedSystems})
                for (auto& s : *list)
                    if (auto* t = dynamic_cast<T*>(s.get()); t && !found.system) found.system = t;
            found.systems = m_systemsStamp;
        }
        return found.system;
    }

    // --- objects
    // Deferred to the end of the frame; the children go with the object.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Immediate, for tear-down and scene loads only.
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    const std::vector<GameObject*>& objects() const { return m_objectList; }
    size_t objectCount() const { return m_objectList.size(); }

    // Until the scope ends, Awake and OnEnable of new components are held back, so that a whole tree
    // exists before any of its components wakes up. Scopes nest.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& e);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Engine& m_engine;
    };

    // --- scenes
    using SceneBuilder = std::function<void()>;
    void RegisterScene(std::string name, SceneBuilder builder);
    // Completes at the start of the next frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    const std::string& activeSceneName() const { return m_activeScene; }
    int activeSceneIndex() const;
    bool sceneLoadPending() const { return !m_pendingScene.empty(); }
    Event<const std::string&> sceneLoaded;

    RoutineScheduler& routines() { return m_routines; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void InsertSystem(std::unique_ptr<EngineSystem> sys);
    void InsertSorted(std::unique_ptr<EngineSystem> sys);
    template <class F>
    void EachSystem(F&& call);
    GameObject* NewObject(std::string name);
    void RegisterAwake(Component* c);
    void ActivateComponent(Component* c);    // awake if needed, then enable if it should be
    void DeactivateComponent(Component* c);  // OnDisable if it was enabled
    void OnHierarchyActivated(GameObject* go);
    void OnHierarchyDeactivated(GameObject* go);
    void AddToActive(Component* c);
    void RemoveFromActive(Component* c);
    void RemoveFromHook(Component* c, int hook);
    void Forget(Component* c);  // drop every engine list's pointer to c
    void ProcessPendingScene();
    void RunStarts();
    void RunFixedSteps();
    void ProcessDestroys();
    void FreeObject(GameObject* go);
    template <class F>
    void ForEachActive(int hook, F&& call);
    void CallSafely(Component* c, const char* hook, void (Component::*fn)());

    Clock m_clock;
    TimeState m_time;
    double m_fixedAccumulator = 0;
    double m_realStart = 0;
    double m_lastReal = 0;
    int m_targetFrameRate = 60;
    bool m_quitRequested = false;
    int m_exitStatus = 0;
    bool m_quitNotified = false;

    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    std::vector<std::unique_ptr<EngineSystem>> m_addedSystems;  // added while the systems ran
    int m_systemsIterating = 0;
    uint64_t m_systemsStamp;  // new with every change to the systems, unique across engines
    std::vector<GameObject*> m_objectList;
    std::vector<std::unique_ptr<GameObject>> m_owned;  // parallel to m_objectList

    // Per hook (Update, LateUpdate, FixedUpdate): the enabled components of active objects that
    // override it, in enable order. Removal leaves a hole, compacted before the next pass.
    struct HookList {
        std::vector<Component*> items;
        bool dirty = false;
        void Compact(int hook);
    };
    HookList m_hooks[3];
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_pendingWake;  // held back by a ConstructionScope
    int m_constructionDepth = 0;

    std::vector<ObjectPtr<GameObject>> m_destroyObjects;
    std::vector<ObjectPtr<Component>> m_destroyComponents;

    std::vector<std::pair<std::string, SceneBuilder>> m_scenes;
    std::string m_activeScene;
    std::string m_pendingScene;

    RoutineScheduler m_routines;
};

// Facades in the usual places.
inline void Destroy(GameObject* o) { Engine::Current().Destroy(o); }
inline void Destroy(Component* c) { Engine::Current().Destroy(c); }
inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return Engine::Current().Instantiate(prefab, parent);
}
inline void DontDestroyOnLoad(GameObject* o) { Engine::Current().DontDestroyOnLoad(o); }

}  // namespace eng
