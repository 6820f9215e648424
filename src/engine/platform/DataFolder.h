#pragma once
// The application's persistent data folder: save file, preference store, log and analytics live here.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DataFolder {
public:
    // Uses dir when given, else the platform's per-user folder of organisation/application; creates it
    // when missing. On failure error says why and the previous folder stays in use.
    static bool Open(const std::string& dir, const char* organisation, const char* application, std::string& error);
    // The open folder, without a trailing separator; empty until Open succeeds.
    static const std::string& path();
    // path() + "/" + fileName.
    static std::string PathOf(std::string_view fileName);

    // Writes the whole file or nothing: the bytes go to a file beside the target, are flushed to disk,
    // then renamed over the target, and the folder itself is flushed so that the rename survives a
    // power loss. A crash at any moment leaves either the previous file or the new one. A read-only
    // target is not replaced.
    static bool WriteFileAtomically(const std::string& filePath, std::string_view bytes, std::string& error);
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& filePath);
};

}  // namespace eng
