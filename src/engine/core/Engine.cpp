/*
 * Runs the game frame by frame and owns the scene objects. RunFrame moves the clock on, then hands
 * control to the systems, the per-hook component lists and the routines, and frees what was marked
 * for destruction before rendering. A component comes in through ActivateComponent, which wakes
 * it, lists it for its hooks and queues its Start; DeactivateComponent and Forget take it out
 * again. Hooks may change the scene while a pass runs, so lists are given holes, swapped out or
 * copied rather than edited under the loop.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>

#include "engine/core/Log.h"

namespace eng {

namespace {
Engine* g_current = nullptr;

double NowSeconds() {
    using namespace std::chrono;
    // The steady clock never runs backwards, so a difference of two readings is never negative.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Waits compare times that went through float steps; a microsecond of slack keeps them on the exact frame.
constexpr double kTimeSlack = 1e-6;

// Stamps start at 1, so the 0 in GetSystem's static cache matches no engine. One counter serves
// all engines, so an answer cached under an earlier engine is not taken for a later one's.
uint64_t NextSystemsStamp() {
    static uint64_t last = 0;
    return ++last;
}
}  // namespace

Engine::Engine(Clock clock) : m_clock(clock), m_systemsStamp(NextSystemsStamp()), m_routines(m_time) {
    assert(!g_current && "only one engine runs at a time");
    g_current = this;
    m_realStart = m_lastReal = NowSeconds();
}

Engine::~Engine() {
    // Tear down like a quit: every object goes, with OnDisable and OnDestroy.
    while (!m_objectList.empty()) {
        // The list is read afresh for each tree, so objects made by an OnDisable or OnDestroy
        // handler are freed as well.
        GameObject* root = m_objectList.back();
        while (root->transform().parent()) root = &root->transform().parent()->gameObject();
        FreeObject(root);
    }
    // Answers cached by GetSystem point at the systems freed next; a new stamp makes them stale.
    m_systemsStamp = NextSystemsStamp();
    m_systems.clear();
    // Cleared last, so that the handlers and system destructors above can still use Current().
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

double Engine::realtimeSinceStartup() const {
    return m_clock == Clock::Fixed ? m_time.unscaledTime : NowSeconds() - m_realStart;
}

// ---------------------------------------------------------------- frame loop

void Engine::RunFrame() {
    ProcessPendingScene();

    // Read after the scene load, so with the real clock the time spent loading counts in this
    // frame's dt. The clamp on deltaTime below keeps it from becoming one huge step of game time.
    double real = NowSeconds();
    // The fixed clock moves by this amount however long the frame really took: 0.02 s for a target
    // of 50. A target of 0 or less counts as 60.
    float nominal = 1.0f / static_cast<float>(m_targetFrameRate > 0 ? m_targetFrameRate : 60);
    float dt = m_clock == Clock::Fixed ? nominal : static_cast<float>(real - m_lastReal);
    m_lastReal = real;
    m_time.frameCount++;
    m_time.unscaledDeltaTime = dt;
    m_time.unscaledTime += dt;
    // Game time is clamped first and scaled second, while unscaled time is neither. With a maximum
    // of 0.1, a frame of 0.5 s at timeScale 0.5 gives 0.05.
    m_time.deltaTime = std::min(dt, m_time.maximumDeltaTime) * m_time.timeScale;
    m_time.time += m_time.deltaTime;

    EachSystem([](EngineSystem& s) { s.BeginFrame(); });
    // Must come before the fixed steps and Update, since ForEachActive skips components that have
    // not started.
    RunStarts();
    RunFixedSteps();

    ForEachActive(Component::kUpdate, [](Component* c) { c->Update(); });
    m_routines.Tick();
    EachSystem([](EngineSystem& s) { s.AfterUpdate(); });
    ForEachActive(Component::kLateUpdate, [](Component* c) { c->LateUpdate(); });
    EachSystem([](EngineSystem& s) { s.LateFrame(); });

    // Runs after the last hooks and before Render, so what was marked during the frame is gone
    // when the systems render.
    ProcessDestroys();
    EachSystem([](EngineSystem& s) { s.Render(); });
}

// Spends the frame's game time in whole steps and carries the rest over. With a step of 0.02 and a
// deltaTime of 0.05, two steps run and 0.01 stays; the next 0.05 makes 0.06, and three steps run.
void Engine::RunFixedSteps() {
    const double step = m_time.fixedDeltaTime;
    m_fixedAccumulator += m_time.deltaTime;
    // A long frame runs several steps, but never more than the clamped frame length allows.
    int maxSteps = std::max(1, static_cast<int>(std::ceil(m_time.maximumDeltaTime / step)));
    float frameDelta = m_time.deltaTime;
    while (m_fixedAccumulator + kTimeSlack >= step && maxSteps-- > 0) {
        m_fixedAccumulator -= step;
        // While this is set, Time::time() returns fixedTime, and deltaTime holds the step, so code
        // called from both Update and FixedUpdate reads the clock that fits.
        m_time.inFixedStep = true;
        m_time.deltaTime = static_cast<float>(step);
        ForEachActive(Component::kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        EachSystem([&](EngineSystem& s) { s.FixedStep(static_cast<float>(step)); });
        // FixedUpdate and the systems see the time at the start of the step, the fixed routines
        // the time at its end.
        m_time.fixedTime += step;
        m_routines.TickFixed();
        m_time.inFixedStep = false;
        m_time.deltaTime = frameDelta;
    }
    // Once the step budget is spent, at most one step of backlog is kept, so it cannot grow from
    // frame to frame. With a step of 0.125 and a maximum of 0.5, a full-length frame at timeScale
    // 2 adds 1.0: four steps run, and the 0.5 left is cut to 0.125.
    if (maxSteps <= 0) m_fixedAccumulator = std::min(m_fixedAccumulator, step);
}

void Engine::RunStarts() {
    while (!m_pendingStart.empty()) {
        std::vector<Component*> batch;
        // A Start may enable further components; they land in the emptied queue and start on the
        // next turn of the outer loop, still in this frame.
        batch.swap(m_pendingStart);
        for (Component* c : batch) {
            // A component disabled before its Start is passed over here and queued again when it
            // is next enabled. One that was switched off and on is queued twice, and m_started
            // drops the second entry.
            if (!c || c->m_started || !c->m_onEnableCalled) continue;
            // Set before the call, so a Start that throws is not repeated.
            c->m_started = true;
            CallSafely(c, "Start", &Component::Start);
        }
    }
}

template <class F>
void Engine::ForEachActive(int hook, F&& call) {
    HookList& list = m_hooks[hook];
    if (list.dirty) list.Compact(hook);
    const size_t n = list.items.size();  // components enabled meanwhile wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // Read by index each time, as hooks may grow the vector or leave holes in it. After the
        // call the slot is compared with c before c is used again, because disabling or freeing
        // the component empties its slot.
        Component* c = list.items[i];
        if (!c || !c->m_started) continue;
        try {
            call(c);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in ") + c->typeName() + " on " + c->name() + ": " + ex.what());
        }
        // The base hook ran: this component does not override it, stop visiting it for this hook.
        if (list.items[i] == c && !(c->m_overrides & (1u << hook))) RemoveFromHook(c, hook);
    }
}

// Only exceptions derived from std::exception are logged and swallowed, so that one failing hook
// does not stop the others; anything else passes on to the caller.
void Engine::CallSafely(Component* c, const char* hook, void (Component::*fn)()) {
    try {
        (c->*fn)();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Exception in ") + c->typeName() + "." + hook + " on " + c->name() + ": " + ex.what());
    }
}

// ---------------------------------------------------------------- application state

namespace {
// Visits the components of active objects, disabled ones included. Targets are gathered before the
// first call, so handlers may add or free objects during the walk; a target that no longer
// resolves is skipped.
template <class F>
void ForEachAwakeComponent(const std::vector<GameObject*>& objects, F&& f) {
    std::vector<ObjectPtr<Component>> targets;
    for (GameObject* go : objects)
        if (go->activeInHierarchy())
            for (auto& c : go->components()) targets.emplace_back(c.get());
    for (auto& c : targets)
        if (Component* comp = c.get()) f(comp);
}
}  // namespace

void Engine::SetPaused(bool paused) {
    ForEachAwakeComponent(m_objectList, [&](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SetFocused(bool focused) {
    ForEachAwakeComponent(m_objectList, [&](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::Quit() {
    // Components hear of the quit once, however many ways the game ends at the same time.
    if (!std::exchange(m_quitNotified, true))
        ForEachAwakeComponent(m_objectList, [](Component* c) { c->OnApplicationQuit(); });
    // Passes status 0, which leaves a failure status set earlier in place.
    RequestQuit();
}

// ---------------------------------------------------------------- systems

template <class F>
void Engine::EachSystem(F&& call) {
    // Systems added by a system's own hook (one made on first use) join before the next pass.
    for (auto& sys : m_addedSystems) InsertSorted(std::move(sys));
    m_addedSystems.clear();
    // While this is above zero, InsertSystem parks new systems in m_addedSystems, since inserting
    // into m_systems would invalidate the iterators of the loop below.
    ++m_systemsIterating;
    for (auto& s : m_systems) call(*s);
    --m_systemsIterating;
}

void Engine::InsertSystem(std::unique_ptr<EngineSystem> sys) {
    // A cached GetSystem answer may now be out of date, including a cached null.
    m_systemsStamp = NextSystemsStamp();
    if (m_systemsIterating > 0) m_addedSystems.push_back(std::move(sys));
    else InsertSorted(std::move(sys));
}

void Engine::InsertSorted(std::unique_ptr<EngineSystem> sys) {
    // Systems of equal order run in the order they were added: a new 10 put into 0, 10, 20 goes
    // between 10 and 20.
    auto at = std::upper_bound(m_systems.begin(), m_systems.end(), sys->order(),
                               [](int order, const std::unique_ptr<EngineSystem>& s) { return order < s->order(); });
    m_systems.insert(at, std::move(sys));
}

// ---------------------------------------------------------------- objects and components

GameObject* Engine::NewObject(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = go.get();
    // The object's slot in both m_objectList and m_owned, which must grow and shrink together.
    // FreeObject uses it to find the owner without a search.
    raw->m_registryIndex = m_objectList.size();
    m_objectList.push_back(raw);
    m_owned.push_back(std::move(go));
    return raw;
}

Engine::ConstructionScope::ConstructionScope(Engine& e) : m_engine(e) { ++m_engine.m_constructionDepth; }

Engine::ConstructionScope::~ConstructionScope() {
    if (--m_engine.m_constructionDepth > 0) return;
    // Wake in creation order; components added while waking join the queue.
    for (size_t i = 0; i < m_engine.m_pendingWake.size(); ++i) {
        // The depth is already 0, so ActivateComponent wakes the component instead of queueing it
        // again. Forget leaves null for one that was freed while it waited.
        Component* c = m_engine.m_pendingWake[i];
        if (c) m_engine.ActivateComponent(c);
    }
    m_engine.m_pendingWake.clear();
}

// Brings a component to the state its flags ask for, and can be called repeatedly: m_awoken limits
// Awake to one run, and m_onEnableCalled pairs OnEnable with OnDisable. Awake runs even for a
// disabled component if its object is active.
void Engine::ActivateComponent(Component* c) {
    if (c->m_destroyed || !c->m_gameObject->activeInHierarchy()) return;
    if (m_constructionDepth > 0) {
        m_pendingWake.push_back(c);
        return;
    }
    if (!c->m_awoken) {
        // Set first, so an Awake that calls setEnabled comes back in here without running Awake
        // again.
        c->m_awoken = true;
        CallSafely(c, "Awake", &Component::Awake);
        // An Awake that destroyed its object or itself ends the component's life here.
        if (c->m_destroyed || c->m_gameObject->m_destroyRequested || !c->m_gameObject->activeInHierarchy()) return;
    }
    if (c->m_enabled && !c->m_onEnableCalled) {
        c->m_onEnableCalled = true;
        // Listed and queued before OnEnable runs, so that a handler which disables the component
        // finds it in the lists and can have it removed.
        AddToActive(c);
        if (!c->m_started) m_pendingStart.push_back(c);
        CallSafely(c, "OnEnable", &Component::OnEnable);
    }
}

void Engine::DeactivateComponent(Component* c) {
    if (!c->m_onEnableCalled) return;
    // Cleared before OnDisable, so a nested call from the handler returns at once. A waiting Start
    // entry stays queued, and RunStarts skips it because of this flag.
    c->m_onEnableCalled = false;
    RemoveFromActive(c);
    c->StopRoutinesOnDisable();
    CallSafely(c, "OnDisable", &Component::OnDisable);
}

void Engine::OnHierarchyActivated(GameObject* go) {
    for (size_t i = 0; i < go->m_components.size(); ++i) ActivateComponent(go->m_components[i].get());
    // A copy, since handlers may reparent or free children during the loop.
    std::vector<Transform*> children = go->transform().children();
    // The handlers above may have switched go off again, so its present state is passed down
    // rather than true.
    for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy(go->m_activeInHierarchy);
}

void Engine::OnHierarchyDeactivated(GameObject* go) {
    for (size_t i = 0; i < go->m_components.size(); ++i) DeactivateComponent(go->m_components[i].get());
    std::vector<Transform*> children = go->transform().children();
    for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy(false);
}

void Engine::AddToActive(Component* c) {
    for (int hook = 0; hook < Component::kHookCount; ++hook) {
        // A bit cleared by a base hook stays cleared, so enabling the component again does not
        // list it for hooks it lacks.
        if (!(c->m_overrides & (1u << hook)) || c->m_hookIndex[hook] >= 0) continue;
        HookList& list = m_hooks[hook];
        c->m_hookIndex[hook] = static_cast<int>(list.items.size());
        list.items.push_back(c);
    }
}

void Engine::RemoveFromActive(Component* c) {
    for (int hook = 0; hook < Component::kHookCount; ++hook) RemoveFromHook(c, hook);
}

void Engine::RemoveFromHook(Component* c, int hook) {
    int& index = c->m_hookIndex[hook];
    if (index < 0) return;
    HookList& list = m_hooks[hook];
    // Leaving a hole keeps the indices of the other components valid and does not shift entries
    // under a running pass.
    list.items[static_cast<size_t>(index)] = nullptr;
    index = -1;
    list.dirty = true;  // compacted before the next pass over the list
}

// Closes the holes in place and keeps the order: A, null, B becomes A, B, and B's index drops from
// 2 to 1.
void Engine::HookList::Compact(int hook) {
    size_t out = 0;
    for (Component* c : items) {
        if (!c) continue;
        c->m_hookIndex[hook] = static_cast<int>(out);
        items[out++] = c;
    }
    items.resize(out);
    dirty = false;
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->m_destroyRequested) return;
    // The whole tree counts as destroyed from now on, so lookups skip it.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->m_destroyRequested = true;
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    // Only the top object is queued, because FreeObject gathers the children itself.
    m_destroyObjects.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->m_destroyed) return;
    if (component == &component->gameObject().transform()) {
        Log::Warning("Destroying a transform is not allowed; destroy its object instead");
        return;
    }
    // The component keeps its place in the hook lists until the end of the frame, but can no
    // longer be activated or start coroutines.
    component->m_destroyed = true;
    m_destroyComponents.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (object) FreeObject(object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root, the only level ProcessPendingScene looks at.
    object->transform().root().gameObject().m_survivesSceneLoad = true;
}

GameObject* Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    // Components wake once the prefab has built its whole tree, just before this returns, unless
    // an outer scope is still open.
    ConstructionScope scope(*this);
    return prefab(parent);
}

void Engine::Forget(Component* c) {
    RemoveFromActive(c);
    // Entries are nulled, not erased, so the index loop over m_pendingWake does not skip a
    // neighbour.
    std::replace(m_pendingStart.begin(), m_pendingStart.end(), c, static_cast<Component*>(nullptr));
    std::replace(m_pendingWake.begin(), m_pendingWake.end(), c, static_cast<Component*>(nullptr));
}

void Engine::ProcessDestroys() {
    // OnDestroy handlers may destroy more; keep going until nothing is left.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        std::vector<ObjectPtr<Component>> comps;
        comps.swap(m_destroyComponents);
        for (auto& p : comps) {
            Component* c = p.get();
            if (!c) continue;
            DeactivateComponent(c);
            c->StopAllCoroutines();
            if (c->m_awoken) CallSafely(c, "OnDestroy", &Component::OnDestroy);
            // The engine's lists hold plain pointers, so they must drop c before its object lets
            // go of it.
            Forget(c);
            auto& list = c->m_gameObject->m_components;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& u) { return u.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<ObjectPtr<GameObject>> objs;
        objs.swap(m_destroyObjects);
        for (auto& p : objs)
            if (GameObject* go = p.get()) FreeObject(go);
    }
}

void Engine::FreeObject(GameObject* go) {
    // Disable the whole tree first (OnDisable), then OnDestroy, then free children before parents.
    if (go->m_activeInHierarchy) {
        go->m_activeSelf = false;
        go->RefreshActiveInHierarchy(false);
    }
    // Gathered with parents ahead of their children, so OnDestroy runs from the top down and the
    // reversed walk below frees from the bottom up.
    std::vector<GameObject*> tree{go};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->gameObject());
    for (GameObject* g : tree) {
        g->m_destroyRequested = true;
        for (size_t i = 0; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i].get();
            c->m_destroyed = true;
            c->StopAllCoroutines();
            if (c->m_awoken && c != g->m_transform) CallSafely(c, "OnDestroy", &Component::OnDestroy);
        }
    }
    // Otherwise a parent outside this tree would keep a pointer to a freed child.
    go->transform().DetachFromParent();
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        for (auto& c : g->m_components) Forget(c.get());
        g->m_transform->m_children.clear();
        size_t idx = g->m_registryIndex;
        size_t last = m_objectList.size() - 1;
        std::unique_ptr<GameObject> owned = std::move(m_owned[idx]);
        // The last object fills the gap, so removal needs no shifting: with five objects and slot
        // 1 freed, the one in slot 4 moves to slot 1 and its index follows. The order of
        // m_objectList is therefore not kept.
        if (idx != last) {
            m_objectList[idx] = m_objectList[last];
            m_owned[idx] = std::move(m_owned[last]);
            m_objectList[idx]->m_registryIndex = idx;
        }
        m_objectList.pop_back();
        m_owned.pop_back();
        // Freed only now, when both lists and the moved object's index agree again.
        owned.reset();
    }
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : m_scenes)
        if (n == name) {
            // The name keeps its position, and with it its build index.
            b = std::move(builder);
            return;
        }
    m_scenes.emplace_back(std::move(name), std::move(builder));
}

void Engine::LoadScene(std::string_view name) {
    for (auto& [n, b] : m_scenes)
        if (n == name) {
            // Only the name is noted here, so a later call in the same frame replaces it.
            m_pendingScene = n;
            return;
        }
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= m_scenes.size()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return;
    }
    m_pendingScene = m_scenes[static_cast<size_t>(buildIndex)].first;
}

int Engine::activeSceneIndex() const {
    for (size_t i = 0; i < m_scenes.size(); ++i)
        if (m_scenes[i].first == m_activeScene) return static_cast<int>(i);
    return -1;
}

void Engine::ProcessPendingScene() {
    if (m_pendingScene.empty()) return;
    // Emptied at once, so a LoadScene from a handler or the builder stays pending for the next
    // frame.
    std::string name = std::exchange(m_pendingScene, {});
    // Roots are collected first, because FreeObject reorders m_objectList.
    std::vector<ObjectPtr<GameObject>> roots;
    for (GameObject* go : m_objectList)
        if (!go->transform().parent() && !go->m_survivesSceneLoad) roots.emplace_back(go);
    for (auto& r : roots)
        if (GameObject* go = r.get()) FreeObject(go);
    // Carries out destroys still queued, so nothing marked in the old scene lingers into the new
    // one.
    ProcessDestroys();
    EachSystem([](EngineSystem& s) { s.SceneUnloaded(); });
    m_activeScene = name;
    for (auto& [n, builder] : m_scenes)
        if (n == name) {
            ConstructionScope scope(*this);
            builder();
            break;
        }
    // The scope has closed, so unless held back by an outer one, active new components have had
    // Awake; their Start follows later in this frame.
    sceneLoaded.Raise(m_activeScene);
}

// ---------------------------------------------------------------- Time facade

float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
    const TimeState& t = Engine::Current().time();
    return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
double Time::unscaledTimeAsDouble() { return Engine::Current().time().unscaledTime; }
float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
// The lower limit keeps RunFixedSteps from dividing by zero or looping on an empty step.
void Time::setFixedDeltaTime(float seconds) { Engine::Current().time().fixedDeltaTime = std::max(1e-4f, seconds); }
float Time::fixedTime() { return static_cast<float>(Engine::Current().time().fixedTime); }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// At 0 the game clock stands still and no fixed time builds up, while Update and unscaled time go
// on. Negative values count as 0.
void Time::setTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0f, scale); }
uint64_t Time::frameCount() { return Engine::Current().time().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().realtimeSinceStartup()); }

}  // namespace eng
