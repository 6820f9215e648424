#pragma once
// Where the font files are: asked of fontconfig where the system has it, so that text is drawn with the
// machine's own copies wherever its distribution keeps them; in a build without it (the browser), the
// fonts shipped with the program in RINGER_FONT_DIR.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The files of the bold faces of these families, in the order asked; a family the machine lacks is left
// out. When none is there, the machine's own bold sans-serif stands in (fontconfig's choice), so that
// text is drawn wherever the game runs. Shipped fonts are named as their family without spaces, then
// "-Bold.ttf" ("DejaVu Sans": DejaVuSans-Bold.ttf).
std::vector<std::string> FindBoldFonts(const std::vector<std::string>& families);

// Files to try, in turn, for a face that draws the code point: the machine's best bold match among the
// fonts that have it, then the shipped families' bold faces (in a build without fontconfig, only those,
// whatever they hold).
std::vector<std::string> FindFontsFor(uint32_t codepoint, const std::vector<std::string>& shippedFamilies);

}  // namespace eng
