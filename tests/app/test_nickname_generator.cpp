/*
 * Tests the opponent nickname list that NicknameGenerator::Init fills from a text resource, with
 * the resource root pointed at the test folder.
 */
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "app/NicknameGenerator.h"
#include "engine/core/Random.h"
#include "engine/platform/TextResources.h"

namespace Zolvar {
namespace {

class NicknameTest : public Test::DataFolderTest {
protected:
    // The root is static and outlives the test, so it is saved here and put back in TearDown.
    void SetUp() override {
        DataFolderTest::SetUp();
        m_root = eng::TextResources::root();
        eng::TextResources::SetRoot(m_dir);
    }
    void TearDown() override {
        eng::TextResources::SetRoot(m_root);
        DataFolderTest::TearDown();
    }
    std::string m_root;
};

TEST_F(NicknameTest, OneNicknamePerLineWithEmptyLinesKept) {
    Write("nicknames.txt", "Ace\nBo\n\nCy\n");
    NicknameGenerator::Init();
    // The text after the last newline counts as a line too, so four newlines give five entries,
    // the last one empty.
    EXPECT_EQ(NicknameGenerator::nicknames, (std::vector<std::string>{"Ace", "Bo", "", "Cy", ""}));
    eng::Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
        const std::string name = NicknameGenerator::GetRandomNickname();
        EXPECT_NE(std::find(NicknameGenerator::nicknames.begin(), NicknameGenerator::nicknames.end(), name),
                  NicknameGenerator::nicknames.end());
    }
}

TEST_F(NicknameTest, WithoutTheResourceOpponentsAreNameless) {
    NicknameGenerator::Init();
    EXPECT_TRUE(NicknameGenerator::nicknames.empty());
    EXPECT_EQ(NicknameGenerator::GetRandomNickname(), "");
    EXPECT_EQ(LogCount("NicknameGenerator - no \"nicknames\" text resource; opponents have no name"), 1u);
}

}  // namespace
}  // namespace Zolvar
