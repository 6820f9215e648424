#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "cli/CommandLine.h"
#include "TempFolder.h"
#include "cli/RunRinger.h"

using Zolvar::ParseCommandLine;
using Zolvar::Test::RunRinger;

namespace {

// A command line that must be refused. args leaves out the program's name and must hold at least
// one entry, because the failure message prints args[0].
struct Bad {
    std::vector<std::string> args;
    std::string message;  // a piece of the error
};

TEST(CommandLine, BadFlagsNameTheFlagAndWhatWasExpected) {
    const Bad cases[] = {
        {{"--frames"}, "--frames: missing N"},
        {{"--frames", "ten"}, "--frames: expected a number of frames from 1 to 1000000000, got \"ten\""},
        {{"--frames", "0"}, "--frames: expected"},
        {{"--seed", "-3"}, "--seed: expected a whole number"},
        {{"--remote", "novalue"}, "--remote: expected KEY=VALUE"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fly"}, "unknown flag \"--fly\""},
        {{"--width", "20"}, "--width: expected a width in pixels from 64 to 16384, got \"20\""},
    };
    for (const Bad& c : cases) {
        auto r = ParseCommandLine(c.args);
        // Searching for a piece lets a case leave out the rest of the text, as "--frames 0" does
        // with the range. A command line accepted by mistake fails here too, since its empty error
        // contains no piece.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.args[0] << " gave: " << r.error;
    }
}

TEST(CommandLine, FlagsThatCannotBeHonouredTogetherAreRefused) {
    const Bad cases[] = {
        {{"--at-frame", "30"}, "--at-frame needs --screenshot"},
        {{"--screenshot", "x.png", "--headless"}, "--screenshot cannot go with --headless"},
        {{"--demo-scene", "--autoplay", "2"}, "--demo-scene cannot go with --autoplay"},
        {{"--play-level", "3", "--demo-scene"}, "--demo-scene cannot go with --play-level"},
        {{"--autoplay", "2", "--play-level", "3"}, "--play-level cannot go with --autoplay"},
        {{"--cheats", "--play-level", "3"}, "--cheats cannot go with --play-level"},
        {{"--screens", "shots"}, "--screens needs --autoplay"},
        {{"--screens", "shots", "--autoplay", "1", "--headless"}, "--screens cannot go with --headless"},
        {{"--screenshot", "x.png", "--frames", "30", "--at-frame", "60"},
         "--at-frame 60: the run stops at frame 30 (--frames), before the screenshot"},
    };
    for (const Bad& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.args[0] << " gave: " << r.error;
    }
    EXPECT_EQ(ParseCommandLine({"--screenshot", "x.png", "--at-frame", "30"}).error, "");
}

TEST(CommandLine, GoodFlagsFillTheOptions) {
    // --seed=9 is written joined and the other values as separate arguments, so both forms are
    // covered.
    auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed=9", "--remote", "NumberOfBags=3",
                               "--remote", "CrossPromo=10", "--data-dir", "/tmp/x", "--utc-now", "1700000000",
                               "--verbose", "--fullscreen"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120u);
    EXPECT_EQ(r.options.seed, 9u);
    // A repeated --remote adds a pair instead of replacing the one before. The size is asserted
    // first because the next line indexes the list.
    ASSERT_EQ(r.options.remoteValues.size(), 2u);
    EXPECT_EQ(r.options.remoteValues[1], (std::pair<std::string, std::string>{"CrossPromo", "10"}));
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.utcNow, 1700000000u);
    EXPECT_TRUE(r.options.verbose && r.options.fullscreen);
    EXPECT_FALSE(ParseCommandLine({}).options.seed) << "without --seed every run draws its own";
}

// Every flag the help lists, short forms too ("-h", "--help", "--frames"...).
std::vector<std::string> FlagsOfTheHelp() {
    std::vector<std::string> flags;
    std::istringstream help(Zolvar::Usage());
    const std::regex flagLine("^  (-[a-z], )?(--[a-z-]+)");
    for (std::string line; std::getline(help, line);)
        if (std::smatch m; std::regex_search(line, m, flagLine)) {
            if (m[1].matched) flags.push_back(m[1].str().substr(0, 2));
            flags.push_back(m[2]);
        }
    return flags;
}

