// The golden replay: the bot plays a few matches headless with a fixed seed and a fixed clock, and
// what the player keeps of them (each match's line, the save file) must be the stored reference, under
// every compiler. A change that means to alter the game records it again with scripts/update-golden,
// and the reference's diff shows what it altered.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "TempFolder.h"
#include "cli/RunRinger.h"

namespace Zolvar::Test {
namespace {

constexpr const char* kReplay = "--headless --autoplay 5 --seed 3 --utc-now 1800000000";
const std::string kReference = RINGER_TEST_DATA_DIR "/golden_replay.txt";

// The command, each match's line, and the save file as indented JSON.
std::string Record() {
    const TempFolder data;
    std::string out;
    EXPECT_EQ(RunRinger(std::string(kReplay) + " --data-dir " + data.path(), out), 0) << out;
    std::string record = std::string("ringer ") + kReplay + "\n";
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("match ", 0) == 0) record += line + "\n";
    EXPECT_EQ(RunRinger("save show " + data.PathOf("product.sav"), out), 0) << out;
    const nlohmann::json save = nlohmann::json::parse(out, nullptr, false);
    EXPECT_FALSE(save.is_discarded()) << out;
    return record + save.dump(2) + "\n";
}

TEST(GoldenReplay, TheBotsMatchesAndTheSaveFileAreTheReference) {
    const std::string record = Record();
    if (getenv("RINGER_UPDATE_GOLDEN")) {
        std::ofstream(kReference, std::ios::trunc) << record;
        GTEST_SKIP() << "recorded " << kReference;
    }
    std::ifstream in(kReference);
    const std::string reference{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(record, reference) << "The game plays differently from " << kReference
                                 << ". If the change means to alter the game, run scripts/update-golden and "
                                    "commit the new reference with it.";
}

}  // namespace
}  // namespace Zolvar::Test
