// Replay files through the binary: a recorded bot run plays again to the same resting places and the
// same save, from a data folder of its own; a file changed anywhere is answered with its first difference,
// and a bad one with its line and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "cli/ReplayFile.h"
#include "cli/RunRinger.h"
#include "engine/core/Fnv.h"

namespace Zolvar::Test {
namespace {

// Binary mode keeps the bytes as they are on disk, which the digest and round-trip checks need. A
// file that cannot be opened reads as an empty string, so callers that need one check for that.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the file is complete before the next
// one resizes or plays it.
void Spill(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The lines that begin with start, without their newlines; an empty start matches every line.
std::vector<std::string> Lines(const std::string& text, const std::string& start = "") {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// One recorded bot run, shared by the tests: recording takes a few seconds under the sanitizers.
class Replay : public ::testing::Test {
protected:
    // Runs once, before the first test. A failed recording is only kept in s_status, and the tests
    // that use the recording assert it before reading s_recorded.
    static void SetUpTestSuite() {
        s_folder = new TempFolder;
        std::string out;
        s_status = RunRinger("--headless --autoplay 3 --seed 5 --data-dir " + s_folder->PathOf("data") + " --record " +
                                 s_folder->PathOf("bot.replay"),
                             out);
        s_recorded = Slurp(s_folder->PathOf("bot.replay"));
    }
    static void TearDownTestSuite() { delete s_folder; }

    // Plays file again with TMPDIR set to a folder of the test's, so that it sees what the replay leaves.
    int Play(const std::string& file, std::string& out, const std::string& args = "") {
        return RunRinger("--replay " + file + " " + args, out, "TMPDIR=" + m_tmp.path());
    }
    // The recording with one line changed: the first that starts with start gets replaced by change.
    std::string Changed(const std::string& start, const std::function<std::string(std::string)>& change) {
        // Only the first match is changed, and the copy is written to m_tmp. The caller must
        // remove it before asking TmpIsEmpty. A start that matches nothing fails here, since an
        // unchanged copy would prove nothing.
        std::string text;
        bool done = false;
        for (std::string line : Lines(s_recorded)) {
            if (!done && line.rfind(start, 0) == 0) line = change(line), done = true;
            text += line + "\n";
        }
        EXPECT_TRUE(done) << "the recording has no line starting " << start;
        const std::string path = m_tmp.PathOf("changed.replay");
        Spill(path, text);
        return path;
    }
    // True only once the test has removed its own files from m_tmp too, as replays and changed
    // files share that folder.
    bool TmpIsEmpty() const { return std::filesystem::is_empty(m_tmp.path()); }

    static inline TempFolder* s_folder = nullptr;
    // Not 0 until a recording has run, so the tests cannot mistake a missing one for a success.
    static inline int s_status = -1;
    static inline std::string s_recorded;
    // GoogleTest builds a new fixture for each test, so each one starts with its own folder,
    // unlike the shared s_folder.
    TempFolder m_tmp;
};

TEST_F(Replay, ARecordedBotRunPlaysAgainToTheSameRestsAndSaveInAFolderOfItsOwn) {
    ASSERT_EQ(s_status, 0);
    // The file holds what the referee wrote, line for line, and the save the run left.
    const std::string log = Slurp(s_folder->PathOf("data/game.log"));
    std::vector<std::string> written;
    for (const std::string& line : Lines(log))
        if (IsRefereeLine(line)) written.push_back(line);
    std::vector<std::string> checked;
    // "check " is 6 characters long, so the search from 6 finds the space after the frame number:
    // "check 5 hello" leaves "hello".
    for (const std::string& line : Lines(s_recorded, "check ")) checked.push_back(line.substr(line.find(' ', 6) + 1));
    EXPECT_EQ(Joined(checked), Joined(written));
    // Four bags a side make eight lines a match, and the booking makes the ninth.
    EXPECT_EQ(written.size(), 3u * 9u) << "three matches of four bags a side, each booked";
    const std::string save = Slurp(s_folder->PathOf("data/product.sav"));
    ASSERT_FALSE(save.empty());
    // The digest is the last word of the end line. A recording without such a line makes at(0)
    // throw, which fails the test.
    EXPECT_EQ(Lines(s_recorded, "end ").at(0).substr(Lines(s_recorded, "end ").at(0).rfind(' ') + 1),
              eng::HexDigest(eng::Fnv1a(save)));
    EXPECT_EQ(Lines(s_recorded, "save ").at(0), "save none") << "the run began as a new player";
    EXPECT_FALSE(Lines(s_recorded, "input ").empty());
    // Parsing and writing again gives the same bytes: every point comes back to the bit.
    std::string error;
    const auto parsed = ParseReplay(s_recorded, "bot.replay", error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(FormatReplay(*parsed), s_recorded);

    std::string out;
    EXPECT_EQ(Play(s_folder->PathOf("bot.replay"), out), 0) << out;
    EXPECT_NE(out.find("played as recorded: "), std::string::npos) << out;
    EXPECT_EQ(out.find("match 1:"), std::string::npos) << "a replay plays the bot's input, not the bot";
    EXPECT_TRUE(TmpIsEmpty()) << "the replay's data folder is left behind";
    // Compared with the bytes read before the replay, so a replay writing into the recorded run's
    // folder would show here.
    EXPECT_EQ(Slurp(s_folder->PathOf("data/product.sav")), save) << "the replay touched the recorded run's folder";

    // A run that begins from a save plays again from it: the second recording starts where the first ended.
    const std::string second = m_tmp.PathOf("second.replay");
    // This run goes on in the shared data folder, so its save may change from here on; the other
    // tests rely only on s_recorded. Play passes neither the clock nor the remote value again, so
    // the replay has to get them from the file.
    ASSERT_EQ(RunRinger("--headless --autoplay 1 --seed 8 --utc-now 1800000000 --remote BoardSize=1 --data-dir " +
                            s_folder->PathOf("data") + " --record " + second,
                        out),
              0)
        << out;
    std::string hex;
    // The byte must be unsigned: a negative char shifted right would index before the digits. Byte
    // 0x4f gives "4", then "f".
    for (const unsigned char c : save) hex += {"0123456789abcdef"[c >> 4], "0123456789abcdef"[c & 15]};
    EXPECT_EQ(Lines(Slurp(second), "save ").at(0), "save " + hex);
    EXPECT_EQ(Play(second, out), 0) << out;
    std::filesystem::remove(second);
    EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(Replay, AChangedFileIsAnsweredWithItsFirstDifference) {
    ASSERT_EQ(s_status, 0);
    const std::vector<std::string> checks = Lines(s_recorded, "check ");
    // The cases below change checks[1], so one check would not be enough.
    ASSERT_GE(checks.size(), 2u);
    const std::string firstCheckFrame = checks[0].substr(6, checks[0].find(' ', 6) - 6);
    // Keeps the leading space, so that it joins straight onto "expected" in the message looked for
    // below.
    const std::string firstRest = checks[0].substr(checks[0].find(" at rest at "));
    // The player's first throw, made longer: where the finger left the screen before the first bag rests.
    std::string release;
    for (const std::string& line : Lines(s_recorded, "input ")) {
        // stoull stops at the space after the frame number. Breaking out is right because inputs
        // are in frame order, which ParseReplay insists on.
        if (std::stoull(line.substr(6)) >= std::stoull(firstCheckFrame)) break;
        // Overwritten by each later release, so the last one before the first check stays.
        if (line.find(" up ") != std::string::npos) release = line;
    }
    // An empty start would match the file's first line, and Changed would spoil the header instead
    // of a throw.
    ASSERT_FALSE(release.empty());

    struct Case {
        std::string start;
        std::function<std::string(std::string)> change;
        int status;
        std::vector<std::string> said;
    };
    // Status 1 means the replay ran and came out different; 2 means the file was refused, as from
    // another build or content. The first case sets the release's last number, its Y, to 1100 and
    // expects the first check to fail; the second edits the first character of a recorded
    // position, so the recording is what is off.
    const Case cases[] = {
        {release, [](std::string line) { return line.substr(0, line.rfind(' ')) + " 1100"; }, 1,
         {"the replay differs from the recording: frame ", ", Player bag 1: expected" + firstRest, ", found at rest at ("}},
        {checks[1], [](std::string line) { return line.replace(line.find("at (") + 4, 1, "7"); }, 1,
         {"the replay differs from the recording: frame ", "bag 1: expected at rest at (7"}},
        {"content ", [](std::string) { return std::string("content 0000000000000000"); }, 2,
         {"content: recorded with content 0000000000000000, this game's is "}},
        {"build ", [](std::string) { return std::string("build ringer 9.9.9"); }, 2,
         {"build: recorded by ringer 9.9.9, this is ringer "}},
        {"end ", [](std::string line) { return line.substr(0, line.rfind(' ')) + " 0123456789abcdef"; }, 1,
         {"the save at the end: expected digest 0123456789abcdef, found "}},
    };
    for (const Case& c : cases) {
        const std::string file = Changed(c.start, c.change);
        std::string out;
        EXPECT_EQ(Play(file, out), c.status) << c.start << ": " << out;
        for (const std::string& piece : c.said) EXPECT_NE(out.find(piece), std::string::npos) << c.start << ": " << out;
        EXPECT_NE(out.find(file + ": "), std::string::npos) << "the error names the file: " << out;
        std::filesystem::remove(file);
        EXPECT_TRUE(TmpIsEmpty()) << c.start;
    }
}

TEST_F(Replay, ABadFileNamesItsLineAndFieldAndFlagsOfTheRunAreRefusedBesideIt) {
    const std::string head = "ringer replay 1\nbuild ringer 0.1.0\ncontent 0123456789abcdef\nseed 5\n";
    const std::string tail = "save none\nprefs none\nend 10 save none\n";
    struct Bad {
        std::string text;
        std::string said;
    };
    // A message starting "r:" and a number blames one line; "r: " alone is for what belongs to the
    // whole file, such as a missing end or flags that clash. Cases without tail also show that a
    // bad line is reported ahead of the missing end.
    const Bad cases[] = {
        {"", "r: empty; expected a replay file"},
        {"ringer replay 2\n", "r:1: expected \"ringer replay 1\""},
        {head + "seed 6\n" + tail, "r:5: seed: given twice"},
        {"ringer replay 1\nseed -1\n", "r:2: seed: expected a whole number from 0"},
        {head + "flag --frames 3\n" + tail, "r:5: flag: expected one of --utc-now"},
        {head + "flag --autoplay 0\n" + tail, "r: flag --autoplay: expected a number of matches from 1 to 1000000"},
        {head + "flag --autoplay 2\nflag --play-level 1\n" + tail, "r: flag --play-level cannot go with --autoplay"},
        {head + "save 0g\n", "r:5: save: expected the file's bytes in hexadecimal"},
        {head + "input 5 down 0 nan 3\n", "r:5: input: down: expected FINGER X Y"},
        {head + "input 5 down 64 1 3\n", "r:5: input: down: expected FINGER X Y, FINGER from 0 to 63"},
        {head + "input 5 key-down Hyper\n", "r:5: input: key-down: expected a key name"},
        {head + "input 5 jump\n", "r:5: input: expected down|move|up"},
        {head + "input 5 text 4\n", "r:5: input: text: expected the text's UTF-8 bytes in hexadecimal"},
        {head + "input 5 up 0 1 1\ninput 4 up 0 1 1\n", "r:6: input: frame 4 comes after frame 5"},
        {head + "input 0 up 0 1 1\n", "r:5: input: expected a frame from 1 to 1000000000"},
        {head + "check 5 hello\n", "r:5: check: expected a line of the referee's"},
        {head + "input 20 up 0 1 1\n" + tail, "r:8: end: frame 10 comes before the last input or check's, 20"},
        {head + "save none\nprefs none\n", "r: end: missing"},
        {head + tail + "seed 1\n", "r:8: expected nothing after the end line"},
        {head + "colour red\n", "r:5: unknown field \"colour\""},
    };
    for (const Bad& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, "r", error)) << c.text;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.text << "\ngave: " << error;
    }
    std::string error;
    // The same head and tail with good lines between them must pass, which shows that the refusals
    // above come from what each case added.
    EXPECT_TRUE(ParseReplay(head + "flag --remote BoardSize=1\ninput 3 text 426f74\n" + tail, "r", error)) << error;

    // Through the binary: a file past its cap, one missing, and flags a replay cannot honour.
    const std::string big = m_tmp.PathOf("big.replay");
    Spill(big, head);
    // Growing the file fills it with zeros to one byte past the cap, the smallest size that has to
    // be refused.
    std::filesystem::resize_file(big, kMaxReplayBytes + 1);
    std::string out;
    EXPECT_EQ(Play(big, out), 2);
    EXPECT_NE(out.find(big + ": "), std::string::npos) << out;
    EXPECT_NE(out.find("(a replay file)"), std::string::npos) << out;
    std::filesystem::remove(big);
    EXPECT_EQ(Play(m_tmp.PathOf("none.replay"), out), 2);
    EXPECT_NE(out.find("none.replay: "), std::string::npos) << out;
    // No x.replay is ever made, so the answer has to name the flag whether or not the file can be
    // read.
    for (const char* flag : {"--seed 3", "--data-dir /tmp", "--autoplay 2", "--record x", "--script s.txt"}) {
        EXPECT_EQ(Play("x.replay", out, flag), 2) << flag;
        // Cuts the flag's value off, as the message names the flag alone: "--seed 3" gives
        // "--seed".
        EXPECT_NE(out.find(std::string(flag).substr(0, std::string(flag).find(' ')) + " cannot go with --replay"),
                  std::string::npos)
            << out;
    }
    // Goes to RunRinger directly, since Play would add --replay, which --record is refused beside.
    EXPECT_EQ(RunRinger("--record x.replay --frames 5", out), 2);
    EXPECT_NE(out.find("--record needs --headless"), std::string::npos) << out;
    // Refused replays must leave no data folder behind either.
    EXPECT_TRUE(TmpIsEmpty());
}

}  // namespace
}  // namespace Zolvar::Test
