#pragma once
// A fresh folder under /tmp for one test (its data folder, a copy of the content...), removed with
// everything in it when the test is done.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace Zolvar::Test {

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/ringer_test_XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string PathOf(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

}  // namespace Zolvar::Test
