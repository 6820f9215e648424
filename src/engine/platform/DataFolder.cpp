/*
 * Keeps one folder path for the whole process and reads or replaces whole files. Open settles the
 * path that path and PathOf then use; the two file methods take complete paths and never consult
 * it. A write goes through a temporary file, a flush, a rename and a folder flush, in that order,
 * and stops at the first step that fails.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace {
std::string& FolderPath() {
    static std::string path;
    return path;
}

// Reads errno, so it has to run before close or unlink, which may change it.
std::string ErrnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Flushes a directory entry change (a rename) to disk.
bool SyncFolder(const std::string& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("cannot open folder", folder);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot flush folder", folder);
    ::close(fd);
    return ok;
}
}  // namespace

bool DataFolder::Open(const std::string& dir, const char* organisation, const char* application, std::string& error) {
    std::string chosen = dir;
    if (chosen.empty()) {
        char* pref = SDL_GetPrefPath(organisation, application);
        if (!pref) {
            error = std::string("no per-user data folder: ") + SDL_GetError();
            return false;
        }
        // The loop below takes trailing separators off: "/data/saves//" becomes "/data/saves",
        // while "/" alone stays.
        chosen = pref;
        SDL_free(pref);
    }
    while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(chosen, ec);
    // With ec clear, the second test still catches a path that is not a folder; the message then
    // has no system reason to add.
    if (ec || !std::filesystem::is_directory(chosen)) {
        error = "cannot create data folder " + chosen + (ec ? ": " + ec.message() : std::string());
        return false;
    }
    FolderPath() = chosen;
    return true;
}

const std::string& DataFolder::path() { return FolderPath(); }

std::string DataFolder::PathOf(std::string_view fileName) { return FolderPath() + "/" + std::string(fileName); }

bool DataFolder::WriteFileAtomically(const std::string& filePath, std::string_view bytes, std::string& error) {
    // A file its owner made read-only is kept as it is, as the owner asked; the rename would replace it.
    struct stat existing {};
    // A missing target makes stat fail and counts as replaceable. Mode 0444 is refused, 0644 is
    // not.
    if (::stat(filePath.c_str(), &existing) == 0 && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        error = "cannot replace " + filePath + ": the file is read-only";
        return false;
    }
    // Beside the target, so that the rename stays within one file system.
    const std::string temp = filePath + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot create", temp);
        return false;
    }
    size_t written = 0;
    // One write may take only part of the bytes: after 4 of 10, the next starts at offset 4.
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = ErrnoText("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // Flushed before the rename, or a power loss could leave the new name on incomplete contents.
    if (::fsync(fd) != 0) {
        error = ErrnoText("cannot flush", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(temp.c_str(), filePath.c_str()) != 0) {
        error = ErrnoText("cannot replace", filePath);
        ::unlink(temp.c_str());
        return false;
    }
    // A failure here returns false although the new file is already in place. A bare file name has
    // an empty parent, hence ".".
    std::string folder = std::filesystem::path(filePath).parent_path().string();
    return SyncFolder(folder.empty() ? "." : folder, error);
}

std::optional<std::string> DataFolder::ReadFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // An empty file gives an empty string, not nullopt.
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace eng
