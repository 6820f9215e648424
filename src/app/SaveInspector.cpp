#include "app/SaveInspector.h"

#include <iostream>
#include <set>

#include "app/ContentFile.h"
#include "app/SaveEnvelope.h"
#include "app/SavedDatas.h"
#include "engine/core/TextEscape.h"
#include "engine/platform/DataFolder.h"

namespace Zolvar {

namespace {
constexpr const char* kUsage = "usage: ringer save show FILE | ringer save write FILE < JSON";

int Show(const std::string& file, std::ostream& out) {
    std::string why;
    auto bytes = eng::DataFolder::ReadFile(file, SavedDatas::kMaxFileBytes, true, why);
    if (!bytes) throw ContentError(file + ": " + why);
    SavedDatas::FromFileBytes(*bytes, file);  // refuses what the game would not load
    std::string error;
    out << *SaveEnvelope::Unwrap(*bytes, error) << '\n';
    return 0;
}

int Write(const std::string& file, std::istream& in) {
    const std::string source = "standard input";
    // Never more than one byte past what a save may hold is read.
    std::string text(SavedDatas::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > SavedDatas::kMaxFileBytes)
        throw ContentError(source + ": is larger than " + eng::DataFolder::BytesText(SavedDatas::kMaxFileBytes) +
                           ", the most a save holds");
    SavedDatas data;
    // The game would default a field of the wrong type; written by hand, it is a mistake.
    if (const std::vector<std::string> defaulted = data.FromJson(text, source); !defaulted.empty())
        throw ContentError(defaulted.front());
    // The game ignores keys it does not know; here they are typing mistakes.
    std::set<std::string> known;
    SavedDatas::VisitFields(data, [&](const char* key, const auto&) { known.insert(key); });
    const ContentFile doc = ContentFile::FromText(source, text);
    for (const auto& [key, value] : doc.root().json().items())
        if (!known.count(key)) throw ContentError(source + ": field \"" + key + "\" is not a field of the save");
    std::string error;
    if (!eng::DataFolder::WriteFileAtomically(file, data.ToFileBytes(), error)) throw ContentError(error);
    return 0;
}
}  // namespace

int RunSaveCommand(const std::vector<std::string>& args) { return RunSaveCommand(args, std::cin, std::cout, std::cerr); }

int RunSaveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() != 2 || (args[0] != "show" && args[0] != "write")) {
        err << kUsage << '\n';
        return 2;
    }
    try {
        return args[0] == "show" ? Show(args[1], out) : Write(args[1], in);
    } catch (const ContentError& e) {
        err << eng::EscapeControls(e.what()) << '\n';
        return 2;
    }
}

}  // namespace Zolvar
