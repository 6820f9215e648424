#pragma once
// The application's persistent data folder: save file, preference store, log and analytics live here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Why a capped read gave nothing.
enum class ReadFault { None, Missing, Link, Folder, TooLarge, Unreadable };

class DataFolder {
public:
    // Uses dir when given, else the platform's per-user folder of organisation/application; creates it
    // when missing, and holds its lock file for the rest of the run (or until another folder is
    // opened, the files kept in the previous one written first), so that two games never share one
    // folder. On failure error says why (another game
    // holding the folder among the reasons) and the previous folder stays in use.
    static bool Open(const std::string& dir, const char* organisation, const char* application, std::string& error);
    // The open folder, without a trailing separator; empty until Open succeeds.
    static const std::string& path();
    // path() + "/" + fileName.
    static std::string PathOf(std::string_view fileName);

    // The name of the lock file that Open holds inside the folder.
    static constexpr const char* kLockFileName = "ringer.lock";

    // Writes the whole file or nothing: the bytes go to a file beside the target with a name of its
    // own (no two writers share one), are flushed to disk, then renamed over the target, and the
    // folder itself is flushed so that the rename survives a power loss. A crash at any moment leaves
    // either the previous file or the new one. A read-only target is not replaced. On failure, error
    // says why and errorNumber holds the kind of problem (an errno value).
    static bool WriteFileAtomically(const std::string& filePath, std::string_view bytes, std::string& error,
                                    int* errorNumber = nullptr);
    // WriteFileAtomically for the files the game keeps, done by a writer thread of its own where the
    // platform has threads (else here and now), so that a slow disk never holds up a frame. The writer
    // writes only the newest bytes of each file (bytes handed again before their write began replace
    // the older ones) and nothing when the file already holds them. A failure is logged once for each
    // file and kind of problem (a full disk, a read-only one, a folder in the way), on the caller's
    // thread at its next KeepFile or FlushKeptFiles, and then kept quiet, the file being tried again at
    // its next save, until a write of it succeeds. False when the bytes are known not to be on disk
    // (KeptFileFailed is how a write done on the writer thread says so).
    static bool KeepFile(const std::string& filePath, std::string_view bytes);
    // Whether the newest bytes handed to KeepFile for filePath could not be written.
    static bool KeptFileFailed(const std::string& filePath);
    // Waits until every file handed to KeepFile is written and logs what failed: for a pause or a quit,
    // after which the platform may end the process. Reading a file waits for its own writes anyway.
    static void FlushKeptFiles();

    // Removes the temporaries that writes of filePath cut short by a kill left beside it, once the
    // file's own writes are done. For a game's own file as it starts: the folder's lock keeps every
    // other game out.
    static void RemoveLeftTemporaries(const std::string& filePath);

    // The whole file if it holds at most maxBytes, checked before it is read (after the writes handed to
    // KeepFile for it); a symbolic link is
    // refused unless followLinks. Otherwise nothing, with fault saying why and error saying it in
    // words that follow the file's name ("is a folder, not a file").
    static std::optional<std::string> ReadFile(const std::string& filePath, uint64_t maxBytes, bool followLinks,
                                               std::string& error, ReadFault* fault = nullptr);
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& filePath);
    // "1 MiB (1048576 bytes)": a cap as a message gives it.
    static std::string BytesText(uint64_t bytes);
};

}  // namespace eng
