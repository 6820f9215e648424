#pragma once
// The device's language and the table of specific locales (a language in a country) with their
// English display names, in a stable order: languages by English name, each one's main country first.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct CultureInfo {
    std::string name;         // "fr-FR"
    std::string englishName;  // "French (France)"
};

class Locale {
public:
    // The English name of the device's preferred language ("French"), from SDL's preferred locales
    // (on a desktop, the LANGUAGE, LC_ALL, LC_MESSAGES and LANG variables); "Unknown" for a language
    // outside the table, "English" when the device states none.
    static std::string SystemLanguageEnglishName();
    // Takes the place of the device's answer; an empty name gives the device back.
    static void OverrideSystemLanguage(std::string englishName);

    static const std::vector<CultureInfo>& SpecificCultures();
    // The English name of a language code ("fr" -> "French"); "Unknown" when outside the table.
    static std::string LanguageEnglishName(std::string_view code);
};

}  // namespace eng
