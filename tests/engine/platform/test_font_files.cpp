#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FontFiles.h"

namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The fonts scripts/setup installs are found wherever the system keeps them, in the order asked, and a
// family the machine lacks gives way to the machine's own bold sans-serif.
TEST(FontFiles, TheFamiliesAskedForAreFoundInOrderAndAMissingOneGivesWay) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a browser's fonts come in the page's data file, which node does not load";
#endif
    const auto both = eng::FindBoldFonts({"Comfortaa", "DejaVu Sans"});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(FileName(both[0]), "Comfortaa-Bold.ttf");
    EXPECT_EQ(FileName(both[1]), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(eng::FindBoldFonts({"DejaVu Sans", "Comfortaa"})[0], both[1]);

    const auto some = eng::FindBoldFonts({"No Such Family", "DejaVu Sans"});
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some[0], both[1]);

    const auto none = eng::FindBoldFonts({"No Such Family"});
    ASSERT_EQ(none.size(), 1u) << "the machine's own sans-serif stands in";
    EXPECT_TRUE(std::filesystem::exists(none[0])) << none[0];
}

}  // namespace
