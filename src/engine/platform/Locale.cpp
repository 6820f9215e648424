/*
 * Names the device's language in English by way of one table of language and country pairs.
 * SystemLanguageEnglishName takes the override first, then the first locale SDL prefers, whose
 * code LanguageEnglishName looks up. The answer is not cached, so a new override counts from the
 * next call.
 */
#include "engine/platform/Locale.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace eng {

namespace {
std::string& Override() {
    static std::string language;
    return language;
}

// The lambda takes unsigned char because tolower is undefined for negative values other than EOF,
// which a plain char can hold.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

// Built on the first call and shared by reference from then on. LanguageEnglishName relies on the
// form of the rows: a code with a hyphen after the language, and an English name with " (" before
// the country.
const std::vector<CultureInfo>& Locale::SpecificCultures() {
    static const std::vector<CultureInfo> cultures = {
        {"ar-SA", "Arabic (Saudi Arabia)"},
        {"ar-AE", "Arabic (United Arab Emirates)"},
        {"ar-EG", "Arabic (Egypt)"},
        {"ar-MA", "Arabic (Morocco)"},
        {"bg-BG", "Bulgarian (Bulgaria)"},
        {"ca-ES", "Catalan (Spain)"},
        {"zh-CN", "Chinese (China)"},
        {"zh-TW", "Chinese (Taiwan)"},
        {"zh-HK", "Chinese (Hong Kong SAR)"},
        {"hr-HR", "Croatian (Croatia)"},
        {"cs-CZ", "Czech (Czechia)"},
        {"da-DK", "Danish (Denmark)"},
        {"nl-NL", "Dutch (Netherlands)"},
        {"nl-BE", "Dutch (Belgium)"},
        {"en-US", "English (United States)"},
        {"en-GB", "English (United Kingdom)"},
        {"en-AU", "English (Australia)"},
        {"en-CA", "English (Canada)"},
        {"en-IE", "English (Ireland)"},
        {"en-IN", "English (India)"},
        {"en-NZ", "English (New Zealand)"},
        {"en-ZA", "English (South Africa)"},
        {"et-EE", "Estonian (Estonia)"},
        {"fi-FI", "Finnish (Finland)"},
        {"fr-FR", "French (France)"},
        {"fr-BE", "French (Belgium)"},
        {"fr-CA", "French (Canada)"},
        {"fr-CH", "French (Switzerland)"},
        {"de-DE", "German (Germany)"},
        {"de-AT", "German (Austria)"},
        {"de-CH", "German (Switzerland)"},
        {"el-GR", "Greek (Greece)"},
        {"he-IL", "Hebrew (Israel)"},
        {"hi-IN", "Hindi (India)"},
        {"hu-HU", "Hungarian (Hungary)"},
        {"is-IS", "Icelandic (Iceland)"},
        {"id-ID", "Indonesian (Indonesia)"},
        {"it-IT", "Italian (Italy)"},
        {"it-CH", "Italian (Switzerland)"},
        {"ja-JP", "Japanese (Japan)"},
        {"ko-KR", "Korean (Korea)"},
        {"lv-LV", "Latvian (Latvia)"},
        {"lt-LT", "Lithuanian (Lithuania)"},
        {"ms-MY", "Malay (Malaysia)"},
        {"nb-NO", "Norwegian Bokmål (Norway)"},
        {"pl-PL", "Polish (Poland)"},
        {"pt-BR", "Portuguese (Brazil)"},
        {"pt-PT", "Portuguese (Portugal)"},
        {"ro-RO", "Romanian (Romania)"},
        {"ru-RU", "Russian (Russia)"},
        {"sr-RS", "Serbian (Serbia)"},
        {"sk-SK", "Slovak (Slovakia)"},
        {"sl-SI", "Slovenian (Slovenia)"},
        {"es-ES", "Spanish (Spain)"},
        {"es-MX", "Spanish (Mexico)"},
        {"es-AR", "Spanish (Argentina)"},
        {"es-CO", "Spanish (Colombia)"},
        {"es-US", "Spanish (United States)"},
        {"sv-SE", "Swedish (Sweden)"},
        {"th-TH", "Thai (Thailand)"},
        {"tr-TR", "Turkish (Turkey)"},
        {"uk-UA", "Ukrainian (Ukraine)"},
        {"vi-VN", "Vietnamese (Vietnam)"},
    };
    return cultures;
}

// "FR" becomes "fr-", which first meets "fr-FR", and "French (France)" is cut at " (" to "French".
// The hyphen keeps a partial code such as "f" from matching. A full name such as "fr-FR" becomes
// "fr-fr-" and gives "Unknown", as does an empty code.
std::string Locale::LanguageEnglishName(std::string_view code) {
    std::string prefix = Lower(code) + "-";
    for (const CultureInfo& c : SpecificCultures())
        if (Lower(c.name).starts_with(prefix)) return c.englishName.substr(0, c.englishName.find(" ("));
    return "Unknown";
}

std::string Locale::SystemLanguageEnglishName() {
    if (!Override().empty()) return Override();
    std::string code;
    // SDL ends the list with an entry whose language is null, so the test below also covers an
    // empty list. The code is copied before the list is freed.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    // "C" and "POSIX" name the neutral locale rather than a language, so they count as no answer.
    if (code.empty() || code == "C" || code == "POSIX") return "English";
    return LanguageEnglishName(code);
}

// The name is not checked against the table; it comes back exactly as given.
void Locale::OverrideSystemLanguage(std::string englishName) { Override() = std::move(englishName); }

}  // namespace eng
