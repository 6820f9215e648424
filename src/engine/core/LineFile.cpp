/*
 * Appends lines to one open descriptor and keeps a running byte count, so the limit is checked
 * before each write without asking the system; first open and rotation share one open-and-check
 * step.
 */
#include "engine/core/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

bool LineFile::Open(const std::string& path, uint64_t maxBytes, std::string& error) {
    Close();
    m_path = path;
    m_maxBytes = maxBytes;
    return OpenFile(error);
}

bool LineFile::OpenFile(std::string& error) {
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = m_path + ": " + (errno == ELOOP ? kLinkRefused : std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = m_path + ": not a regular file";
        ::close(fd);
        return false;
    }
    // Only now is the old descriptor let go: during a rotation, each earlier return leaves it in
    // m_fd for Append to go on using.
    Close();
    m_fd = fd;
    m_size = static_cast<uint64_t>(st.st_size);
    return true;
}

void LineFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

void LineFile::Append(std::string_view line) {
    if (m_fd < 0) return;
    m_buffer.assign(line);
    m_buffer.push_back('\n');
    // An empty file takes a line of any length, since rotating it would gain nothing. With
    // maxBytes 100 and 95 bytes held, a 5-character line and its newline make 101, so the file
    // rotates.
    if (m_size > 0 && m_size + m_buffer.size() > m_maxBytes) {
        // The older lines go to NAME.1; should the move or the new file fail, lines keep going to the
        // file already open rather than being lost.
        std::string error;
        if (std::rename(m_path.c_str(), (m_path + ".1").c_str()) == 0) OpenFile(error);
    }
    size_t written = 0;
    while (written < m_buffer.size()) {
        const ssize_t n = ::write(m_fd, m_buffer.data() + written, m_buffer.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    m_size += written;
}

}  // namespace eng
