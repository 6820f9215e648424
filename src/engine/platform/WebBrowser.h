#pragma once
// Opens web addresses in the desktop's browser. Only a run that has a desktop may start one (the
// windowed game allows it); elsewhere the answer is that there is no browser. Tests put an opener of
// their own in its place, so that no browser is ever launched from a test.
#include <functional>
#include <string>

namespace eng {

struct BrowserAnswer {
    bool opened = false;
    std::string detail;  // what happened, for the log
};

class WebBrowser {
public:
    using Opener = std::function<BrowserAnswer(const std::string& url)>;

    // Hands url to the opener in place; the desktop's opener gets it as one argument, never through a shell.
    static BrowserAnswer Open(const std::string& url);
    // Lets the desktop's opener start the browser (off until allowed).
    static void AllowDesktop(bool allow);
    // Replaces the desktop's opener; an empty one puts it back.
    static void SetOpener(Opener opener);
};

}  // namespace eng
