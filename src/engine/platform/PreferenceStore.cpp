/*
 * Keeps typed preferences in one in-memory map, filled from a JSON file by Open and written back
 * by Save. The typed getters and setters all go through Get and Set, and a changed flag records
 * whether memory differs from what was last written. Open comes first, since it replaces the whole
 * state, values not yet saved included.
 */
#include "engine/platform/PreferenceStore.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace eng {

namespace {
// On disk: {"key": {"int": 1}, "other": {"float": 0.5}, "name": {"string": "x"}}.
using Value = std::variant<int, float, std::string>;
// Same order as the alternatives of Value: Save picks the name by the variant's index, and
// ReadValue tests these names by position.
constexpr const char* kKindNames[] = {"int", "float", "string"};

struct Store {
    std::string path;
    std::map<std::string, Value> values;
    bool changed = false;
};
Store& State() {
    static Store store;
    return store;
}

template <class T>
T Get(const std::string& key, T defaultValue) {
    const Store& s = State();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    // Null when the key holds another kind, so an int 1 read as a float gives the default, not
    // 1.0.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void Set(const std::string& key, Value value) {
    Store& s = State();
    auto it = s.values.find(key);
    // Variants of different kinds are unequal, so storing 1.0f over an int 1 replaces it and
    // counts as a change.
    if (it != s.values.end() && it->second == value) return;  // setting what is stored is no change to write
    s.values[key] = std::move(value);
    s.changed = true;
}

// Accepts only an object with a single member whose name fits its value; anything else gives
// nothing, and Open skips that key alone. {"float": 1} is read as 1.0f, while {"int": 1.5} and
// {"int": 3000000000} are dropped.
std::optional<Value> ReadValue(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const std::string& kind = entry.begin().key();
    const nlohmann::json& v = entry.begin().value();
    if (kind == kKindNames[0] && v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i >= INT32_MIN && i <= INT32_MAX) return Value(static_cast<int>(i));
    } else if (kind == kKindNames[1] && v.is_number()) {
        // A number past a float's range is no float.
        const auto d = v.get<double>();
        // Compared as a double, before narrowing: 1e39 would not fit a float.
        if (std::fabs(d) <= std::numeric_limits<float>::max()) return Value(static_cast<float>(d));
    } else if (kind == kKindNames[2] && v.is_string()) {
        return Value(v.get<std::string>());
    }
    return std::nullopt;
}
}  // namespace

void PlayerPrefs::Open(const std::string& filePath) {
    Store& s = State();
    // The path is set before reading, so every early return below leaves an empty store that can
    // still be saved.
    s = Store{filePath, {}, false};
    DataFolder::RemoveLeftTemporaries(filePath);
    std::string why;
    ReadFault fault = ReadFault::None;
    auto text = DataFolder::ReadFile(filePath, kMaxFileBytes, false, why, &fault);
    // No file yet, as on a first run: nothing to move aside or warn about.
    if (fault == ReadFault::Missing) return;
    // Parsing without exceptions yields a discarded value for bad JSON, which fails the object
    // test below just as unreadable text does.
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        // The next save would replace the file; what it held stays beside it for whoever wants it.
        std::error_code ec;
        std::filesystem::rename(filePath, filePath + ".corrupt", ec);
        Log::Warning("Preferences in " + filePath + (text ? " cannot be read" : ": " + why) + "; starting with none" +
                     (ec ? ", and the file could not be moved aside: " + ec.message()
                         : ", the file is kept as " + std::filesystem::path(filePath).filename().string() + ".corrupt"));
        return;
    }
    for (const auto& [key, entry] : doc.items())
        if (auto value = ReadValue(entry)) s.values.emplace(key, std::move(*value));
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return State().values.count(key) != 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = State();
    if (s.values.erase(key)) s.changed = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = State();
    if (!s.values.empty()) s.changed = true;
    s.values.clear();
}

bool PlayerPrefs::Save() {
    Store& s = State();
    // A store without a path has nowhere to write and reports success. Unchanged values are still
    // written again after a failed write.
    if (s.path.empty() || (!s.changed && !SaveFailed())) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& entry : s.values)
        std::visit([&](const auto& v) { doc[entry.first] = {{kKindNames[entry.second.index()], v}}; }, entry.second);
    // Bytes that are not valid UTF-8 become replacement characters, where the default handler
    // would throw. On failure the changed flag stays set, so the next Save tries again.
    if (!DataFolder::KeepFile(s.path, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) return false;
    s.changed = false;
    return true;
}

bool PlayerPrefs::SaveFailed() {
    const Store& s = State();
    return !s.path.empty() && DataFolder::KeptFileFailed(s.path);
}

}  // namespace eng
