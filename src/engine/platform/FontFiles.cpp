/*
 * Turns font family names, or a character, into paths of bold font files. Where RINGER_FONTCONFIG
 * is set, fontconfig is asked: a pattern of wishes is filled in, matched or sorted, and the file
 * path read from the answer. Elsewhere the path is built from the family's name and kept if the
 * file opens. Results follow the order of the families asked for, and a family without a file is
 * left out.
 */
#include "engine/platform/FontFiles.h"

#if RINGER_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <memory>
#else
#include <fstream>
#endif

namespace eng {

#if RINGER_FONTCONFIG

namespace {

// The file of fontconfig's best bold, scalable match for the family, "" when none; with exactFamily, a
// match of another family (fontconfig always finds something) does not count.
std::string Match(FcConfig* config, const std::string& family, bool exactFamily) {
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions must come before the match: the first applies the configuration's rules,
    // the second fills in what the pattern still leaves open.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(config, pattern.get(), &result),
                                                                   FcPatternDestroy);
    FcChar8* found = nullptr;
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return "";
    // Only the first family name of the match is compared, ignoring case.
    if (exactFamily && (FcPatternGetString(match.get(), FC_FAMILY, 0, &found) != FcResultMatch ||
                        FcStrCmpIgnoreCase(found, reinterpret_cast<const FcChar8*>(family.c_str())) != 0))
        return "";
    // The path belongs to match, so it is copied into the result before match is destroyed.
    return reinterpret_cast<const char*>(file);
}

}  // namespace

std::vector<std::string> FindBoldFonts(const std::vector<std::string>& families) {
    // A configuration of our own, let go once the files are known: the game reads each file once.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    std::vector<std::string> files;
    // Fontconfig takes a null configuration to mean its current one, so stop here instead of
    // passing it on.
    if (!config) return files;
    for (const std::string& family : families)
        if (std::string file = Match(config.get(), family, true); !file.empty()) files.push_back(file);
    // An alias such as sans-serif is answered by a family with another name, which an exact match
    // would reject.
    if (files.empty())
        if (std::string file = Match(config.get(), "sans-serif", false); !file.empty()) files.push_back(file);
    return files;
}

std::vector<std::string> FindFontsFor(uint32_t codepoint, const std::vector<std::string>& shippedFamilies) {
    // Kept for the run: characters no face has are rare, and a configuration takes long to load.
    static std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    std::vector<std::string> files;
    if (!config) return files;
    std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> wanted(FcCharSetCreate(), FcCharSetDestroy);
    FcCharSetAddChar(wanted.get(), codepoint);
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcFalse keeps the faces that add no new characters to those before them; the list runs from
    // the closest match down.
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> sorted(
        FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result), FcFontSetDestroy);
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        // The sort only ranks, so a face near the top may still lack the character; the first that
        // has it wins.
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, codepoint) &&
            FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            files.emplace_back(reinterpret_cast<const char*>(file));
            break;
        }
    }
    // These follow even when no face had the character, and a file already found can appear twice.
    for (const std::string& family : shippedFamilies)
        if (std::string file = Match(config.get(), family, true); !file.empty()) files.push_back(file);
    return files;
}

#else

// The character plays no part here: each one gets the same list.
std::vector<std::string> FindFontsFor(uint32_t, const std::vector<std::string>& shippedFamilies) {
    return FindBoldFonts(shippedFamilies);
}

std::vector<std::string> FindBoldFonts(const std::vector<std::string>& families) {
    std::vector<std::string> files;
    for (const std::string& family : families) {
        // "Some Sans" becomes SomeSans-Bold.ttf in RINGER_FONT_DIR.
        std::string name;
        for (char c : family)
            if (c != ' ') name += c;
        const std::string file = std::string(RINGER_FONT_DIR) + "/" + name + "-Bold.ttf";
        if (std::ifstream(file)) files.push_back(file);
    }
    return files;
}

#endif

}  // namespace eng
