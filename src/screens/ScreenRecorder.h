#pragma once
// Keeps every screen the bot reaches, to look over a layout by eye and by test: once the UI has stood
// still a moment showing a set of texts not kept before, a PNG of the frame (DIR/NNN_Panel_Popup.png)
// and a line of DIR/texts.jsonl naming it, with every graphic drawn, bottom first: each text with its
// words, rectangle, glyphs and size in window pixels, each other graphic with its rectangle and
// opacity (what may hide the texts under it).
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Zolvar {

class ScreenRecorder : public eng::Component {
public:
    ENG_COMPONENT(ScreenRecorder)

    std::string folder;

protected:
    void Update() override;

private:
    void Keep(const std::string& screen);

    std::vector<std::string> m_last;  // what the texts on screen were last frame, and where
    float m_stillFor = 0;             // seconds the texts have stood still
    std::set<std::string> m_kept;     // each screen's set of texts already kept
    int m_count = 0;
};

// Adds the recorder to the engine for the game's scenes to come; it survives scene loads.
void InstallScreenRecorder(const std::string& folder);

}  // namespace Zolvar
