/*
 * Steps an engine frame by frame and checks when hooks, destruction, scene loads and added systems
 * take effect. Many of the tests build objects, run a frame or more, and compare the journal
 * filled by Recorder with an exact list, so both the order and the absence of calls are checked.
 * The engine is declared before any object is created, because objects are made through static
 * calls that are not handed an engine.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"

using eng::Engine;
using eng::GameObject;
using test::Journal;
using test::Recorder;

namespace {

// Keeps the order of j and drops entries that contain needle anywhere, not just at the start. With
// "a." the entry "a.Update" goes, while "late.Update" stays because no "a" stands right before its
// dot.
Journal Without(const Journal& j, const std::string& needle) {
    Journal out;
    for (auto& s : j)
        if (s.find(needle) == std::string::npos) out.push_back(s);
    return out;
}

TEST(Lifecycle, HooksRunInOrderThroughCreationActivationAndDestruction) {
    Journal j;  // outlives the engine, whose tear-down still reports
    Engine engine;
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(j, "a");
    // Awake and OnEnable have already run when AddComponent returns; Start waits for the first
    // frame.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));

    engine.RunFrame();
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));

    j.clear();
    go->SetActive(false);
    engine.RunFrame();
    go->SetActive(true);
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnEnable"}));  // no Start again, no Update while inactive

    j.clear();
    eng::Destroy(go);
    EXPECT_TRUE(j.empty()) << "destruction waits for the end of the frame";
    engine.RunFrame();
    // The object marked for destruction still gets its Update and LateUpdate, because removal
    // comes at the end of the frame. OnDisable runs before OnDestroy.
    EXPECT_EQ(j, (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(Lifecycle, ComponentOnInactiveObjectWakesWhenActivated) {
    Journal j;  // outlives the engine, whose tear-down still reports
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child's own active flag stays true, but under an inactive parent it is inactive in the
    // hierarchy, so even Awake is held back until the parent is activated.
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Recorder>(j, "c");
    engine.RunFrame();
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    engine.RunFrame();
    EXPECT_EQ(j.back(), "c.LateUpdate");
}

TEST(Lifecycle, DisabledComponentAwakesButIsNotEnabled) {
    Journal j;  // outlives the engine, whose tear-down still reports
    Engine engine;
    GameObject* go = GameObject::Create("a");
    {
        // The scope holds the hooks back until it closes. Without it AddComponent would run Awake
        // and OnEnable at once, before setEnabled(false) could have any effect.
        Engine::ConstructionScope scope(engine);
        go->AddComponent<Recorder>(j, "a")->setEnabled(false);
    }
    engine.RunFrame();
    EXPECT_EQ(j, (Journal{"a.Awake"}));
    go->GetComponent<Recorder>()->setEnabled(true);
    engine.RunFrame();
    // Start was skipped while the component was disabled, so it runs in the first frame after
    // enabling, ahead of the first Update.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ConstructionScopeWakesAWholeTreeAfterItIsBuilt) {
    Journal j;  // outlives the engine, whose tear-down still reports
    Engine engine;
    struct Finder : eng::Component {
        Journal* j = nullptr;
        // Finder is added before Recorder, so it can see its sibling only if Awake waits until the
        // whole builder lambda has run.
        void Awake() override { j->push_back(GetComponent<Recorder>() ? "found sibling" : "no sibling"); }
    };
    GameObject* go = eng::Instantiate([&](eng::Transform* parent) {
        GameObject* g = GameObject::Create("tree", parent);
        g->AddComponent<Finder>()->j = &j;
        g->AddComponent<Recorder>(j, "r");
        return g;
    });
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(j, (Journal{"found sibling", "r.Awake", "r.OnEnable"}));
}

TEST(Lifecycle, DestroyDuringUpdateFinishesTheFrameThenRunsDestroyHooks) {
    Journal j;  // outlives the engine, whose tear-down still reports
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* child = GameObject::Create("child", &b->transform());
    a->AddComponent<Recorder>(j, "a");
    b->AddComponent<Recorder>(j, "b");
    child->AddComponent<Recorder>(j, "child");
    engine.RunFrame();
    // The callback runs again in the last frame, when b is already gone. A weak pointer is empty
    // by then, where a raw one would dangle.
    eng::ObjectPtr<GameObject> weakB = b;
    a->GetComponent<Recorder>()->onUpdate = [&](Recorder&) { eng::Destroy(weakB.get()); };
    j.clear();
    engine.RunFrame();
    // a updates first and marks b for destruction, yet b and its child still finish the frame.
    // Both get OnDisable before either gets OnDestroy, parent ahead of child each time.
    EXPECT_EQ(Without(j, "a."), (Journal{"b.Update", "child.Update", "b.LateUpdate", "child.LateUpdate",
                                          "b.OnDisable", "child.OnDisable", "b.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    // Only a is left, since the child went together with b.
    EXPECT_EQ(engine.objectCount(), 1u);
    j.clear();
    engine.RunFrame();
    EXPECT_EQ(j, (Journal{"a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    Journal j;  // outlives the engine, whose tear-down still reports
    Engine engine;
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(j, "a")->onUpdate = [&](Recorder& r) {
        // Without this check another Recorder would be added in each frame. The count is 1 in the
        // first frame and 2 from then on.
        if (r.gameObject().GetComponents<Recorder>().size() == 1)
            r.gameObject().AddComponent<Recorder>(j, "late");
    };
    engine.RunFrame();
    // The new component wakes at once, in the middle of the update pass, but Start, Update and
    // LateUpdate all wait for the next frame.
    EXPECT_EQ(Without(j, "a."), (Journal{"late.Awake", "late.OnEnable"}));
    j.clear();
    engine.RunFrame();
    EXPECT_EQ(Without(j, "a."), (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, ExceptionInUpdateIsLoggedAndTheLoopGoesOn) {
    Journal j;  // outlives the engine, whose tear-down still reports
    Engine engine;
    std::vector<std::string> errors;
    eng::Log::SetEcho(false);
    // The lambda captures errors by reference, so the sink is removed again before that vector
    // goes out of scope.
    int sink = eng::Log::AddSink([&](eng::LogLevel l, std::string_view s) {
        if (l == eng::LogLevel::Error) errors.emplace_back(s);
    });
    GameObject::Create("bad")->AddComponent<Recorder>(j, "bad")->onUpdate = [](Recorder&) {
        throw std::runtime_error("boom");
    };
    GameObject::Create("good")->AddComponent<Recorder>(j, "good");
    engine.RunFrame();
    eng::Log::RemoveSink(sink);
    eng::Log::SetEcho(true);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    // "good" was created after "bad", so its LateUpdate as the last entry shows that the throw cut
    // short neither the frame nor the other component.
    EXPECT_EQ(j.back(), "good.LateUpdate");
}

TEST(Lifecycle, PauseFocusAndQuitReachActiveComponents) {
    Engine engine;
    struct App : eng::Component {
        std::vector<std::string> got;
        void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { got.push_back("quit"); }
    };
    App* app = GameObject::Create("app")->AddComponent<App>();
    engine.SetPaused(true);
    engine.SetFocused(false);
    engine.SetPaused(false);
    engine.Quit();
    // A second Quit must not repeat the hook: the expected list holds "quit" once.
    engine.Quit();
    EXPECT_EQ(app->got, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
    EXPECT_TRUE(engine.quitRequested());
}

TEST(Scenes, LoadingCompletesNextFrameAndKeepsSurvivors) {
    Engine engine;
    int builtMain = 0;
    engine.RegisterScene("InitScene", [] {
        // "app" is marked to survive the next scene load, while "init-only" belongs to the scene
        // and goes with it.
        eng::DontDestroyOnLoad(GameObject::Create("app"));
        GameObject::Create("init-only");
    });
    engine.RegisterScene("MainScene", [&] {
        ++builtMain;
        GameObject::Create("menu")->setTag("Menu");
    });
    // Indices follow the order of registration: InitScene is 0 and MainScene is 1.
    engine.LoadScene(0);
    engine.RunFrame();
    EXPECT_EQ(engine.activeSceneName(), "InitScene");
    ASSERT_NE(GameObject::Find("init-only"), nullptr);

    engine.LoadScene("MainScene");
    EXPECT_NE(GameObject::Find("init-only"), nullptr) << "nothing changes until the next frame";
    engine.RunFrame();
    EXPECT_EQ(builtMain, 1);
    EXPECT_EQ(engine.activeSceneName(), "MainScene");
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(GameObject::Find("init-only"), nullptr);
    EXPECT_NE(GameObject::Find("app"), nullptr);
    EXPECT_NE(GameObject::FindWithTag("Menu"), nullptr);
}

TEST(Objects, WeakPointersNoticeDestruction) {
    Engine engine;
    GameObject* go = GameObject::Create("a");
    eng::ObjectPtr<GameObject> weak = go;
    eng::ObjectPtr<eng::Transform> weakT = &go->transform();
    EXPECT_TRUE(weak);
    eng::Destroy(go);
    EXPECT_TRUE(weak) << "still there until the end of the frame";
    EXPECT_TRUE(go->destroyed());
    engine.RunFrame();
    // The transform goes together with its object, so the weak pointer to it empties in the same
    // frame.
    EXPECT_FALSE(weak);
    EXPECT_FALSE(weakT);
}

// Part, Wheel and Spoke form one chain of inheritance and Horn stands apart, which gives lookups
// by exact class, by base and without a match.
struct Part : eng::Component {
    ENG_COMPONENT(Part)
};
struct Wheel : Part {
    ENG_COMPONENT(Wheel)
};
struct Spoke : Wheel {
    ENG_COMPONENT(Spoke)
};
struct Horn : eng::Component {
    ENG_COMPONENT(Horn)
};
// Not a Component itself. Inside a LoudHorn this base can sit at another address than the
// component, so a lookup by Loud has to adjust the pointer, not just reinterpret it.
struct Loud {
    virtual ~Loud() = default;
};
struct LoudHorn : Horn, Loud {
    ENG_COMPONENT(LoudHorn)
};

TEST(Objects, ComponentsAreFoundByTheirClassOrAnyBaseHoweverOftenAsked) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    auto* wheel = a->AddComponent<Wheel>();
    auto* horn = a->AddComponent<LoudHorn>();
    GameObject* b = GameObject::Create("b");
    auto* spoke = b->AddComponent<Spoke>();
    auto* part = b->AddComponent<Part>();
    for (int round = 0; round < 2; ++round) {  // the second round answers from what the first learned
        EXPECT_EQ(a->GetComponent<Part>(), wheel);
        EXPECT_EQ(a->GetComponent<Wheel>(), wheel);
        // Matching goes towards base classes only: a Wheel is a Part but not a Spoke.
        EXPECT_EQ(a->GetComponent<Spoke>(), nullptr);
        EXPECT_EQ(a->GetComponent<Horn>(), horn);
        EXPECT_EQ(a->GetComponent<Loud>(), static_cast<Loud*>(horn)) << "a cast across to a second base";
        EXPECT_EQ(b->GetComponent<Wheel>(), spoke);
        EXPECT_EQ(b->GetComponent<Horn>(), nullptr);
        // All matches are returned in the order they were added, derived classes included.
        EXPECT_EQ(b->GetComponents<Part>(), (std::vector<Part*>{spoke, part}));
        EXPECT_EQ(b->GetComponents<Spoke>(), (std::vector<Spoke*>{spoke}));
    }
}

TEST(Objects, FindSkipsInactiveAndTagsAreListed) {
    Engine engine;
    GameObject* a = GameObject::Create("bag");
    a->setTag("Cornbag");
    GameObject* b = GameObject::Create("bag");
    b->setTag("Cornbag");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Cornbag").size(), 2u);
    // Both objects share a name and a tag, so deactivating the first leaves b as the only possible
    // answer.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("bag"), b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Cornbag").size(), 1u);
}

}  // namespace

namespace {

TEST(Systems, ASystemAddedByAnotherSystemJoinsTheNextPass) {
    Engine engine;
    struct Counter : eng::EngineSystem {
        int frames = 0;
        void BeginFrame() override { ++frames; }
    };
    struct Maker : eng::EngineSystem {
        void BeginFrame() override {
            // Runs while the pass over the systems is under way. The new Counter misses that pass,
            // so its count is 0 after one frame and 1 after two. The lookup also keeps the second
            // frame from adding another.
            if (!Engine::Current().GetSystem<Counter>()) Engine::Current().AddSystem<Counter>();
        }
    };
    engine.AddSystem<Maker>();
    engine.RunFrame();
    ASSERT_NE(engine.GetSystem<Counter>(), nullptr) << "found while waiting to join";
    EXPECT_EQ(engine.GetSystem<Counter>()->frames, 0);
    engine.RunFrame();
    EXPECT_EQ(engine.GetSystem<Counter>()->frames, 1);
}

struct Lookup : eng::EngineSystem {
    int tag = 0;
};

TEST(Systems, EachEngineFindsItsOwnSystemsAndOnesAddedAfterAMiss) {
    // Two engines live one after the other. The miss before AddSystem and the differing tags would
    // expose a remembered answer, be it "none" or the first engine's system.
    for (int tag = 1; tag <= 2; ++tag) {
        Engine engine;
        EXPECT_EQ(engine.GetSystem<Lookup>(), nullptr) << "engine " << tag << " has none yet";
        engine.AddSystem<Lookup>().tag = tag;
        ASSERT_NE(engine.GetSystem<Lookup>(), nullptr);
        EXPECT_EQ(engine.GetSystem<Lookup>()->tag, tag) << "not the last engine's";
    }
}

}  // namespace
