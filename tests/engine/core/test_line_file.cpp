#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "engine/core/LineFile.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Over any number of lines the file and its one older copy stay within their size, and the newest
// lines are always in the file.
TEST(LineFile, MovesToDotOneAtItsSizeAndKeepsOneOlderFile) {
    const Zolvar::Test::TempFolder folder;
    const std::string path = folder.PathOf("game.log");
    std::ofstream(path) << "from an earlier run\n";
    eng::LineFile file;
    std::string error;
    ASSERT_TRUE(file.Open(path, 40, error)) << error;
    for (int i = 0; i < 100; ++i) file.Append("line " + std::to_string(i));
    EXPECT_EQ(Read(path), "line 97\nline 98\nline 99\n");
    EXPECT_EQ(Read(path + ".1"), "line 92\nline 93\nline 94\nline 95\nline 96\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));

    // A run that opens it again goes on where the last one stopped.
    ASSERT_TRUE(file.Open(path, 40, error)) << error;
    file.Append("again");
    EXPECT_EQ(Read(path), "line 97\nline 98\nline 99\nagain\n");
}

TEST(LineFile, ALinkInItsPlaceIsNotFollowed) {
    const Zolvar::Test::TempFolder folder;
    std::ofstream(folder.PathOf("elsewhere")) << "kept";
    std::filesystem::create_symlink(folder.PathOf("elsewhere"), folder.PathOf("game.log"));
    eng::LineFile file;
    std::string error;
    EXPECT_FALSE(file.Open(folder.PathOf("game.log"), 1 << 20, error));
    EXPECT_EQ(error, folder.PathOf("game.log") + ": is a symbolic link, which the game does not follow");
    file.Append("nothing");
    EXPECT_EQ(Read(folder.PathOf("elsewhere")), "kept");
}

}  // namespace
