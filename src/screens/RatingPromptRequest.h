#pragma once
// Asks the rating prompt to show itself. The prompt's own screens come with the settings; until then
// the request goes to the log, where it can be seen and counted.
namespace Zolvar::Scene::MainScene::UI {

class RatingPromptRequest {
public:
    static constexpr const char* kLogLine = "Rating prompt asked to show";
    static void Show();
};

}  // namespace Zolvar::Scene::MainScene::UI
