#pragma once
// A file that lines are appended to and that never grows past a size: when a line would take it past
// maxBytes, the file is moved to NAME.1 (replacing the older one) and a new one begins. It is opened
// without following a symbolic link, so that a link planted in its place cannot send the lines to a
// file elsewhere.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class LineFile {
public:
    // How a file opened without following links refuses one, after the file's name and ": ".
    static constexpr const char* kLinkRefused = "is a symbolic link, which the game does not follow";

    LineFile() = default;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;
    ~LineFile() { Close(); }

    // Appends to path from now on; false, with error saying why, when it cannot be opened.
    bool Open(const std::string& path, uint64_t maxBytes, std::string& error);
    void Close();
    bool isOpen() const { return m_fd >= 0; }
    // Writes line and a newline in one write.
    void Append(std::string_view line);

private:
    bool OpenFile(std::string& error);

    std::string m_path;
    std::string m_buffer;
    uint64_t m_maxBytes = 0;
    uint64_t m_size = 0;
    int m_fd = -1;
};

}  // namespace eng
