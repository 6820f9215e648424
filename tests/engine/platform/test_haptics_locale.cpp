#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Network.h"
#include "engine/platform/TextResources.h"
#include "engine/platform/WebBrowser.h"

using eng::HapticType;
using eng::Haptics;
using eng::Locale;

namespace {

// Each line is copied, because a string_view need not outlive the call that passes it. The sink
// refers to the local list and is therefore removed before the return.
std::vector<std::string> LinesWhile(const std::function<void()>& run) {
    std::vector<std::string> lines;
    int sink = eng::Log::AddSink([&](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
    run();
    eng::Log::RemoveSink(sink);
    return lines;
}

TEST(Haptics, WithoutADevicePresetsAreLoggedAndNothingWhenSwitchedOff) {
    ASSERT_TRUE(Haptics::enabled()) << "on by default";
    auto lines = LinesWhile([] {
        Haptics::Play(HapticType::HeavyImpact);
        Haptics::SetEnabled(false);
        Haptics::Play(HapticType::Success);
        Haptics::SetEnabled(true);
        Haptics::Play(HapticType::Selection);
    });
    // Three presets are played but two lines are expected: Success falls while haptics are off and
    // leaves no line, nor is it played later.
    EXPECT_EQ(lines, (std::vector<std::string>{"Haptic HeavyImpact", "Haptic Selection"}));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u) << "no device search unless allowed";
}

TEST(Locale, SystemLanguageComesFromTheEnvironmentOrTheOverride) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a browser's language is the browser's own, not the environment's";
#endif
    const char* was = std::getenv("LANG");
    // The value is copied at once, since the pointer from getenv may no longer hold after setenv.
    std::string lang = was ? was : "";
    // These variables can take precedence over LANG, so they are cleared to let LANG alone decide.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "SDL_PREFERRED_LOCALES"}) unsetenv(var);
    struct Case {
        const char* lang;
        const char* english;
    };
    // The plain C locale counts as English, but a language code nobody knows gives Unknown rather
    // than falling back to English.
    for (Case c : {Case{"fr_FR.UTF-8", "French"}, Case{"pt_BR", "Portuguese"}, Case{"C", "English"},
                   Case{"xx_YY", "Unknown"}}) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Locale::SystemLanguageEnglishName(), c.english) << c.lang;
    }
    // LANG is still xx_YY from the last case, so German can only come from the override, and
    // Unknown returns once it is cleared.
    Locale::OverrideSystemLanguage("German");
    EXPECT_EQ(Locale::SystemLanguageEnglishName(), "German");
    Locale::OverrideSystemLanguage("");
    EXPECT_EQ(Locale::SystemLanguageEnglishName(), "Unknown");
    setenv("LANG", lang.c_str(), 1);
}

TEST(Locale, SpecificCulturesPutEachLanguagesMainCountryFirst) {
    const auto& cultures = Locale::SpecificCultures();
    EXPECT_GE(cultures.size(), 40u);
    std::set<std::string> names;
    // insert reports false in second when the name is already in the set, which catches a culture
    // listed twice.
    for (auto& c : cultures) EXPECT_TRUE(names.insert(c.name).second) << c.name << " twice";
    // Returns the first culture whose English name contains the language, so the result depends on
    // the order of the list.
    auto first = [&](const std::string& language) {
        for (auto& c : cultures)
            if (c.englishName.find(language) != std::string::npos) return c.name;
        return std::string();
    };
    EXPECT_EQ(first("French"), "fr-FR");
    EXPECT_EQ(first("English"), "en-US");
    EXPECT_EQ(first("German"), "de-DE");
    EXPECT_EQ(first("Spanish"), "es-ES");
    EXPECT_EQ(Locale::LanguageEnglishName("FR"), "French");
}

TEST(Network, ReachableUntilSwitchedOff) {
    EXPECT_TRUE(eng::Network::reachable());
    eng::Network::SetReachable(false);
    EXPECT_FALSE(eng::Network::reachable());
    eng::Network::SetReachable(true);
}

TEST(WebBrowser, NoneUntilTheDesktopIsAllowedAndATestsOpenerTakesItsPlace) {
    const eng::BrowserAnswer none = eng::WebBrowser::Open("https://example.com");
    EXPECT_FALSE(none.opened);
    EXPECT_EQ(none.detail, "no browser in this run");
    std::string seen;
    // The opener writes to the local seen, so it must be taken out before the test ends. After
    // that, seen keeps the earlier address, which shows that the opener was not called again.
    eng::WebBrowser::SetOpener([&](const std::string& url) {
        seen = url;
        return eng::BrowserAnswer{true, "test"};
    });
    EXPECT_TRUE(eng::WebBrowser::Open("https://example.com/a").opened);
    EXPECT_EQ(seen, "https://example.com/a");
    eng::WebBrowser::SetOpener(nullptr);
    EXPECT_FALSE(eng::WebBrowser::Open("https://example.com/b").opened);
    EXPECT_EQ(seen, "https://example.com/a");
}

TEST(TextResources, LoadsNamedTextsAndRefusesNamesThatLeaveTheRoot) {
    namespace fs = std::filesystem;
    const Zolvar::Test::TempFolder folder;
    const fs::path dir = folder.path();
    fs::create_directories(dir / "content");
    std::ofstream(dir / "content" / "nicknames.txt") << "Ace\nBolt\n\nCrow";
    // This file really exists one level above the root, so "../secret" is refused for its name and
    // not because nothing is there.
    std::ofstream(dir / "secret.txt") << "no";
    eng::TextResources::SetRoot((dir / "content/").string());

    // The name is given without .txt, and the text comes back whole, its empty line included.
    EXPECT_EQ(eng::TextResources::Load("nicknames"), "Ace\nBolt\n\nCrow");
    EXPECT_EQ(eng::TextResources::Load("missing"), std::nullopt);
    for (const char* bad : {"../secret", "..", "sub/nicknames", "sub\\nicknames", ""})
        EXPECT_EQ(eng::TextResources::Load(bad), std::nullopt) << bad;
}

}  // namespace
