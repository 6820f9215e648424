#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<sys/file.h>)
#include <sys/file.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/LineFile.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
struct FolderState {
    std::string path;
    int lockFd = -1;
};
FolderState& Folder() {
    static FolderState state;
    return state;
}
std::string& FolderPath() { return Folder().path; }

// Reads errno, so it has to run before close or unlink, which may change it.
std::string ErrnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// The lock file of folder, opened and locked; -1 with error saying why. The lock goes with the
// process, so a game that is killed frees its folder. A platform without advisory locks runs one
// game at a time anyway.
int LockFolder(const std::string& folder, std::string& error) {
    const std::string file = folder + "/" + DataFolder::kLockFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno == ELOOP ? file + ": " + LineFile::kLinkRefused : ErrnoText("cannot open the lock file", file);
        return -1;
    }
#if __has_include(<sys/file.h>)
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "another game is using the data folder " + folder
                                     : ErrnoText("cannot lock", file);
        ::close(fd);
        return -1;
    }
#endif
    return fd;
}

#ifdef __EMSCRIPTEN__
// A page keeps the data folder in the browser's storage, and copies it there when the game has
// written to it (Module.ringerSync, where the page defines one). The copy happens later, all at once,
// so a closed tab finds the last file that was whole.
void Persist() {
    EM_ASM({
        if (typeof Module.ringerSync === 'function') Module.ringerSync();
    });
}

bool SyncFolder(const std::string&, std::string&) {
    Persist();
    return true;
}
#else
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
#endif

std::optional<std::string> ReadCapped(const std::string& filePath, uint64_t maxBytes, bool followLinks,
                                      std::string& error, ReadFault* fault);

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWriterThread = false;  // a browser page without threads writes on the frame's thread
#else
constexpr bool kWriterThread = true;
#endif

// The writer of the kept files, and all it shares with the game's thread, behind one mutex: the files'
// newest bytes waiting for it, the file it is writing, which failed, and the failures the game's
// thread has still to log. The thread runs from the first file handed to it until
// a flush, so that nothing runs beside a fork or the program's end.
class FileKeeper {
public:
    ~FileKeeper() { Drain(); }

    bool Keep(const std::string& path, std::string_view bytes) {
        bool ok = true;
        {
            std::unique_lock lock(m_mutex);
            m_waiting[path] = std::string(bytes);
            if (StartThread())
                m_changed.notify_all();
            else
                ok = WriteNext(lock);
        }
        LogFailures();
        return ok;
    }

    bool Failed(const std::string& path) {
        std::lock_guard lock(m_mutex);
        return !m_waiting.count(path) && m_writing != path && m_failed.count(path);
    }

    // Waits until no write of path is waiting or under way.
    void AwaitWrites(const std::string& path) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_waiting.count(path) && m_writing != path; });
    }

    void Flush() {
        Drain();
        LogFailures();
    }

private:
    void Drain() {
        if constexpr (kWriterThread) {
            {
                std::lock_guard lock(m_mutex);
                if (!m_thread.joinable()) return;
                m_stopping = true;
                m_changed.notify_all();
            }
            m_thread.join();
            std::lock_guard lock(m_mutex);
            m_thread = std::thread();
            m_stopping = false;
        }
    }

    // Whether the writer thread runs; without one the caller writes.
    bool StartThread() {
        if constexpr (kWriterThread) {
            if (m_thread.joinable()) return true;
            try {
                m_thread = std::thread([this] { Run(); });
                return true;
            } catch (const std::system_error&) {  // out of threads: the frame writes, as it used to
            }
        }
        return false;
    }

    void Run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return !m_waiting.empty() || m_stopping; });
            if (m_waiting.empty()) return;
            WriteNext(lock);
        }
    }

    // Writes the next waiting file, with the lock let go for the disk; false when that failed.
    bool WriteNext(std::unique_lock<std::mutex>& lock) {
        // In turn by name, so that a file handed again at every frame keeps no other one waiting.
        auto next = m_waiting.upper_bound(m_lastWritten);
        auto job = m_waiting.extract(next == m_waiting.end() ? m_waiting.begin() : next);
        const std::string& path = job.key();
        const std::string& bytes = job.mapped();
        m_writing = path;
        lock.unlock();
        // Compared with the disk, not with the last write: a file put back by hand (a test, a player
        // restoring a copy) is replaced all the same. A few kilobytes read cost less than a write.
        std::string error;
        int number = 0;
        const bool ok = ReadCapped(path, bytes.size(), false, error, nullptr) == bytes ||
                        DataFolder::WriteFileAtomically(path, bytes, error, &number);
        lock.lock();
        if (ok) {
            m_failed.erase(path);
            m_said.erase(path);
        } else {
            // By file: the save failing while the preferences are written is still news about the save.
            m_failed.insert(path);
            if (m_said[path].insert(number).second)
                m_toLog.push_back(error + "; the game tries again at each save and says no more of this until one succeeds");
        }
        m_lastWritten = std::move(m_writing);
        m_writing.clear();
        m_changed.notify_all();
        return ok;
    }

    // The log is the game's thread's own.
    void LogFailures() {
        std::vector<std::string> lines;
        {
            std::lock_guard lock(m_mutex);
            lines.swap(m_toLog);
        }
        for (const std::string& line : lines) Log::Error(line);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::string> m_waiting;
    std::string m_writing;
    std::string m_lastWritten;
    std::set<std::string> m_failed;
    std::map<std::string, std::set<int>> m_said;
    std::vector<std::string> m_toLog;
    bool m_stopping = false;
    std::thread m_thread;
};

