// Any text as a --script file: a script that parses is played by the running game from the menu, its
// touches and keys reaching the menu and what it opens frame by frame; a script that does not is
// refused with one printable line naming the file and the line (a binary file must not reach the
// terminal raw, though letters of any language may). Never a crash nor a runaway allocation.
#include <locale.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "FuzzGame.h"
#include "cli/InputScript.h"

namespace {

// Frames a script may take at most; a long wait is cut there.
constexpr uint64_t kScriptFrames = 4 * Zolvar::Fuzz::kFrames;

// Text a terminal shows as it is: well-formed UTF-8 (letters of any language) without a control
// character (C0, DEL, C1). The C library reads the UTF-8, so that this check is not the game's own.
bool Printable(const std::string& text) {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (!utf8) std::abort();
    const locale_t before = uselocale(utf8);
    std::mbstate_t state{};
    bool printable = true;
    for (size_t at = 0; printable && at < text.size();) {
        wchar_t c = 0;
        const size_t length = std::mbrtowc(&c, text.data() + at, text.size() - at, &state);
        printable = length > 0 && length <= 4 && !(c < 0x20 || (c >= 0x7F && c <= 0x9F));
        at += length;
    }
    uselocale(before);
    return printable;
}

// The running game with an empty script of its own, which each input's script replaces.
Zolvar::Fuzz::Session& Game() {
    static const Zolvar::RunOptions options = [] {
        Zolvar::RunOptions o = Zolvar::Fuzz::ShortRun();
        o.autoplay.reset();  // the script is the player
        o.script = Zolvar::Fuzz::Scratch() + "/start.txt";
        Zolvar::Fuzz::WriteFile(o.script, "");
        return o;
    }();
    return Zolvar::Fuzz::Session::Get(options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Zolvar::Fuzz::Scratch() + "/script.txt";
    std::string error;
    auto script = Zolvar::ParseInputScript(std::string(Zolvar::Fuzz::Bytes(data, size)), path, error);
    if (!script) {
        if (error.rfind(path + ":", 0) != 0 || !Printable(error)) std::abort();
        return 0;
    }
    Zolvar::Fuzz::Session& game = Game();
    auto& player = *game.engine().GetSystem<Zolvar::InputScriptSystem>();
    player = Zolvar::InputScriptSystem(std::move(*script));
    game.BackToMenu();
    for (uint64_t frame = 0; frame < kScriptFrames && !player.finished(); frame += 1) game.Play(1);
    game.Play(2);  // a key pressed last is released
    return 0;
}
