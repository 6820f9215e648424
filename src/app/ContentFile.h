#pragma once
// Reading records from JSON: authored content (files under content/) and the save file's text. A file
// that is missing, is not JSON, or holds a field of the wrong type throws ContentError with one line
// naming the file, the field and what was expected, e.g.
//   content/game_config.json: field "game.letWinCount" expected an integer
// Absent fields keep the defaults of the record being read. Content objects refuse fields nobody read
// (ContentObject::Finish), so a misspelt name never passes silently.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Zolvar {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContentNode;

class ContentFile {
public:
    // The folder content files are read from; empty: the content shipped with the game.
    static void SetFolder(std::string folder);
    // The folder in use: the one set, or the content shipped with the game.
    static std::string Folder();
    static std::string PathOf(const std::string& name);
    // How errors name a file of the content folder: "content/NAME" for the built-in content.
    static std::string DisplayNameOf(const std::string& name);
    // The most a content file (or a --remote-file) may hold: the largest shipped one holds 13 KB.
    static constexpr uint64_t kMaxFileBytes = 16 << 20;
    // A file of the content folder, by name ("game_config.json").
    static ContentFile Open(const std::string& name);
    // Any JSON file, named in errors as given; one past kMaxFileBytes is refused before it is read.
    static ContentFile OpenPath(const std::string& path);
    // JSON text read from elsewhere, named displayName in errors.
    static ContentFile FromText(std::string displayName, std::string_view text);

    const std::string& displayName() const { return m_displayName; }
    ContentNode root() const;

private:
    ContentFile(std::string displayName, nlohmann::json doc) : m_displayName(std::move(displayName)), m_doc(std::move(doc)) {}
    std::string m_displayName;
    nlohmann::json m_doc;
};

// A value inside a content file, with the path that names it in errors.
class ContentNode {
public:
    ContentNode(const std::string& file, const nlohmann::json& value, std::string field)
        : m_file(&file), m_value(&value), m_field(std::move(field)) {}

    const nlohmann::json& json() const { return *m_value; }
    const std::string& file() const { return *m_file; }
    const std::string& field() const { return m_field; }
    ContentNode Child(const std::string& key) const;
    ContentNode Element(size_t index) const;
    [[noreturn]] void Fail(const std::string& expected) const;

    void Get(int32_t& out) const;
    void Get(uint32_t& out) const;
    void Get(uint64_t& out) const;
    void Get(float& out) const;
    void Get(double& out) const;
    void Get(bool& out) const;
    void Get(std::string& out) const;
    void Get(eng::Vector2& out) const;  // [x, y]
    template <class T>
    void Get(std::vector<T>& out) const {
        if (!m_value->is_array()) Fail("an array");
        out.assign(m_value->size(), T{});
        for (size_t i = 0; i < out.size(); ++i) {
            T value{};  // through a local, so that std::vector<bool> works too
            Element(i).Get(value);
            out[i] = value;
        }
    }
    // An array of exactly count entries; what names the entries in the error ("4 integers").
    template <class T>
    void GetExactly(std::vector<T>& out, size_t count, const std::string& what) const {
        if (!m_value->is_array() || m_value->size() != count) Fail("an array of " + what);
        Get(out);
    }

private:
    const std::string* m_file;
    const nlohmann::json* m_value;
    std::string m_field;
};

// The fields of one JSON object, read one by one; Finish refuses the ones nobody read.
class ContentObject {
public:
    explicit ContentObject(const ContentNode& node);

    bool Has(const std::string& key) const { return m_node.json().contains(key); }
    // The field as a node; it counts as read.
    ContentNode Field(const std::string& key);
    // Reads the field into out when present; absent keeps out as it is.
    template <class T>
    void Read(const std::string& key, T& out) {
        if (Has(key)) Field(key).Get(out);
    }
    void Finish() const;

private:
    ContentNode m_node;
    std::set<std::string> m_read;
};

}  // namespace Zolvar
