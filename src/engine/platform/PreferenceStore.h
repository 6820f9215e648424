#pragma once
// Key-value preference store: integers, floats and strings by key, kept in one file of the data folder.
// Values live in memory; Save writes them so that a crash in the middle keeps the previous file.
#include <cstdint>
#include <string>

namespace eng {

class PlayerPrefs {
public:
    // The most a store's file may hold: a few hundred bytes are real.
    static constexpr uint64_t kMaxFileBytes = 1 << 20;
    // Reads the store kept in filePath. A missing or unreadable file gives an empty store (an unreadable
    // one, one past kMaxFileBytes or a symbolic link is moved aside as filePath.corrupt); later saves go
    // to filePath. What writes cut short by a kill left beside it is removed.
    static void Open(const std::string& filePath);
    // A key holds one kind of value; reading it as another kind gives the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store (through DataFolder::KeepFile) when something changed since the last write, or
    // the last write failed; false when the file is known not to be written (said in the log once for
    // each kind of problem).
    static bool Save();
    // Whether the newest write of the store could not be made.
    static bool SaveFailed();
};

}  // namespace eng
