// The bot plays the real game offscreen in windows of several shapes and keeps every screen it
// reaches (--screens): on none may two texts a player sees overlap, another widget's picture cross a
// text, or a text's glyphs run past its rectangle.
// RINGER_SCREENSHOT_DIR keeps the screens (scripts/contact-sheets makes a page of each size).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "cli/RunRinger.h"

namespace {

using Zolvar::Test::RunRinger;

struct Shape {
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* out) { *out << s.width << "x" << s.height; }

struct Box {
    float x0, y0, x1, y1;
    static Box Of(const nlohmann::json& r) {
        return {r[0].get<float>(), r[1].get<float>(), r[0].get<float>() + r[2].get<float>(), r[1].get<float>() + r[3].get<float>()};
    }
    Box Cut(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
    bool Covers(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

constexpr float kSlackPixels = 2;      // antialiasing and rounding: less is not seen
constexpr float kOpaque = 0.95f;
constexpr float kVeil = 0.3f;     // a graphic over the whole window this opaque puts what is under it behind
constexpr float kClearance = 0.2f;  // of a text's size: room another widget's picture leaves round its glyphs

bool IsText(const nlohmann::json& g) { return g.contains("text"); }
bool Opaque(const nlohmann::json& g) { return !IsText(g) && g["alpha"].get<float>() > kOpaque; }
std::string Path(const nlohmann::json& g) { return g["path"].get<std::string>(); }
// A text of letters or digits, not a glyph drawn as a picture (a star on a coin, a play mark).
bool Reads(const nlohmann::json& g) {
    const std::string words = g["text"];
    return std::any_of(words.begin(), words.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// What is wrong with one kept screen, a line each.
std::vector<std::string> Faults(const nlohmann::json& screen) {
    std::vector<std::string> faults;
    const auto& graphics = screen["graphics"];
    const float width = screen["width"], height = screen["height"];
    const Box window{0, 0, width, height};
    auto name = [&](size_t i) { return "\"" + graphics[i]["text"].get<std::string>() + "\" (" + Path(graphics[i]) + ")"; };
    // Whether an opaque graphic drawn after the one at `from` (and before `to`) hides this part of it.
    auto hidden = [&](const Box& part, size_t from, size_t to) {
        for (size_t k = from + 1; k < to; ++k)
            if (Opaque(graphics[k]) && Box::Of(graphics[k]["box"]).Covers(part)) return true;
        return false;
    };
    // Only what is over the last veil (a popup's, a panel's background) is read.
    size_t first = 0;
    for (size_t k = 0; k < graphics.size(); ++k)
        if (!IsText(graphics[k]) && graphics[k]["alpha"].get<float>() >= kVeil && Box::Of(graphics[k]["box"]).Covers(window))
            first = k;
    std::vector<size_t> texts;
    for (size_t i = first; i < graphics.size(); ++i) {
        if (!IsText(graphics[i])) continue;
        const Box ink = Box::Of(graphics[i]["ink"]);
        const Box seen = ink.Cut(window);
        if (seen.width() <= 0 || seen.height() <= 0 || hidden(seen, i, graphics.size())) continue;
        texts.push_back(i);
        const Box box = Box::Of(graphics[i]["box"]);
        if (ink.x0 < box.x0 - kSlackPixels || ink.x1 > box.x1 + kSlackPixels || ink.y0 < box.y0 - kSlackPixels ||
            ink.y1 > box.y1 + kSlackPixels)
            faults.push_back(name(i) + " runs past its rectangle");
        // Another widget's picture drawn over the glyphs or the room round them.
        if (!Reads(graphics[i])) continue;
        const float room = kClearance * graphics[i]["px"].get<float>();
        const Box around{ink.x0 - room, ink.y0 - room, ink.x1 + room, ink.y1 + room};
        const std::string widget = Path(graphics[i]).substr(0, Path(graphics[i]).rfind('/') + 1);
        for (size_t k = i + 1; k < graphics.size(); ++k) {
            if (!Opaque(graphics[k]) || Path(graphics[k]).rfind(widget, 0) == 0) continue;
            const Box over = Box::Of(graphics[k]["box"]);
            const Box both = over.Cut(around);
            if (both.width() > kSlackPixels && both.height() > kSlackPixels && !over.Covers(ink) && !hidden(both, k, graphics.size()))
                faults.push_back(name(i) + " is crossed by " + Path(graphics[k]));
        }
    }
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = a + 1; b < texts.size(); ++b) {
            const Box both = Box::Of(graphics[texts[a]]["ink"]).Cut(Box::Of(graphics[texts[b]]["ink"]));
            if (both.width() > kSlackPixels && both.height() > kSlackPixels && !hidden(both, texts[a], texts[b]))
                faults.push_back(name(texts[a]) + " and " + name(texts[b]) + " overlap");
        }
    return faults;
}

class ScreenLayout : public ::testing::TestWithParam<Shape> {};

// Each size replays the bot's matches drawn in software: minutes in the release tree and several
// times that under the sanitizers, where the recorder's code is the same and the layout no different,
// so the release tree alone checks it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RINGER_LAYOUT_IN_RELEASE_ONLY
#endif
#endif

TEST_P(ScreenLayout, NoTextIsCoveredOrRunsPastItsBox) {
    const Shape shape = GetParam();
#ifdef RINGER_LAYOUT_IN_RELEASE_ONLY
    GTEST_SKIP() << "the layout is checked in the release tree";
#endif
    Zolvar::Test::TempFolder data, kept;
    const char* dir = std::getenv("RINGER_SCREENSHOT_DIR");
    const std::string screens =
        dir ? std::string(dir) + "/screens_" + std::to_string(shape.width) + "x" + std::to_string(shape.height) : kept.path();
    std::filesystem::remove_all(screens);
    std::string out;
    const int status = RunRinger("--autoplay 4 --seed 5 --utc-now 1800000000 --data-dir " + data.path() + " --width " +
                                     std::to_string(shape.width) + " --height " + std::to_string(shape.height) +
                                     " --screens " + screens,
                                 out, "SDL_VIDEODRIVER=offscreen");
    if (status != 0 && out.find("cannot open a window with OpenGL") != std::string::npos)
        GTEST_SKIP() << "no OpenGL offscreen: " << out;
    ASSERT_EQ(status, 0) << out;
    std::ifstream in(screens + "/texts.jsonl");
    int count = 0;
    std::set<std::string> names;
    for (std::string line; std::getline(in, line); ++count) {
        const nlohmann::json screen = nlohmann::json::parse(line);
        names.insert(screen["screen"].get<std::string>());
        for (const std::string& fault : Faults(screen)) ADD_FAILURE() << screen["picture"].get<std::string>() << ": " << fault;
    }
    // The bot's run goes through the menu and its matches. An offscreen run plays on the real clock, so
    // on a busy machine a verdict may be collected before it stands still, and is then not kept.
    for (const char* seen : {"MainPanel", "GamePanel"})
        EXPECT_TRUE(names.contains(seen)) << seen << " was not kept among " << count << " screens";
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayout,
                         ::testing::Values(Shape{540, 1170}, Shape{1080, 1920}, Shape{1242, 2688}, Shape{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
