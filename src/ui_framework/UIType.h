#pragma once
// Panels, popups and top canvases are identified by their concrete class: a scene holds at most one of
// each, and the UI manager's maps are keyed by it.
#include <stdexcept>
#include <string>
#include <typeindex>

namespace Zolvar::UI {

using UIType = std::type_index;

// The class's own name without its namespaces ("MainPanel"), as the framework's messages show it.
std::string ClassName(UIType type);

// A programming error of the UI framework: asking for a screen the scene does not register.
class UIError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Zolvar::UI
