// What the game does with a data folder, and inputs, that are not what they should be: a second game
// on the folder, a killed one, files past their caps, symbolic links and folders in the files' places.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "cli/RunRinger.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Zolvar::Test::RunRinger;

class HardInputs : public ::testing::Test {
protected:
    int Run(const std::string& args, std::string& out) {
        return RunRinger("--headless " + args + " --data-dir " + m_data.path(), out);
    }
    std::string PathOf(const std::string& name) const { return m_data.PathOf(name); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    // A file of name that holds head and then reads as zeros up to size bytes, without taking the disk.
    void WriteSparse(const std::string& name, const std::string& head, uintmax_t size) const {
        Write(name, head);
        fs::resize_file(PathOf(name), size);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Lines of out that hold piece.
    static int LinesWith(const std::string& out, const std::string& piece) {
        std::istringstream lines(out);
        int n = 0;
        for (std::string line; std::getline(lines, line);) n += line.find(piece) != std::string::npos;
        return n;
    }

    Zolvar::Test::TempFolder m_data;
};

TEST_F(HardInputs, ASecondGameOnTheFolderIsRefusedAndAKilledOneFreesIt) {
    // The first game plays on until it is killed.
    const std::string folder = m_data.path();
    const char* argv[] = {RINGER_BINARY, "--headless", "--autoplay", "1000000", "--data-dir", folder.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t first = 0;
    ASSERT_EQ(posix_spawn(&first, RINGER_BINARY, &quiet, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    for (int i = 0; i < 1000 && !fs::exists(PathOf("product.sav")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(PathOf("product.sav")));

    std::string out;
    EXPECT_EQ(Run("--frames 5", out), 2);
    EXPECT_EQ(out, "ringer: --data-dir: another game is using the data folder " + folder + "\n");

    // Killed in the middle of whatever it was doing, it leaves a whole save and a free folder.
    ASSERT_EQ(kill(first, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_EQ(Run("--frames 120", out), 0) << out;
    EXPECT_EQ(out, "");
    EXPECT_FALSE(fs::exists(PathOf("product.sav.corrupt")));
    EXPECT_EQ(RunRinger("save show " + PathOf("product.sav"), out), 0) << out;
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path() << " was left";
}

// Each answered with one line before the file is read, the save kept aside as it was.
TEST_F(HardInputs, FilesPastTheirCapsAreRefusedWithTheCap) {
    std::string out;
    const uintmax_t gigabyte = uintmax_t{1} << 30;
    WriteSparse("product.sav", "", gigabyte);
    EXPECT_EQ(Run("--frames 5", out), 0);
    EXPECT_EQ(out, "product.sav: is larger than 1 MiB (1048576 bytes), the most the game reads of it; starting as a new "
                   "player, the file is kept as product.sav.corrupt\n");
    EXPECT_EQ(fs::file_size(PathOf("product.sav.corrupt")), gigabyte);

    // A name as long as a save may be is cut to the name field's, the rest of the save kept.
    const std::string longName(100'000, 'A');
    Write("long.json", "{\"playerName\":\"" + longName + "\",\"softCurrency\":77}");
    EXPECT_EQ(RunRinger("save write " + PathOf("product.sav") + " < " + PathOf("long.json"), out), 0) << out;
    EXPECT_EQ(Run("--frames 5", out), 0);
    EXPECT_EQ(out, "product.sav: field \"playerName\" was 100000 bytes long, expected at most 12 characters; now "
                   "\"AAAAAAAAAAAA\"\n");
    EXPECT_EQ(RunRinger("save show " + PathOf("product.sav"), out), 0);
    EXPECT_NE(out.find("\"playerName\":\"AAAAAAAAAAAA\""), std::string::npos) << out.substr(0, 200);
    EXPECT_NE(out.find("\"softCurrency\":77"), std::string::npos) << out.substr(0, 200);
    // One longer than that (a 100 MB name) is refused whole.
    WriteSparse("product.sav", "{\"playerName\":\"", 100 << 20);
    EXPECT_EQ(Run("--frames 5", out), 0);
    EXPECT_EQ(LinesWith(out, "product.sav: is larger than 1 MiB"), 1) << out;

    EXPECT_EQ(RunRinger("save write " + PathOf("w.sav") + " < " + PathOf("product.sav.corrupt"), out), 2);
    EXPECT_EQ(out, "standard input: is larger than 1 MiB (1048576 bytes), the most a save holds\n");
    EXPECT_EQ(RunRinger("save show " + PathOf("product.sav.corrupt"), out), 2);
    EXPECT_EQ(out, PathOf("product.sav.corrupt") + ": is larger than 1 MiB (1048576 bytes), the most the game reads of it\n");

    WriteSparse("prefs.json", "{", 2 << 20);
    EXPECT_EQ(Run("--frames 5", out), 0);
    EXPECT_EQ(LinesWith(out, "prefs.json: is larger than 1 MiB (1048576 bytes), the most the game reads of it; "
                             "starting with none, the file is kept as prefs.json.corrupt"),
              1)
        << out;

    WriteSparse("remote.json", "{", 17 << 20);
    EXPECT_EQ(Run("--frames 5 --remote-file " + PathOf("remote.json"), out), 2);
    EXPECT_EQ(out, "ringer: " + PathOf("remote.json") +
                       ": is larger than 16 MiB (16777216 bytes), the most the game reads of it, expected a JSON file\n");
}

TEST_F(HardInputs, LongScriptsAreRefusedWithTheirCap) {
    struct Case {
        std::string lines;     // written once
        uintmax_t sparseSize;  // then grown to this, when not 0
        std::string line;      // what the game says after the file's name
    };
    const Case cases[] = {
        {"wait 1\n", 1 << 30, ": is larger than 64 MiB (67108864 bytes), the most the game reads of it (a script file)"},
        {std::string(1'000'001, '\n'), 0, ": more than 1000000 lines, the most a script may hold"},
        {[] {
             std::string swipes;
             for (int i = 0; i < 300; ++i) swipes += "swipe 0.5 0.2 0.5 0.8 3600\n";
             return swipes;
         }(),
         0, ": more than 1000000 steps (a tap is two, a swipe its frames and two), the most a script may hold"},
    };
    for (const Case& c : cases) {
        if (c.sparseSize)
            WriteSparse("script.txt", c.lines, c.sparseSize);
        else
            Write("script.txt", c.lines);
        std::string out;
        EXPECT_EQ(Run("--frames 5 --script " + PathOf("script.txt"), out), 2);
        EXPECT_EQ(out, "ringer: " + PathOf("script.txt") + c.line + "\n");
    }
}

// A link in the place of a file the game writes could send its bytes anywhere: it is refused, and what
// it points to is left alone; a folder where the save should be is called one.
TEST_F(HardInputs, LinksAndFoldersInTheFilesPlacesAreRefused) {
    const Zolvar::Test::TempFolder elsewhere;
    const std::string target = elsewhere.PathOf("target");
    std::ofstream(target) << "kept";
    std::string out;
    for (const char* name : {"game.log", "analytics.jsonl", "prefs.json", "product.sav"}) fs::create_symlink(target, PathOf(name));
    EXPECT_EQ(Run("--frames 120", out), 0);
    const std::string link = ": is a symbolic link, which the game does not follow";
    EXPECT_EQ(LinesWith(out, "Cannot write the log file " + PathOf("game.log") + link), 1) << out;
    EXPECT_EQ(LinesWith(out, "Analytics - cannot open " + PathOf("analytics.jsonl") + link), 1) << out;
    EXPECT_EQ(LinesWith(out, PathOf("prefs.json") + link + "; starting with none, the file is kept as prefs.json.corrupt"), 1)
        << out;
    EXPECT_EQ(LinesWith(out, "product.sav" + link + "; starting as a new player, the file is kept as product.sav.corrupt"), 1)
        << out;
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    EXPECT_TRUE(fs::is_symlink(PathOf("product.sav.corrupt")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PathOf("product.sav"))));

    const Zolvar::Test::TempFolder locked;
    fs::create_symlink(target, locked.PathOf("ringer.lock"));
    EXPECT_EQ(RunRinger("--headless --frames 5 --data-dir " + locked.path(), out), 2);
    EXPECT_EQ(out, "ringer: --data-dir: " + locked.PathOf("ringer.lock") + link + "\n");

    fs::remove(PathOf("product.sav"));
    fs::remove(PathOf("product.sav.corrupt"));
    fs::create_directories(PathOf("product.sav/inside"));
    EXPECT_EQ(Run("--frames 120", out), 0);
    EXPECT_EQ(LinesWith(out, "product.sav: is a folder, not a file; starting as a new player"), 1) << out;
}

}  // namespace
