/*
 * Writes one fixed line to the log for each call.
 */
#include "screens/RatingPromptRequest.h"

#include "engine/core/Log.h"

namespace Zolvar::Scene::MainScene::UI {

void RatingPromptRequest::Show() { eng::Log::Info(kLogLine); }

}  // namespace Zolvar::Scene::MainScene::UI
