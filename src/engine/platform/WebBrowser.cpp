#include "engine/platform/WebBrowser.h"

#include <SDL.h>

namespace eng {

namespace {
struct BrowserState {
    bool allowDesktop = false;
    WebBrowser::Opener opener;
};

BrowserState& State() {
    static BrowserState s;
    return s;
}

// SDL starts the desktop's handler (xdg-open and the like) with the address as its argument.
BrowserAnswer DesktopOpen(const std::string& url) {
    if (!State().allowDesktop) return {false, "no browser in this run"};
    if (SDL_OpenURL(url.c_str()) == 0) return {true, "handed to the desktop's browser"};
    return {false, std::string("the desktop could not open it: ") + SDL_GetError()};
}
}  // namespace

BrowserAnswer WebBrowser::Open(const std::string& url) {
    return State().opener ? State().opener(url) : DesktopOpen(url);
}

void WebBrowser::AllowDesktop(bool allow) { State().allowDesktop = allow; }

void WebBrowser::SetOpener(Opener opener) { State().opener = std::move(opener); }

}  // namespace eng
