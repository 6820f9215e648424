/*
 * Photographs the game's screens as they settle. Update compares the visible texts with those of
 * the frame before, and once they have stood still long enough it builds a key from the panel, the
 * popup and the texts' places. A key not seen before goes to Keep, which writes the picture and
 * one JSON line about it. Both share m_count, which numbers the pictures and, on reaching
 * kMostKept, ends the recording.
 */
#include "screens/ScreenRecorder.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/MainSceneUIManager.h"

namespace Zolvar {

namespace {
constexpr float kStillSeconds = 0.3f;  // texts that stood this long are what a player reads
constexpr int kMostKept = 500;         // a long run's screens repeat; its folder stays small

nlohmann::json Box(eng::Rect r) {
    // Rounds to a tenth of a pixel, so 12.32 and 12.34 come out equal and tiny jitter does not
    // count as movement.
    auto round = [](float v) { return std::round(v * 10) / 10; };
    return {round(r.x), round(r.y), round(r.width), round(r.height)};
}

// The object's place in its scene, for a reader to tell two texts apart.
std::string PathOf(const eng::GameObject& go) {
    // Collected from the object up to its root, then joined in reverse, giving root/child/object.
    std::vector<const std::string*> names{&go.name()};
    for (const eng::Transform* t = go.transform().parent(); t; t = t->parent()) names.push_back(&t->gameObject().name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path.append(path.empty() ? "" : "/").append(**it);
    return path;
}
}  // namespace

void InstallScreenRecorder(const std::string& folder) {
    eng::GameObject* go = eng::GameObject::Create("ScreenRecorder");
    eng::DontDestroyOnLoad(go);
    go->AddComponent<ScreenRecorder>()->folder = folder;
}

void ScreenRecorder::Update() {
    auto* scene = dynamic_cast<Scene::MainSceneManager*>(ApplicationManager::currentSceneManager());
    Scene::MainSceneUIManager* ui = scene ? scene->UI() : nullptr;
    eng::UISystem* system = eng::UISystem::Current();
    if (!ui || !system || m_count >= kMostKept) return;
    std::vector<std::string> now;
    std::string texts;  // the set of texts shown, whatever they read
    for (const eng::DrawnGraphic& g : system->DrawnGraphics()) {
        if (!g.text || g.alpha < 0.05f) continue;
        // Words, place and opacity in tenths: a text that moves, fades or changes its words
        // restarts the wait.
        now.push_back(g.words + Box(g.ink).dump() + std::to_string(std::lround(g.alpha * 10)));
        // Only the path goes into the key, so a score with another value is not a new screen.
        texts += PathOf(*g.object) + "\n";
    }
    // Unscaled time, so the wait also passes while the game is slowed or paused.
    m_stillFor = now == m_last ? m_stillFor + eng::Time::unscaledDeltaTime() : 0;
    m_last = std::move(now);
    if (m_stillFor < kStillSeconds) return;
    std::string screen = ui->currentPanel() ? UI::ClassName(ui->currentPanel()->GetType()) : "None";
    if (ui->activePopup()) screen.append("_").append(UI::ClassName(ui->activePopup()->GetType()));
    // A still screen gets here every frame; insert reports true just the first time, so it is kept
    // once.
    if (m_kept.insert(screen + "\n" + texts).second) Keep(screen);
}

void ScreenRecorder::Keep(const std::string& screen) {
    eng::Renderer* renderer = eng::Renderer::Current();
    if (!renderer) return;
    char number[16];
    // Numbers start at 000, and the increment happens before the file is written.
    std::snprintf(number, sizeof number, "%03d", m_count++);
    const std::string picture = std::string(number) + "_" + screen + ".png";
    std::error_code error;
    // The error code overload does not throw; a folder that could not be made shows up as a failed
    // screenshot below.
    std::filesystem::create_directories(folder, error);
    if (!renderer->SaveScreenshot((std::filesystem::path(folder) / picture).string())) {
        eng::Log::Error("The screen could not be written to " + folder + "/" + picture);
        // Makes Update return early from now on, so a folder that cannot be written gives one
        // error and not one per screen.
        m_count = kMostKept;
        return;
    }
    nlohmann::json graphics = nlohmann::json::array();
    for (const eng::DrawnGraphic& g : eng::UISystem::Current()->DrawnGraphics()) {
        if (g.alpha < 0.05f) continue;
        nlohmann::json item = {{"path", PathOf(*g.object)}, {"box", Box(g.box)}, {"alpha", std::round(g.alpha * 100) / 100}};
        if (g.text) {
            item["text"] = g.words;
            item["ink"] = Box(g.ink);
            item["px"] = std::round(g.pixelSize * 10) / 10;
        }
        graphics.push_back(std::move(item));
    }
    const nlohmann::json line = {{"screen", screen},
                                 {"picture", picture},
                                 {"width", eng::Screen::width()},
                                 {"height", eng::Screen::height()},
                                 {"graphics", std::move(graphics)}};
    // m_count is already 1 for the first picture, so that one empties an earlier run's file and
    // later ones append. The replace handler swaps invalid UTF-8 for a substitute character where
    // dump would otherwise throw.
    std::ofstream(std::filesystem::path(folder) / "texts.jsonl", m_count > 1 ? std::ios::app : std::ios::trunc)
        << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace Zolvar
