#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::PlayerPrefs::Open(m_file);
    }
    void TearDown() override { eng::DataFolder::FlushKeptFiles(); }  // no write lands in a folder being removed
    void Reopen() { eng::PlayerPrefs::Open(m_file); }

    const Zolvar::Test::TempFolder m_folder;
    // Must stay below m_folder: members are initialised in declaration order, and this one asks
    // the folder for its path.
    const std::string m_file = m_folder.PathOf("prefs.json");
};

TEST_F(PreferenceStoreTest, ValuesOfEveryKindSurviveReopening) {
    eng::PlayerPrefs::SetInt("sound", -7);
    eng::PlayerPrefs::SetFloat("music", 0.35f);
    // C3 AB is a two-byte UTF-8 letter, so both non-ASCII bytes and embedded quotes have to
    // survive the file's escaping. The space after it also ends the hex escape.
    eng::PlayerPrefs::SetString("name", "Zo\xC3\xAB \"quoted\"");
    eng::PlayerPrefs::SetInt("gone", 1);
    eng::PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(eng::PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("sound"), -7);
    // Compared exactly: the text form has to carry enough digits to give back the same float.
    EXPECT_EQ(eng::PlayerPrefs::GetFloat("music"), 0.35f);
    EXPECT_EQ(eng::PlayerPrefs::GetString("name"), "Zo\xC3\xAB \"quoted\"");
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("gone"));

    eng::PlayerPrefs::DeleteAll();
    ASSERT_TRUE(eng::PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("sound"));
}

TEST_F(PreferenceStoreTest, AbsentKeysAndOtherKindsGiveTheDefault) {
    eng::PlayerPrefs::SetFloat("volume", 0.5f);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("missing", 4), 4);
    EXPECT_EQ(eng::PlayerPrefs::GetString("missing", "x"), "x");
    // The stored 0.5 is a float, so asking for an int gives the caller's 9, not a converted 0.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("volume", 9), 9);
    EXPECT_EQ(eng::PlayerPrefs::GetString("volume", "y"), "y");
    EXPECT_EQ(eng::PlayerPrefs::GetFloat("volume", 2.0f), 0.5f);
}

TEST_F(PreferenceStoreTest, AWriteCutShortByACrashKeepsThePreviousValues) {
    eng::PlayerPrefs::SetInt("rank", 12);
    ASSERT_TRUE(eng::PlayerPrefs::Save());
    // What a crash in the middle of the next write leaves behind: half a file beside the real one.
    const std::string left = m_file + ".tmp.1.0";
    std::ofstream(left) << "{\"rank\":{\"int\":1";
    Reopen();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("rank"), 12);
    eng::PlayerPrefs::SetInt("rank", 13);
    ASSERT_TRUE(eng::PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("rank"), 13);
    // The half file is gone, and the writes left nothing of their own beside the file.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(m_file).parent_path()))
        files += entry.path() != m_file;
    EXPECT_EQ(files, 0u);
}

TEST_F(PreferenceStoreTest, AFileThatIsNotAStoreStartsEmptyAndIsKeptAside) {
    // The second text holds a complete rank entry before the cut, so a missing rank shows that
    // nothing is salvaged from a damaged file.
    for (const char* bytes : {"\x01garbage", R"({"rank":{"int":3},"name":{"str)"}) {  // the second one cut short
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the file is opened again.
        std::ofstream(m_file) << bytes;
        Reopen();
        EXPECT_FALSE(eng::PlayerPrefs::HasKey("rank")) << bytes;
        // On the second round a .corrupt file from the first already exists, and matching the new
        // bytes means it was replaced.
        EXPECT_EQ(eng::DataFolder::ReadFile(m_file + ".corrupt").value_or(""), bytes);
        EXPECT_FALSE(std::filesystem::exists(m_file));
    }
    eng::PlayerPrefs::SetInt("rank", 2);
    ASSERT_TRUE(eng::PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("rank"), 2);
}

// A file's inode number: a write replaces the file, and with it the number.
ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(PreferenceStoreTest, SettingWhatIsStoredWritesNothing) {
    eng::PlayerPrefs::SetInt("sound", 1);
    eng::PlayerPrefs::SetFloat("music", 0.5f);
    ASSERT_TRUE(eng::PlayerPrefs::Save());
    eng::DataFolder::FlushKeptFiles();
    const ino_t written = Inode(m_file);
    eng::PlayerPrefs::SetInt("sound", 1);
    eng::PlayerPrefs::SetFloat("music", 0.5f);
    ASSERT_TRUE(eng::PlayerPrefs::Save());
    Reopen();  // a new run, whose first save holds what the file holds
    eng::PlayerPrefs::SetInt("sound", 0);
    eng::PlayerPrefs::SetInt("sound", 1);
    ASSERT_TRUE(eng::PlayerPrefs::Save());
    eng::DataFolder::FlushKeptFiles();
    EXPECT_EQ(Inode(m_file), written);
}

// The writer thread writes the newest bytes a file was handed, only when they are new to it, and a read
// of the file waits for them.
TEST_F(PreferenceStoreTest, KeptFilesHoldTheNewestBytesAndAreReadBackAsSuchAtOnce) {
    const std::string file = m_folder.PathOf("kept");
    for (int i = 0; i <= 500; ++i) ASSERT_TRUE(eng::DataFolder::KeepFile(file, "version " + std::to_string(i)));
    EXPECT_EQ(eng::DataFolder::ReadFile(file).value_or(""), "version 500");
    const ino_t written = Inode(file);
    ASSERT_TRUE(eng::DataFolder::KeepFile(file, "version 500"));
    eng::DataFolder::FlushKeptFiles();
    EXPECT_EQ(Inode(file), written);

    // Bytes the file already holds, put there by someone else, are not written again either.
    const std::string other = m_folder.PathOf("other");
    std::ofstream(other) << "same";
    const ino_t before = Inode(other);
    ASSERT_TRUE(eng::DataFolder::KeepFile(other, "same"));
    eng::DataFolder::FlushKeptFiles();
    EXPECT_EQ(Inode(other), before);
    ASSERT_TRUE(eng::DataFolder::KeepFile(other, "new"));
    EXPECT_EQ(eng::DataFolder::ReadFile(other).value_or(""), "new");
    // And what is compared is the disk: bytes written before and changed since by hand are written again.
    std::ofstream(other) << "by hand";
    ASSERT_TRUE(eng::DataFolder::KeepFile(other, "new"));
    EXPECT_EQ(eng::DataFolder::ReadFile(other).value_or(""), "new");
    EXPECT_FALSE(eng::DataFolder::KeptFileFailed(other));
}

TEST(DataFolderTest, CreatesTheFolderAndRefusesAFile) {
    const Zolvar::Test::TempFolder folder;
    const std::string& root = folder.path();
    std::string error;
    ASSERT_TRUE(eng::DataFolder::Open(root + "/a/b/", "Zolvar", "Ringer", error)) << error;
    EXPECT_EQ(eng::DataFolder::path(), root + "/a/b");
    EXPECT_TRUE(std::filesystem::is_directory(root + "/a/b"));
    EXPECT_EQ(eng::DataFolder::PathOf("product.sav"), root + "/a/b/product.sav");

    std::ofstream(root + "/file") << "x";
    EXPECT_FALSE(eng::DataFolder::Open(root + "/file", "Zolvar", "Ringer", error));
    EXPECT_NE(error.find(root + "/file"), std::string::npos);
    // A refused folder leaves the one opened before in force.
    EXPECT_EQ(eng::DataFolder::path(), root + "/a/b");
}

}  // namespace
