#pragma once
// The waiting overlay: a message and a turning spinner over everything, while the game waits for an
// outside service.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
class Transform;
class RectTransform;
}  // namespace eng

namespace Zolvar::UI {

class ProcessingPopup : public eng::Component {
public:
    ENG_COMPONENT(ProcessingPopup)

    // Scene values.
    eng::ObjectPtr<eng::Text> m_message;
    eng::ObjectPtr<eng::RectTransform> m_processIndicator;  // the spinner
    float m_spinDegreesPerSecond = 270.0f;

    void SetMessage(const std::string& message);

    // Builds the overlay under parent, hidden.
    static ProcessingPopup* Create(eng::Transform& parent);

protected:
    void Update() override;
};

}  // namespace Zolvar::UI
