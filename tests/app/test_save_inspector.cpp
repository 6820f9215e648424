/*
 * Runs the save command in-process, with string streams in place of the standard ones, and checks
 * its status, output and files. Success is status 0; a refused command gives status 2, one line of
 * error and no output.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "DataFolderTest.h"
#include "app/SaveInspector.h"
#include "app/SavedDatas.h"

namespace Zolvar {
namespace {

class SaveInspectorTest : public Test::DataFolderTest {
protected:
    // Both outputs are emptied first, so they hold the text of the latest run alone. Passing
    // m_out.str() as input still works: it is a copy made before the call.
    int Run(std::vector<std::string> args, const std::string& input = "") {
        std::istringstream in(input);
        m_out.str("");
        m_err.str("");
        return RunSaveCommand(args, in, m_out, m_err);
    }
    std::ostringstream m_out, m_err;
};

TEST_F(SaveInspectorTest, ShowPrintsWhatWriteWrote) {
    const std::string file = PathOf("product.sav");
    ASSERT_EQ(Run({"write", file}, R"({"softCurrency": 1500, "playerName": "Mia", "unlockedBags": [0, 2]})"), 0)
        << m_err.str();
    SavedDatas expected;
    expected.softCurrency = 1500;
    expected.playerName = "Mia";
    expected.unlockedBags = {0, 2};
    // Keys absent from the JSON take the defaults of a fresh SavedDatas, so the two files match
    // byte for byte.
    EXPECT_EQ(Read("product.sav"), expected.ToFileBytes());

    ASSERT_EQ(Run({"show", file}), 0) << m_err.str();
    EXPECT_EQ(m_out.str(), expected.ToJson() + "\n");
    // What show prints, write takes back unchanged.
    ASSERT_EQ(Run({"write", PathOf("copy.sav")}, m_out.str()), 0);
    EXPECT_EQ(Read("copy.sav"), Read("product.sav"));
}

TEST_F(SaveInspectorTest, BadInputGetsOneLineAndStatusTwo) {
    Write("garbage.sav", "not a save");
    // Each case holds the arguments, the standard input and the start of the expected error line.
    // An unknown key is refused here, although the game's own load ignores one.
    const std::vector<std::tuple<std::vector<std::string>, std::string, std::string>> cases = {
        {{"show"}, "", "usage: ringer save show FILE | ringer save write FILE < JSON"},
        {{"print", "x"}, "", "usage: ringer save show FILE | ringer save write FILE < JSON"},
        {{"show", PathOf("none.sav")}, "", PathOf("none.sav") + ": cannot be read"},
        {{"show", PathOf("garbage.sav")}, "", PathOf("garbage.sav") + ": too short for a save file"},
        {{"write", PathOf("w.sav")}, "{\"softCurrency\":", "standard input: not valid JSON"},
        {{"write", PathOf("w.sav")}, R"({"playRank":-1})",
         R"(standard input: field "playRank" expected a whole number of at least 0)"},
        {{"write", PathOf("w.sav")}, R"({"unlockedFxs":[0,true]})",
         R"(standard input: field "unlockedFxs[1]" expected an integer)"},
        {{"write", PathOf("w.sav")}, R"({"softCurency":5})",
         R"(standard input: field "softCurency" is not a field of the save)"},
        {{"write", PathOf("no/such/folder/w.sav")}, "{}", "cannot create " + PathOf("no/such/folder/w.sav.tmp")},
    };
    for (const auto& [args, input, line] : cases) {
        EXPECT_EQ(Run(args, input), 2) << line;
        const std::string err = m_err.str();
        EXPECT_EQ(err.substr(0, line.size()), line);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(m_out.str(), "");
    }
    // Several cases name w.sav and fail while reading the input, so the target must not have been
    // created.
    EXPECT_FALSE(Exists("w.sav"));
}

}  // namespace
}  // namespace Zolvar
