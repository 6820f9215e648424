#pragma once
// Screen-edge UI that adapts to the device: a rectangle kept inside the safe area, texts sized by the
// screen's shape.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Text;
}

namespace Zolvar {

// Fits its rectangle's anchors to the screen's safe area when it is created.
class SafeArea : public eng::Component {
public:
    ENG_COMPONENT(SafeArea)

protected:
    void Awake() override;
};

// Narrow screens (width / height below 1.5) get the small font size, wide ones the big one.
class TextResizer : public eng::Component {
public:
    ENG_COMPONENT(TextResizer)
    std::vector<eng::Text*> texts;
    int bigSize = 60, smallSize = 40;

    void Resize();

protected:
    void Start() override { Resize(); }
};

}  // namespace Zolvar
