#pragma once
// Runs the UI in the frame loop: right after input it fits the root canvases to the screen and sends
// the pointer events; late in the frame it places world-anchored elements. Rectangles lay themselves
// out when they change, so an unchanged tree costs nothing. A renderer, when there is one, takes the frame's draw list from it. Added to the engine by
// the first canvas.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/UIBatcher.h"

namespace eng {

class Canvas;
class GameObject;

// A graphic as the last frame drew it, for tools that check a layout; rectangles in window pixels.
struct DrawnGraphic {
    GameObject* object = nullptr;
    bool text = false;
    std::string words;     // a text's
    Rect box;              // the graphic's rectangle
    Rect ink;              // a text's glyphs, cut by the masks above it
    float alpha = 1;       // with its groups' fading
    float pixelSize = 0;   // a text's font size on the screen
};

class UISystem : public EngineSystem {
public:
    static UISystem& Of(Engine& engine);
    // The running engine's UI system, or nullptr.
    static UISystem* Current();

    int order() const override { return -900; }  // after the input system
    void BeginFrame() override;
    void LateFrame() override;

    EventSystem& eventSystem() { return m_events; }
    const KeyFocus& keyFocus() const { return m_focus; }

    // Root canvases take the screen's size (nothing to do while it holds).
    void UpdateLayout();
    // The canvases drawn as layers, bottom first.
    std::vector<Canvas*> SortedCanvases() const;
    // The top-most raycast target at a screen point.
    GameObject* Raycast(Vector2 screen) const;
    // Appends every canvas, bottom first, in window pixels.
    void BuildDrawList(DrawList2D& list);
    // Every graphic the canvases draw, bottom first (a text left out when its masks hide all of it).
    std::vector<DrawnGraphic> DrawnGraphics() const;

private:
    EventSystem m_events;
    KeyFocus m_focus;
    Subscription m_overlay;  // the renderer's pull of the draw list, once there is a renderer
    UIBatcher m_batcher;
    UIMesh m_mesh;
};

}  // namespace eng
