/*
 * Appends a "label.Hook" entry to a shared journal for each hook it overrides, so a test can
 * compare the exact order of calls across components.
 */
#pragma once
// A component that writes every life hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace test {

using Journal = std::vector<std::string>;

class Recorder : public eng::Component {
public:
    ENG_COMPONENT(Recorder)
    Recorder(Journal& j, std::string label) : journal(j), label(std::move(label)) {}

    // Held by reference, so the journal must outlive the component, whose OnDestroy still writes
    // to it.
    Journal& journal;
    std::string label;
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* hook) { journal.push_back(label + "." + hook); }
};

}  // namespace test