FileKeeper& Keeper() {
    static FileKeeper keeper;
    return keeper;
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
        chosen = pref;
        SDL_free(pref);
    }
    while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(chosen, ec);
    if (ec || !std::filesystem::is_directory(chosen)) {
        error = "cannot create data folder " + chosen + (ec ? ": " + ec.message() : std::string());
        return false;
    }
    FolderState& state = Folder();
    if (chosen != state.path || state.lockFd < 0) {
        const int lock = LockFolder(chosen, error);
        if (lock < 0) return false;
        // The previous folder's files are written while its lock is still held.
        FlushKeptFiles();
        if (state.lockFd >= 0) ::close(state.lockFd);
        state.lockFd = lock;
    }
    state.path = chosen;
#ifdef __EMSCRIPTEN__
    // The log is written line by line into this folder.
    [[maybe_unused]] static const int logSink = Log::AddSink([](LogLevel, std::string_view) { Persist(); });
#endif
    return true;
}

const std::string& DataFolder::path() { return FolderPath(); }

std::string DataFolder::PathOf(std::string_view fileName) { return FolderPath() + "/" + std::string(fileName); }

bool DataFolder::WriteFileAtomically(const std::string& filePath, std::string_view bytes, std::string& error,
                                     int* errorNumber) {
    auto fail = [&](std::string why, int number) {
        error = std::move(why);
        if (errorNumber) *errorNumber = number;
        return false;
    };
    // A file its owner made read-only is kept as it is, as the owner asked; the rename would replace it.
    struct stat existing {};
    if (::lstat(filePath.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return fail("cannot replace " + filePath + ": the file is read-only", EACCES);
    // A name of this write's own, made here and nowhere else: two writers never share a temporary.
    static std::atomic<uint64_t> writes = 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = filePath + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(writes++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(ErrnoText("cannot create", temp), errno);
    auto failWith = [&](const char* what, const std::string& path) {
        const int number = errno;
        std::string why = ErrnoText(what, path);
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(std::move(why), number);
    };
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return failWith("cannot write", temp);
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return failWith("cannot flush", temp);
    if (::rename(temp.c_str(), filePath.c_str()) != 0) return failWith("cannot replace", filePath);
    ::close(fd);
    std::string folder = std::filesystem::path(filePath).parent_path().string();
    if (!SyncFolder(folder.empty() ? "." : folder, error)) return fail(error, errno);
    return true;
}

void DataFolder::RemoveLeftTemporaries(const std::string& filePath) {
    Keeper().AwaitWrites(filePath);  // the writer's own temporary is no leftover
    const std::filesystem::path target(filePath);
    const std::string prefix = target.filename().string() + ".tmp.";
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find_first_not_of("0123456789.", prefix.size()) == std::string::npos &&
            !entry.is_directory(ec))
            std::filesystem::remove(entry.path(), ec);
    }
}

std::optional<std::string> DataFolder::ReadFile(const std::string& filePath, uint64_t maxBytes, bool followLinks,
                                                std::string& error, ReadFault* fault) {
    Keeper().AwaitWrites(filePath);
    return ReadCapped(filePath, maxBytes, followLinks, error, fault);
}

namespace {
std::optional<std::string> ReadCapped(const std::string& filePath, uint64_t maxBytes, bool followLinks,
                                      std::string& error, ReadFault* fault) {
    auto fail = [&](ReadFault why, std::string text) -> std::optional<std::string> {
        if (fault) *fault = why;
        error = std::move(text);
        return std::nullopt;
    };
    auto unreadable = [&](ReadFault why) {
        return fail(why, std::string("cannot be read (") + std::strerror(errno) + ")");
    };
    const int fd = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        if (errno == ELOOP && !followLinks) return fail(ReadFault::Link, LineFile::kLinkRefused);
        return unreadable(errno == ENOENT ? ReadFault::Missing : ReadFault::Unreadable);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return unreadable(ReadFault::Unreadable);
    if (S_ISDIR(st.st_mode)) return fail(ReadFault::Folder, "is a folder, not a file");
    const std::string tooLarge = "is larger than " + DataFolder::BytesText(maxBytes) + ", the most the game reads of it";
    if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > maxBytes) return fail(ReadFault::TooLarge, tooLarge);
    // A pipe, or a file that grew since: never more than one byte past the cap is read.
    std::string bytes;
    if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    while (bytes.size() <= maxBytes) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof chunk, maxBytes + 1 - bytes.size()));
        const ssize_t n = ::read(fd, chunk, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable(ReadFault::Unreadable);
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    if (bytes.size() > maxBytes) return fail(ReadFault::TooLarge, tooLarge);
    if (fault) *fault = ReadFault::None;
    return bytes;
}
}  // namespace

std::optional<std::string> DataFolder::ReadFile(const std::string& filePath) {
    std::string error;
    return ReadFile(filePath, std::numeric_limits<uint64_t>::max() - 1, true, error);
}

bool DataFolder::KeepFile(const std::string& filePath, std::string_view bytes) { return Keeper().Keep(filePath, bytes); }

bool DataFolder::KeptFileFailed(const std::string& filePath) { return Keeper().Failed(filePath); }

void DataFolder::FlushKeptFiles() { Keeper().Flush(); }

std::string DataFolder::BytesText(uint64_t bytes) {
    const std::string exact = std::to_string(bytes) + " bytes";
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB (" + exact + ")";
    return exact;
}

}  // namespace eng
