#pragma once
// A test with a data folder of its own: the engine's data folder and preference store opened in a
// fresh folder at SetUp, and the log caught and kept off the terminal. TearDown removes the folder, so
// a derived fixture ends what saves on its way out (its engine) first; TearDown and SetUp again give a
// case a fresh folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"

namespace Zolvar::Test {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder.emplace();
        m_dir = m_folder->path();
        eng::Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(eng::DataFolder::Open(m_dir, "Zolvar", "Ringer", error)) << error;
        eng::PlayerPrefs::Open(PathOf("prefs.json"));
        m_sink = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) { m_log.emplace_back(line); });
    }
    void TearDown() override {
        eng::DataFolder::FlushKeptFiles();  // no write lands in a folder being removed
        eng::Log::RemoveSink(m_sink);
        m_folder.reset();
    }

    std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }
    bool Exists(const std::string& name) const {
        eng::DataFolder::FlushKeptFiles();
        return std::filesystem::exists(PathOf(name));
    }
    std::string Read(const std::string& name) const { return eng::DataFolder::ReadFile(PathOf(name)).value_or(""); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    size_t LogCount(const std::string& line) const {
        return static_cast<size_t>(std::count(m_log.begin(), m_log.end(), line));
    }
    bool Logged(const std::string& part) const {
        return std::any_of(m_log.begin(), m_log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::optional<TempFolder> m_folder;
    std::string m_dir;
    std::vector<std::string> m_log;
    int m_sink = 0;
};

}  // namespace Zolvar::Test