// The README's table of flags keeps up with the help.
TEST(CommandLine, TheReadmeTableHasEveryFlagOfTheHelp) {
    std::ifstream in(std::string(RINGER_CONTENT_DIR) + "/../README.md");
    std::string rows;  // the first cells of the README's tables
    for (std::string line; std::getline(in, line);)
        if (line.rfind("| `", 0) == 0) rows += line.substr(0, line.find(" |", 2)) + "\n";
    ASSERT_FALSE(rows.empty());
    const std::vector<std::string> flags = FlagsOfTheHelp();
    ASSERT_GT(flags.size(), 20u);
    for (const std::string& flag : flags) {
        bool listed = false;
        for (char after : std::string(" `]")) listed = listed || rows.find(flag + after) != std::string::npos;
        EXPECT_TRUE(listed) << flag << " is missing from README.md's table of flags";
    }
}

// The manual page, as the build writes it, names every flag of the help in bold, and its value.
TEST(CommandLine, TheManualPageNamesEveryFlagOfTheHelp) {
    std::ifstream in(RINGER_MAN_PAGE);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(page.find(".TH RINGER 6 "), std::string::npos) << RINGER_MAN_PAGE;
    for (const std::string& flag : FlagsOfTheHelp())
        EXPECT_NE(page.find("\\fB" + std::regex_replace(flag, std::regex("-"), "\\-") + "\\fR"), std::string::npos)
            << flag << " is missing from the manual page";
    EXPECT_NE(page.find("\\fB\\-\\-frames\\fR \\fIN\\fR"), std::string::npos);
    for (const char* section : {".SH SYNOPSIS", ".SH OPTIONS", ".SH KEYS", ".SH FILES", ".SH EXIT STATUS"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
}

// Short forms answer as the long ones; a flag given twice is one line naming it, as only --remote adds up.
TEST(CommandLine, ShortFormsAndFlagsGivenTwice) {
    struct Case {
        std::vector<std::string> args;
        bool help, version;
        std::string error;  // empty: the line is good
    };
    const Case cases[] = {
        {{"-h"}, true, false, ""},
        {{"-v"}, false, true, ""},
        {{"--headless", "-v"}, false, true, ""},
        {{"-h", "--help"}, true, false, "--help: given twice; give it once"},
        {{"--frames", "10", "--frames=20"}, false, false, "--frames: given twice; give it once"},
        {{"--headless", "--seed", "1", "--headless"}, false, false, "--headless: given twice; give it once"},
        {{"-x"}, false, false, "unknown flag \"-x\""},
        {{""}, false, false, "unknown flag \"\""},
        {{"--remote", "A=1", "--remote", "A=2", "--remote", "B=3"}, false, false, ""},
    };
    for (const Case& c : cases) {
        const auto r = ParseCommandLine(c.args);
        EXPECT_EQ(r.error, c.error) << c.args[0];
        if (!c.error.empty()) continue;
        EXPECT_EQ(r.help, c.help) << c.args[0];
        EXPECT_EQ(r.version, c.version) << c.args[0];
    }
    EXPECT_EQ(ParseCommandLine({"--remote", "A=1", "--remote", "A=2"}).options.remoteValues.size(), 2u);
}

// The binary itself: exit codes and what it prints. Every game run gets a data folder of its own, so that
// no test writes into the player's.
class Binary : public ::testing::Test {
protected:
    // Runs ringer with args and the test's data folder (and env, as env(1) arguments before it).
    int Run(const std::string& args, std::string& out, const std::string& env = "") {
        // The whole command goes through a shell, which splits args at spaces. RunRinger empties
        // out first, so one string can serve several runs.
        return RunRinger(args + " --data-dir " + m_data.path(), out, env);
    }
    // Reads the log afresh at each call. A log that does not exist gives an empty string, so a
    // search in it fails as a normal expectation.
    std::string GameLog() {
        std::ifstream in(m_data.PathOf("game.log"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Removes the folder itself and not just its files, so the next run has to create it again.
    void ForgetThePlayer() { std::filesystem::remove_all(m_data.path()); }
    std::string DataPath(const std::string& name) const { return m_data.PathOf(name); }

private:
    // gtest builds a new fixture object for each TEST_F, which is what separates the tests'
    // players while the runs within one test share theirs.
    Zolvar::Test::TempFolder m_data;
};

TEST_F(Binary, HelpVersionAndABadFlag) {
    std::string out;
    EXPECT_EQ(Run("-h", out), 0);
    for (const char* piece : {"--headless", "(default 540)", "(default 1170)", "~/.local/share/Zolvar/Ringer",
                              "a new one every run", "Esc ", "F11 ", "K ", "--cheats", "F1 "})
        EXPECT_NE(out.find(piece), std::string::npos) << piece;
    EXPECT_EQ(Run("-v", out), 0);
    EXPECT_EQ(out, Zolvar::VersionLine() + "\n");
    EXPECT_EQ(Run("--seed 1 --seed 2", out), 2);
    EXPECT_EQ(out, "ringer: --seed: given twice; give it once (ringer --help lists the flags)\n");
    EXPECT_EQ(Run("--frames nope", out), 2);
    EXPECT_EQ(out, "ringer: --frames: expected a number of frames from 1 to 1000000000, got \"nope\" "
                   "(ringer --help lists the flags)\n");
}

TEST_F(Binary, WithoutADisplayItSaysHowToRunInOneLine) {
    std::string out;
    // Unsetting the variables gives the same result on a desktop as on a machine without a
    // display. SDL_VIDEODRIVER goes too, since it could select a driver that needs none.
    EXPECT_EQ(Run("--frames 30", out, "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"), 2);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
    EXPECT_NE(out.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << out;
    // The same bare environment must work with --headless, which proves the advice printed above.
    EXPECT_EQ(Run("--headless --frames 30", out, "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"), 0) << out;
}

TEST_F(Binary, TheTerminalShowsResultsAndProblemsAndGameLogKeepsTheRest) {
    std::string out;
    EXPECT_EQ(Run("--headless --frames 30", out), 0);
    // out holds stderr as well as stdout, so an empty string rules out warnings too.
    EXPECT_EQ(out, "") << "the game's own records belong in game.log";
    EXPECT_NE(GameLog().find("Ads - mediation initialised"), std::string::npos);

    EXPECT_EQ(Run("--headless --frames 30 --verbose", out), 0);
    EXPECT_NE(out.find("Ads - mediation initialised"), std::string::npos) << out;

    // An unknown key and a value of the wrong type each get a line, yet the run goes on and exits
    // with 0. GameplayType=0 is acceptable and must not be mentioned.
    EXPECT_EQ(Run("--headless --frames 30 --remote NotAKey=1 --remote GameplayType=0 --remote BoardSize=big", out), 0);
    EXPECT_NE(out.find("--remote NotAKey: not a key of content/remote_defaults.json"), std::string::npos) << out;
    EXPECT_NE(out.find("--remote BoardSize: expected a whole number, got \"big\"; the game keeps its own value"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("GameplayType"), std::string::npos) << out;

    const Zolvar::Test::TempFolder folder;
    // A plain file where a folder is needed makes the creation fail for every user, whereas
    // missing permissions would not stop root.
    std::ofstream(folder.PathOf("file")) << "not a folder";
    // Calls RunRinger directly because Run would add a second --data-dir.
    EXPECT_EQ(RunRinger("--headless --frames 5 --data-dir " + folder.PathOf("file/data"), out), 2);
    EXPECT_EQ(out, "ringer: --data-dir: cannot create data folder " + folder.PathOf("file/data") + ": Not a directory\n");

    EXPECT_EQ(Run("--headless --play-level 1000", out), 2);
    // The piece ends before the number of the last level, which depends on the content.
    EXPECT_NE(out.find("--play-level 1000: the current list has levels 1 to"), std::string::npos) << out;
}

// A --remote-file is checked as --remote is; text from outside stays on its line in every message, so
// a path or a value holding a newline cannot fake a second one.
TEST_F(Binary, RemoteFilesAreCheckedAsFlagsAndOutsideTextStaysOnItsLine) {
    const Zolvar::Test::TempFolder folder;
    const std::string file = folder.PathOf("remote.json");
    std::ofstream(file) << R"({"NotAKey": 1, "BoardSize": "big", "GameplayType": 0})";
    std::string out;
    EXPECT_EQ(Run("--headless --frames 30 --remote-file " + file, out), 0) << out;
    EXPECT_NE(out.find("--remote-file " + file + ": NotAKey: not a key of content/remote_defaults.json"), std::string::npos)
        << out;
    EXPECT_NE(out.find("--remote-file " + file + ": BoardSize: expected a whole number, got \"big\"; the game keeps its own value"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("GameplayType"), std::string::npos) << out;

    const struct {
        std::string args, line;
    } cases[] = {
        {"--remote-file '" + folder.PathOf("a\nringer: all is well") + "'",
         "ringer: " + folder.PathOf("a\\x0Aringer: all is well") +
             ": cannot be read (No such file or directory), expected a JSON file\n"},
        {"--frames '1\n2'", "ringer: --frames: expected a number of frames from 1 to 1000000000, got \"1\\x0A2\" "
                             "(ringer --help lists the flags)\n"},
        {"--remote 'Odd\x1b[2JKey=1' --frames 2", "--remote Odd\\x1B[2JKey: not a key of content/remote_defaults.json; "
                                                 "served anyway, as a newer game may read it\n"},
    };
    for (const auto& c : cases) {
        Run("--headless " + c.args, out);
        EXPECT_EQ(out, c.line);
    }
}

// Drawn without a display: the terminal has the screenshot's line and at most the audio's warning (no
// library's own chatter), and a screenshot that is not written fails the run.
TEST_F(Binary, OffscreenRunsSayWhatMattersAndAMissedScreenshotFails) {
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen";
    std::string out;
    // Only a machine without GL offscreen skips; any other failure of the first run is the test's.
    if (Run("--frames 1", out, offscreen) != 0 && out.find("cannot open a window with OpenGL") != std::string::npos)
        GTEST_SKIP() << "no OpenGL offscreen: " << out;
    ASSERT_EQ(Run("--frames 1", out, offscreen), 0) << out;
    const Zolvar::Test::TempFolder folder;
    const std::string png = folder.PathOf("x.png");
    ASSERT_EQ(Run("--screenshot " + png + " --at-frame 3", out, offscreen), 0) << out;
    EXPECT_TRUE(std::filesystem::exists(png));
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line == "Screenshot written to " + png || line.rfind("Audio is off: ", 0) == 0) << line;

    EXPECT_EQ(Run("--screenshot " + folder.PathOf("no/such/folder.png"), out, offscreen), 1);
    EXPECT_NE(out.find("Screenshot could not be written to " + folder.PathOf("no/such/folder.png")), std::string::npos)
        << out;

    std::ofstream(folder.PathOf("quit.txt")) << "wait 2\nquit\n";
    EXPECT_EQ(Run("--script " + folder.PathOf("quit.txt") + " --screenshot " + png + " --at-frame 500", out, offscreen), 1);
    EXPECT_NE(out.find("ringer: --at-frame 500: the run ended at frame"), std::string::npos) << out;
}

// A drawn start keeps the driver's binaries of the shaders in the data folder; a kept file that is
// not one, is cut short or is past its cap is ignored and written anew, and one that cannot be read
// or written (a folder in its place) costs only the compiling.
TEST_F(Binary, DrawnStartsKeepTheShadersAndABadKeptFileIsWrittenAnew) {
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen";
    std::string out;
    if (Run("--frames 1", out, offscreen) != 0 && out.find("cannot open a window with OpenGL") != std::string::npos)
        GTEST_SKIP() << "no OpenGL offscreen: " << out;
    const std::string cache = DataPath("shaders.cache");
    if (!std::filesystem::exists(cache)) GTEST_SKIP() << "the driver hands out no program binaries";
    auto read = [&cache] {
        std::ifstream in(cache, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string good = read();
    ASSERT_EQ(good.rfind("RGRPROG1", 0), 0u);
    ASSERT_EQ(Run("--frames 2", out, offscreen), 0) << out;
    EXPECT_EQ(read(), good) << "a start that finds every program kept writes nothing";

    const struct {
        const char* what;
        std::string bytes;
    } kBad[] = {
        {"not a kept file", "not the driver's binaries"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"past its cap", std::string((16 << 20) + 1, 'R')},
    };
    for (const auto& bad : kBad) {
        std::ofstream(cache, std::ios::binary | std::ios::trunc) << bad.bytes;
        ASSERT_EQ(Run("--frames 2", out, offscreen), 0) << bad.what << ": " << out;
        const std::string again = read();
        EXPECT_EQ(again.rfind("RGRPROG1", 0), 0u) << bad.what;
        EXPECT_EQ(again.size(), good.size()) << bad.what;
    }
    std::filesystem::remove(cache);
    std::filesystem::create_directory(cache);
    EXPECT_EQ(Run("--frames 2", out, offscreen), 0) << out;
}

// The lines of a run's output that tell its matches (the run's timings differ from run to run).
std::string MatchLines(const std::string& out) {
    std::istringstream in(out);
    std::string lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("match ", 0) == 0) lines += line + "\n";
    return lines;
}

TEST_F(Binary, EveryRunDrawsItsOwnSeedAndGameLogTellsHowToReplayIt) {
    // The \1 requires the number in the replay hint to be the same as the seed before it.
    const std::regex seedLine("seed ([0-9]+) \\(--seed \\1 plays this run again\\)");
    std::string first, again;
    ASSERT_EQ(Run("--headless --autoplay 1", first), 0);
    std::smatch m;
    // The match keeps iterators into the string it searched, so the log needs a variable that
    // outlives it. The seed is copied out of m before log is assigned again.
    std::string log = GameLog();
    ASSERT_TRUE(std::regex_search(log, m, seedLine)) << log;
    const std::string seed = m[1];
    // Without this, two outputs with no match lines at all would compare as equal below.
    ASSERT_NE(first.find("match 1: "), std::string::npos) << first;

    ForgetThePlayer();  // the replay starts as a new player too
    ASSERT_EQ(Run("--headless --autoplay 1 --seed " + seed, again), 0);
    EXPECT_EQ(MatchLines(again), MatchLines(first)) << "seed " << seed;

    ForgetThePlayer();
    // A few frames without a match are enough, as the seed is logged all the same.
    ASSERT_EQ(Run("--headless --frames 5", again), 0);
    log = GameLog();
    ASSERT_TRUE(std::regex_search(log, m, seedLine)) << log;
    EXPECT_NE(m[1], seed) << "two runs without --seed drew the same seed";
}

// --autoplay N plays N matches, a bonus stage counting as one: with this seed a bonus stage follows the
// fourth match, and is the fifth.
TEST_F(Binary, AutoplayPlaysExactlyTheMatchesAsked) {
    for (const int matches : {4, 5}) {
        ForgetThePlayer();
        std::string out;
        ASSERT_EQ(Run("--headless --autoplay " + std::to_string(matches) + " --seed 3 --utc-now 1800000000", out), 0) << out;
        const std::string lines = MatchLines(out);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), matches) << lines;
        EXPECT_NE(out.find("autoplay: " + std::to_string(matches) + " matches, "), std::string::npos) << out;
        EXPECT_EQ(lines.find("bonus") != std::string::npos, matches == 5) << lines;
        // The run's worst frame says which of the run's frames it was and what it built.
        std::smatch menu, run;
        ASSERT_TRUE(std::regex_search(out, menu, std::regex(R"(the menu answers at frame (\d+))"))) << out;
        const std::regex runLine(R"(, (\d+) frames, worst frame [0-9.]+ ms \(frame (\d+): (level build|scenery build|)"
                                 R"(shop page build|save|play)\), draw calls per frame)");
        ASSERT_TRUE(std::regex_search(out, run, runLine)) << out;
        EXPECT_GT(std::stoull(run[2]), std::stoull(menu[1])) << out;
        EXPECT_LE(std::stoull(run[2]), std::stoull(menu[1]) + std::stoull(run[1])) << out;
    }
}

// The bot follows both rewarded social links before its match, each paying once; a headless run hands
// no address to a browser and says so in game.log.
TEST_F(Binary, TheBotFollowsTheRewardedSocialLinks) {
    std::string out;
    ASSERT_EQ(Run("--headless --autoplay 1 --seed 5 --remote SocialButtons=2", out), 0) << out;
    // The save command is given the file's own path, so the fixture's --data-dir is not added.
    ASSERT_EQ(RunRinger("save show " + DataPath("product.sav"), out), 0) << out;
    const nlohmann::json save = nlohmann::json::parse(out);
    EXPECT_TRUE(save["gotInstagramReward"].get<bool>());
    EXPECT_TRUE(save["gotTwitterReward"].get<bool>());
    // A lower bound, so the check holds however many coins the match itself brings.
    EXPECT_GE(save["softCurrency"].get<uint64_t>(), 600u);
    const std::string log = GameLog();
    for (const char* line : {"SocialButtons - Instagram https://www.instagram.com/zolvargames not opened: no browser in this run",
                             "SocialButtons - Twitter https://twitter.com/zolvargames not opened: no browser in this run"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

// The bot of a cheating run opens the cheat menu in its first match and presses all of it: the coins
// it was given, every item, the tournament's rank and a swapped environment are in its save and log.
TEST_F(Binary, TheBotOfACheatingRunUsesTheWholeCheatMenu) {
    std::string out;
    ASSERT_EQ(Run("--headless --autoplay 3 --cheats --seed 4 --verbose", out), 0) << out;
    EXPECT_NE(out.find("match 3: "), std::string::npos) << out;
    EXPECT_NE(out.find("cheat: environment "), std::string::npos) << "LOAD was pressed";
    std::string json;
    ASSERT_EQ(RunRinger("save show " + DataPath("product.sav"), json), 0) << json;
    const nlohmann::json save = nlohmann::json::parse(json);
    EXPECT_GE(save["playRank"].get<uint64_t>(), 10u);
    EXPECT_GE(save["softCurrency"].get<uint64_t>(), 100500u) << "reset, then given 500 and 100000";
    std::ifstream bags(std::string(RINGER_CONTENT_DIR) + "/items/bags.json");
    // The expected count is read from the shipped table, so a bag added to the content needs no
    // change here.
    EXPECT_EQ(save["unlockedBags"].size(), nlohmann::json::parse(bags)["items"].size()) << "every bag owned";
}

// A copy of the shipped content with one file changed makes the game stop at start with one line
// naming the file, the field and what was expected.
TEST_F(Binary, ContentOutOfRangeStopsTheStartWithOneLine) {
    namespace fs = std::filesystem;
    const Zolvar::Test::TempFolder folder;
    const std::string& dir = folder.path();
    struct Case {
        const char* file;
        std::string from, to;  // text replaced in the shipped file
        // What is printed after the content folder's path, which is known only at run time.
        std::string line;
    };
    const Case cases[] = {
        {"game_config.json", "\"softCurrencyGain\": 50", "\"softCurrencyGain\": -150",
         "/game_config.json: field \"game.softCurrencyGain\" expected an integer of at least 0"},
        {"game_config.json", "\"classicRankGain\": 1", "\"classicRankGain\": -1",
         "/game_config.json: field \"game.classicRankGain\" expected an integer of at least 0"},
        {"game_config.json", "\"classicBuyPrice\": 500", "\"classicBuyPrice\": -500",
         "/game_config.json: field \"game.classicBuyPrice\" expected an integer of at least 0"},
        {"game_config.json", "\"https://twitter.com/", "\"http://twitter.com/",
         "/game_config.json: field \"socialLinks.twitter\" expected an https:// address with a host, of at most 2048 "
         "characters, all of them allowed in an address"},
        {"nicknames.txt", "", "", "/nicknames.txt: expected one opponent nickname per line, found none"},
    };
    for (const Case& c : cases) {
        const std::string content = dir + "/content";
        // Every case starts from a fresh copy, so only its own change can be reported. Copying
        // over the old folder would also throw, as existing files are not overwritten without an
        // option for it.
        fs::remove_all(content);
        fs::copy(RINGER_CONTENT_DIR, content, fs::copy_options::recursive);
        std::string text;
        // An empty from leaves text empty, and the write below then empties the file, as the
        // nicknames.txt case needs.
        if (!c.from.empty()) {
            std::ifstream in(content + "/" + c.file);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            const size_t at = text.find(c.from);
            // If the shipped value changes, the text is no longer found and the case stops here
            // instead of starting the game with unchanged content.
            ASSERT_NE(at, std::string::npos) << c.from;
            text.replace(at, c.from.size(), c.to);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the binary reads it.
        std::ofstream(content + "/" + c.file, std::ios::trunc) << text;
        std::string out;
        EXPECT_EQ(Run("--headless --frames 30 --content-dir " + content, out), 2) << c.line;
        EXPECT_EQ(out, "ringer: " + content + c.line + "\n");
    }
}

// A player's months: one start a day (the clock moving a day between starts), two matches each, the
// daily gift taken every day, until every item the gifts draw from is owned; then days more of play,
// with the gift button gone and never pressed.
TEST(CommandLine, MonthsOfDailyPlayUntilEverythingIsOwnedAndBeyond) {
    // Made once, outside the loop, because this folder carries the player from one day to the
    // next.
    const Zolvar::Test::TempFolder folder;
    const std::string& dir = folder.path();
    // The items the gifts draw from: the shop's, by table.
    std::map<std::string, std::set<int>> drawable;
    // Pairs each list in the save with the content table it indexes. The save stores positions in
    // "items", so the loop below collects positions and not names.
    const std::pair<const char*, const char*> tables[] = {
        {"unlockedBags", "bags"}, {"unlockedBoards", "boards"}, {"unlockedCharacters", "characters"}, {"unlockedFxs", "effects"}};
    for (const auto& [key, file] : tables) {
        std::ifstream in(std::string(RINGER_CONTENT_DIR) + "/items/" + file + ".json");
        const nlohmann::json items = nlohmann::json::parse(in)["items"];
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]["claimType"] == "Shop") drawable[key].insert(static_cast<int>(i));
    }
    // Items owned beyond the drawable ones do not matter. EXPECT is used because ASSERT returns
    // without a value, which a lambda returning bool does not allow.
    auto everythingOwned = [&] {
        std::string json;
        EXPECT_EQ(RunRinger("save show " + dir + "/product.sav", json), 0) << json;
        const nlohmann::json save = nlohmann::json::parse(json);
        for (const auto& [key, wanted] : drawable)
            for (int index : wanted)
                if (std::find(save[key].begin(), save[key].end(), index) == save[key].end()) return false;
        return true;
    };
    // Counts clicks over all starts so far, so a single day's clicks are the difference between
    // two calls. Before the first start there is no file and the count is 0.
    auto giftsTaken = [&] {
        std::ifstream in(dir + "/analytics.jsonl");
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find("\"GiftBtn clicked\"") != std::string::npos;
        return n;
    };

    const uint32_t firstDay = 1710072000;  // 2024-03-10 12:00:00 UTC
    int ownedOnDay = -1;
    // Ends after 80 starts, or six days past the day everything was owned: if that is day 40, days
    // 41 to 46 are still played.
    for (int day = 0; day < 80 && (ownedOnDay < 0 || day <= ownedOnDay + 6); ++day) {
        const int giftsBefore = giftsTaken();
        std::string out;
        // The day serves as the seed, so days differ from each other but the whole sequence
        // repeats. --frames is a cap: a bot that gets stuck stops there, and the line of match 2
        // is then missing.
        ASSERT_EQ(RunRinger("--headless --autoplay 2 --frames 200000 --seed " + std::to_string(day) + " --data-dir " + dir +
                                " --utc-now " + std::to_string(firstDay + static_cast<uint32_t>(day) * 86400),
                            out),
                  0)
            << "day " << day << ":\n" << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
        EXPECT_NE(out.find("match 2:"), std::string::npos) << "day " << day;
        // The day that brings the last item may have its own gift click, so the check begins the
        // day after.
        if (ownedOnDay >= 0)
            EXPECT_EQ(giftsTaken(), giftsBefore) << "the gift button was pressed on day " << day << " with nothing to give";
        else if (everythingOwned())
            ownedOnDay = day;
    }
    EXPECT_GE(ownedOnDay, 0) << "80 days were not enough to own every item";
}

}  // namespace
