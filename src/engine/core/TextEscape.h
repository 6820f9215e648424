#pragma once
// Outside text (a flag, a path, a value, a script line) as a message shows it: control characters and
// bytes that are not UTF-8 are written as \xNN, so that a message stays the one line it looks like and
// no text read from outside can fake a second one or send control codes to the terminal. Letters of
// any language pass as they are.
#include <string>
#include <string_view>

namespace eng {

std::string EscapeControls(std::string_view text);

}  // namespace eng
