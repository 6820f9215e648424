/*
 * Gives a test fixture its own directory from mkdtemp, opens the engine's data folder and
 * preferences in it, and gathers log lines in a vector that tests can count.
 */
#pragma once
// A fresh data folder per test, with the preference store opened in it and the log kept quiet.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"

namespace Zolvar::Test {

class DataFolderTest : public ::testing::Test {
protected:
    // The data folder has to be opened before the preferences, because their path comes from
    // eng::DataFolder::PathOf and not from the fixture's own PathOf.
    void SetUp() override {
        eng::Log::SetEcho(false);
        // mkdtemp writes the unique name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/ringer_app_XXXXXX";
        m_dir = mkdtemp(pattern);
        std::string error;
        ASSERT_TRUE(eng::DataFolder::Open(m_dir, "Zolvar", "Ringer", error)) << error;
        eng::PlayerPrefs::Open(eng::DataFolder::PathOf("prefs.json"));
        m_sink = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) { m_log.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is.
        eng::Log::RemoveSink(m_sink);
        std::filesystem::remove_all(m_dir);
    }

    std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
    std::string Read(const std::string& name) const { return eng::DataFolder::ReadFile(PathOf(name)).value_or(""); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    size_t LogCount(const std::string& line) const {
        size_t n = 0;
        for (auto& l : m_log) n += l == line;
        return n;
    }

    std::string m_dir;
    std::vector<std::string> m_log;
    int m_sink = 0;
};

}  // namespace Zolvar::Test
