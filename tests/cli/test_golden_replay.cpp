// The golden replay: the bot plays fourteen matches headless with a fixed seed and a fixed clock (among
// them a money bonus stage and tournament matches), and what each match leaves must be the stored
// reference, under every compiler: its line, the frames it took from its first throw to its booking, a
// hash of where every bag came to rest (position and rotation, as game.log rounds them) and a digest of
// the saved state once it was booked, then the save file itself. As in a physics engine's determinism
// test, a change that moves any bag by a tenth of a millimetre or a frame shows. A change that means to
// alter the game records it again with scripts/update-golden, and the reference's diff shows which
// matches it altered.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "cli/RunRinger.h"

namespace Zolvar::Test {
namespace {

constexpr const char* kReplay = "--headless --autoplay 14 --seed 3 --utc-now 1800000000";
const std::string kReference = RINGER_TEST_DATA_DIR "/golden_replay.txt";

bool StartsWith(const std::string& line, const std::string& start) { return line.rfind(start, 0) == 0; }

uint64_t Fnv1a(const std::string& text, uint64_t hash = 14695981039346656037ull) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(uint64_t value) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
    return hex;
}

// One line per booked match from game.log: the rests before its booking, and the booking's frames and
// saved state ("Match booked: won 7 - 5 in 1520 frames, saved state 0123...").
std::vector<std::string> Bookings(const std::string& log) {
    std::vector<std::string> bookings;
    std::istringstream lines(log);
    uint64_t rests = Fnv1a("");
    int bags = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" at rest at (") != std::string::npos) {
            rests = Fnv1a(line + "\n", rests);
            ++bags;
            continue;
        }
        if (!StartsWith(line, "Match booked: ") && !StartsWith(line, "Bonus stage booked: ")) continue;
        const size_t in = line.rfind(" in "), state = line.rfind(", saved state ");
        if (in == std::string::npos || state == std::string::npos || state < in) {
            ADD_FAILURE() << "game.log: a booking line without its frames and saved state: " << line;
            continue;
        }
        bookings.push_back("  " + line.substr(in + 4, state - in - 4) + ", " + std::to_string(bags) + " bags at rest " +
                           Hex(rests) + line.substr(state));
        rests = Fnv1a("");
        bags = 0;
    }
    return bookings;
}

// The command; each match's line with its record under it; the save file as indented JSON.
std::string Record() {
    const TempFolder data;
    std::string out;
    EXPECT_EQ(RunRinger(std::string(kReplay) + " --data-dir " + data.path(), out), 0) << out;
    std::vector<std::string> matches;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (StartsWith(line, "match ")) matches.push_back(line);
    std::ifstream in(data.PathOf("game.log"));
    const std::vector<std::string> bookings = Bookings({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    EXPECT_EQ(bookings.size(), matches.size()) << "every match the bot reports is booked once";
    std::string record = std::string("ringer ") + kReplay + "\n";
    for (size_t i = 0; i < matches.size(); ++i) record += matches[i] + "\n" + (i < bookings.size() ? bookings[i] + "\n" : "");
    EXPECT_EQ(RunRinger("save show " + data.PathOf("product.sav"), out), 0) << out;
    const nlohmann::json save = nlohmann::json::parse(out, nullptr, false);
    EXPECT_FALSE(save.is_discarded()) << out;
    return record + save.dump(2) + "\n";
}

TEST(GoldenReplay, TheBotsMatchesTheirBagsAndTheSaveFileAreTheReference) {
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
