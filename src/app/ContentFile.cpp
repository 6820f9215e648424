/*
 * Reads JSON content into typed values and turns each fault into a ContentError that names the
 * file and the field. A file is found in the chosen or the shipped folder, parsed whole, and
 * handed out as nodes that carry their value and their path from the root. A missing field causes
 * no error when a node is made for it, only when a typed Get reads it. ContentObject adds the
 * opposite check, that the file has no field the reader did not ask for.
 */
#include "app/ContentFile.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/platform/DataFolder.h"
#include "engine/platform/ProgramFolder.h"

namespace Zolvar {

namespace {
std::string& ChosenFolder() {
    // A static inside the function exists from its first use, whatever the order in which source
    // files are initialised.
    static std::string folder;
    return folder;
}

// The content shipped with the game lies at the same place relative to the program in an installed tree
// (bin/ringer, share/ringer/content) and in a build tree, so no source path is compiled in.
const std::string& ShippedFolder() {
    static const std::string folder =
        (std::filesystem::path(eng::ProgramFolder()) / RINGER_CONTENT_FROM_PROGRAM).lexically_normal().string();
    return folder;
}

// Accepts whole numbers that fit T exactly and fails on the rest: 4294967296 or -1 for a uint32_t,
// and also 3.0, which the parser stores as floating point. out is written only on success.
template <class T>
void GetWhole(const ContentNode& node, T& out, const char* expected) {
    const nlohmann::json& v = node.json();
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            out = static_cast<T>(u);
            return;
        }
    } else if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        // The sign is tested before the cast to unsigned, where a negative number would turn into
        // a huge one and be refused even for a signed T.
        if (i >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
            (i < 0 || static_cast<uint64_t>(i) <= static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
            out = static_cast<T>(i);
            return;
        }
    }
    node.Fail(expected);
}
}  // namespace

void ContentFile::SetFolder(std::string folder) { ChosenFolder() = std::move(folder); }

// An empty choice means the shipped folder, so setting an empty folder goes back to it.
std::string ContentFile::Folder() { return ChosenFolder().empty() ? ShippedFolder() : ChosenFolder(); }

std::string ContentFile::PathOf(const std::string& name) { return Folder() + "/" + name; }

std::string ContentFile::DisplayNameOf(const std::string& name) {
    return ChosenFolder().empty() ? "content/" + name : PathOf(name);
}

ContentFile ContentFile::Open(const std::string& name) {
    ContentFile file = OpenPath(PathOf(name));
    file.m_displayName = DisplayNameOf(name);
    return file;
}

ContentFile ContentFile::OpenPath(const std::string& path) {
    std::string shown = path;
    // Searching backwards from position 0 tests only the start of the path. The slash keeps a
    // sibling folder whose name merely begins the same from matching.
    if (ChosenFolder().empty() && path.rfind(ShippedFolder() + "/", 0) == 0)
        shown = "content/" + path.substr(ShippedFolder().size() + 1);
    std::string why;
    const auto text = eng::DataFolder::ReadFile(path, kMaxFileBytes, true, why);
    if (!text) throw ContentError(shown + ": " + why + ", expected a JSON file");
    return FromText(shown, *text);
}

ContentFile ContentFile::FromText(std::string displayName, std::string_view text) {
    try {
        auto doc = nlohmann::json::parse(text);
        // The name is moved only after parsing has succeeded, so the handler below still has it
        // for the message.
        return ContentFile(std::move(displayName), std::move(doc));
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number out of range
        std::string what = e.what();
        // The library starts its messages with a bracketed identifier; the text after it is what a
        // reader of the error needs.
        auto at = what.find("] ");
        throw ContentError(displayName + ": not valid JSON (" + (at == std::string::npos ? what : what.substr(at + 2)) + ")");
    }
}

ContentNode ContentFile::root() const { return ContentNode(m_displayName, m_doc, ""); }

namespace {
// What a field that is not there reads as: it fails every Get with the field's name in the error.
const nlohmann::json kAbsent;
}  // namespace

ContentNode ContentNode::Child(const std::string& key) const {
    // A value that is not an object yields the end iterator and so counts as lacking the key.
    // Paths grow by dots: key "b" under field "a" becomes "a.b".
    const auto it = m_value->is_object() ? m_value->find(key) : m_value->end();
    return ContentNode(*m_file, it != m_value->end() ? *it : kAbsent, m_field.empty() ? key : m_field + "." + key);
}

ContentNode ContentNode::Element(size_t index) const {
    const bool there = m_value->is_array() && index < m_value->size();
    return ContentNode(*m_file, there ? (*m_value)[index] : kAbsent, m_field + "[" + std::to_string(index) + "]");
}

void ContentNode::Fail(const std::string& expected) const {
    if (m_field.empty()) throw ContentError(*m_file + ": expected " + expected + " at the top level");
    throw ContentError(*m_file + ": field \"" + m_field + "\" expected " + expected);
}

void ContentNode::Get(int32_t& out) const { GetWhole(*this, out, "an integer"); }
void ContentNode::Get(uint32_t& out) const { GetWhole(*this, out, "a whole number from 0 to 4294967295"); }
void ContentNode::Get(uint64_t& out) const { GetWhole(*this, out, "a whole number of at least 0"); }

// JSON has no infinity, but a number past the type's range reads as one.
void ContentNode::Get(float& out) const {
    if (!m_value->is_number()) Fail("a number");
    const double value = m_value->get<double>();
    // Written as a negated comparison so that a NaN fails too. 1e39 is a valid double but exceeds
    // the largest float, about 3.4e38, and is refused.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) Fail("a finite number");
    out = static_cast<float>(value);
}

void ContentNode::Get(double& out) const {
    if (!m_value->is_number()) Fail("a number");
    out = m_value->get<double>();
    if (!std::isfinite(out)) Fail("a finite number");
}

void ContentNode::Get(bool& out) const {
    if (!m_value->is_boolean()) Fail("true or false");
    out = m_value->get<bool>();
}

void ContentNode::Get(std::string& out) const {
    if (!m_value->is_string()) Fail("a string");
    out = m_value->get<std::string>();
}

void ContentNode::Get(eng::Vector2& out) const {
    if (!m_value->is_array() || m_value->size() != 2 || !(*m_value)[0].is_number() || !(*m_value)[1].is_number())
        Fail("an array of 2 numbers");
    // Both parts are read into locals, so out stays unchanged if the second fails. Going through
    // Element puts the index, such as [1], into the error.
    float x = 0, y = 0;
    Element(0).Get(x);
    Element(1).Get(y);
    out = eng::Vector2(x, y);
}

// Finish relies on this check: it walks the value's keys, which only an object has.
ContentObject::ContentObject(const ContentNode& node) : m_node(node) {
    if (!node.json().is_object()) node.Fail("an object");
}

ContentNode ContentObject::Field(const std::string& key) {
    // The key is noted even when the object lacks it; the missing value is reported by the Get
    // that follows.
    m_read.insert(key);
    return m_node.Child(key);
}

// Call it after the last Field, since a key not yet asked for counts as unknown. It throws at the
// first such key, which catches a misspelt name that would otherwise be ignored.
void ContentObject::Finish() const {
    for (const auto& [key, value] : m_node.json().items())
        if (!m_read.count(key))
            throw ContentError(m_node.file() + ": field \"" + m_node.Child(key).field() + "\" is not a known field");
}

}  // namespace Zolvar
