// Any bytes as a --replay file: one that parses is written out again and must parse back to the same
// text, every field within its range; one that does not is refused with one line that names the file
// and holds no control character. Never a crash nor a runaway allocation.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/ReplayFile.h"

namespace {

bool OneClearLine(const std::string& error, const std::string& file) {
    if (error.rfind(file + ":", 0) != 0) return false;
    for (const char c : error)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = "bot.replay";
    std::string error;
    const auto replay = Zolvar::ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size), file, error);
    if (!replay) {
        if (!OneClearLine(error, file)) std::abort();
        return 0;
    }
    for (const Zolvar::ReplayInput& input : replay->inputs)
        if (input.frame < 1 || input.frame > replay->endFrame || input.event.fingerId < 0) std::abort();
    const std::string written = Zolvar::FormatReplay(*replay);
    const auto again = Zolvar::ParseReplay(written, file, error);
    if (!again || Zolvar::FormatReplay(*again) != written) std::abort();
    return 0;
}
